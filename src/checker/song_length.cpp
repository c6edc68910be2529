#include "checker/song_length.h"

#include <algorithm>
#include <sstream>

#include "interpreter/runtime.h"
#include "sound/music_player.h"
#include "sound/sound_state.h"
#include "sound/tick_handler.h"

namespace sirvane {

namespace {

// A song is followed for an hour at its clock rate, and for no more than this many ticks.
constexpr uint32_t kSecondsFollowed = 3600;
constexpr uint32_t kMostTicks = 20'000'000;
constexpr uint16_t kSlowestRate = 19;  // below it the timer runs at its slowest, about 18.2 ticks a second

}  // namespace

std::optional<SongLength> MeasureSong(const std::filesystem::path& showFolder, const std::string& name,
                                      uint16_t songTempo) {
  std::ostringstream quiet;
  MachineOptions options;
  options.showFolder = showFolder;
  options.standardOutput = &quiet;
  options.standardError = &quiet;
  Machine machine(options);
  Runtime rt(machine);
  if (!machine.LookUpFile(name).path) return std::nullopt;
  rt.sound.SongTempo = songTempo;
  StartSong(rt, name);
  rt.clocks.ScriptTimer = 0.0f;
  const uint32_t mostTicks = std::min(kSecondsFollowed * std::max(MusicClockRate(rt.sound), kSlowestRate), kMostTicks);
  uint32_t ticks = 0;
  while (rt.sound.SongRunning == 1 && ticks < mostTicks) {
    TickHandler(rt);
    ++ticks;
  }
  const uint16_t rate = MusicClockRate(rt.sound);
  const double ticksPerSecond = rate == 0 ? kTimerPointsPerSecond : rate;  // rate 0: the standard rate
  const bool ended = rt.sound.SongRunning == 0;
  const bool ranOff = ended && rt.sound.MusicPointer >= rt.sound.SongImage.size();
  return SongLength{rate, rt.clocks.ScriptTimer, ended, ticks / ticksPerSecond, ranOff};
}

}  // namespace sirvane
