#include "checker/song_length.h"

#include <sstream>

#include "language/runtime.h"
#include "sound/sound_state.h"
#include "sound/music_player.h"
#include "sound/tick_handler.h"

namespace sirvane {

namespace {

// More ticks than any song has: an hour at the fastest clock rate.
constexpr uint32_t kMostTicks = 3600u * 65535u;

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
  if (!machine.ResolveFile(name)) return std::nullopt;
  rt.sound.SongTempo = songTempo;
  StartSong(rt, name);
  rt.clocks.ScriptTimer = 0.0f;
  uint32_t ticks = 0;
  while (rt.sound.SongRunning == 1 && ticks < kMostTicks) {
    TickHandler(rt);
    ++ticks;
  }
  return SongLength{MusicClockRate(rt.sound), rt.clocks.ScriptTimer, rt.sound.SongRunning == 0};
}

}  // namespace sirvane
