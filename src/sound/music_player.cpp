#include "sound/music_player.h"

#include <algorithm>
#include <new>
#include <ostream>
#include <string_view>

#include "sound/card_setup.h"
#include "sound/fm_driver.h"
#include "sound/sound_context.h"
#include "sound/sound_state.h"
#include "sound/timer_rate.h"

namespace sirvane {

namespace {

constexpr std::string_view kSongMark = "CTMF";
constexpr uint32_t kInstrumentOffsetWord = 6;
constexpr uint32_t kStreamOffsetWord = 8;
constexpr uint32_t kClockRateWord = 12;
constexpr double kStandardTicksPerSecond = 18.2;
constexpr double kStandardPeriodSeconds = 1.0 / kStandardTicksPerSecond;

uint32_t StreamStart(const SoundCells& s) { return SongHeaderWord(s, kStreamOffsetWord); }

// At a song start, when "songtempo" is set, its low byte replaces the low byte of the
// image's clock-rate word; the high byte stays the file's.
void ApplySongTempo(SoundCells& s) {
  if (s.SongTempo == 0 || s.SongImage.size() <= kClockRateWord) return;
  s.SongImage[kClockRateWord] = static_cast<uint8_t>(s.SongTempo & 0xFF);
}

// Once a song has started, the timer runs at the song's rate, TickCount stays near
// 18.2 a second and ScriptTimer gains 18.2 per second of song. Rate 0 plays at the standard
// rate; rates below 19 give a divisor past 16 bits, which is clamped.
void SetSongClocks(SoundContext& rt, uint16_t rate) {
  Clocks& c = rt.clocks;
  uint16_t divisor = 0;
  {
    InterruptsOff clocks(rt.machine);
    if (rate == 0) {
      c.TimerStep = 1.0f;
      SetClockDivider(rt, 1);
    } else {
      c.TimerStep = static_cast<float>(kStandardTicksPerSecond / rate);
      SetClockDivider(rt, static_cast<uint16_t>(rate * kStandardPeriodSeconds));
      divisor = static_cast<uint16_t>(std::min<uint32_t>(kTimerInputHz / rate, 0xFFFF));
    }
  }
  SetTimerRate(rt, divisor);
}

}  // namespace

uint16_t SongHeaderWord(const SoundCells& s, uint32_t offset) {
  const auto byteAt = [&](uint32_t at) -> uint16_t { return at < s.SongImage.size() ? s.SongImage[at] : 0; };
  return static_cast<uint16_t>(byteAt(offset) | (byteAt(offset + 1) << 8));
}

uint16_t MusicClockRate(const SoundCells& s) { return SongHeaderWord(s, kClockRateWord); }

void SetClockDivider(SoundContext& rt, uint16_t divider) {
  InterruptsOff clocks(rt.machine);
  rt.clocks.ClockDivider = std::max<uint16_t>(divider, 1);
  rt.clocks.DividerCount = 0;
}

void RestoreStandardRate(SoundContext& rt) {
  SetTimerRate(rt, 0);
  SetClockDivider(rt, 1);
}

std::string SongSizeProblem(uint64_t size) {
  if (size <= kAddressableSongBytes) return "";
  return "has " + std::to_string(size) + " bytes; the player addresses only the first " +
         std::to_string(kAddressableSongBytes);
}

std::string SongMarkProblem(std::span<const uint8_t> start) {
  if (start.size() >= kSongMark.size() && std::equal(kSongMark.begin(), kSongMark.end(), start.begin())) return "";
  return "not a CMF song (no \"CTMF\" at its start); played as it is";
}

int LoadSong(SoundContext& rt, const std::string& name) {
  SoundCells& s = rt.sound;
  std::vector<uint8_t> image;
  try {
    const std::unique_ptr<ShowFileReader> file = rt.machine.OpenFile("song", name);
    if (!file) return 0;
    if (const std::string problem = SongSizeProblem(file->Size()); !problem.empty()) {
      rt.machine.WarnAboutFile(FileFailure::Doubt, "song", name, problem);
    }
    image = file->ReadFirst(kAddressableSongBytes);
    if (const std::string problem = SongMarkProblem(image); !problem.empty()) {
      rt.machine.WarnAboutFile(FileFailure::Doubt, "song", name, problem);
    }
  } catch (const std::bad_alloc&) {
    rt.machine.WarnAboutFile(FileFailure::Use, "song", name, "no memory for it; the song before stays");
    InterruptsOff switching(rt.machine);
    s.MusicPointer = StreamStart(s);
    return 0;
  }
  {
    InterruptsOff switching(rt.machine);
    s.SongImage.swap(image);
    s.MusicPointer = StreamStart(s);
    s.InstrumentBlock = SongHeaderWord(s, kInstrumentOffsetWord);
  }
  return 1;  // the previous image goes with `image`
}

void StartSong(SoundContext& rt, const std::string& name) {
  SoundCells& s = rt.sound;
  s.SongRunning = 0;
  SilenceChip(rt);
  if (!name.empty()) LoadSong(rt, name);  // no name: the loaded song again
  if (s.SongImage.empty()) return;        // no song has ever been loaded
  WriteFmRegister(rt, 0, 0x01, 0x20);
  WriteFmRegister(rt, 2, 0x01, 0x20);
  {
    InterruptsOff preparing(rt.machine);
    s.FreqShadow.fill(0);
    s.KeyShadow.fill(0);
    s.PitchShift.fill(1);
    ApplySongTempo(s);
    s.RhythmMode = 0;
    s.SongEnded = 0;
    s.MusicPointer = StreamStart(s) + 1;  // the delay before the first event is not read
    s.RhythmShadow = 0;
  }
  SetSongClocks(rt, MusicClockRate(s));
  InterruptsOff starting(rt.machine);
  s.EventDelay = 0;
  s.EventClock = 0;
  s.SongRunning = 1;
}

void CueSong(SoundContext& rt, const std::string& name) {
  if (rt.sound.CardReady == 0) DetectCard(rt);
  if (LoadSong(rt, name) == 1) ApplySongTempo(rt.sound);
}

void StopSong(SoundContext& rt) {
  {
    InterruptsOff stopping(rt.machine);
    rt.sound.SongRunning = 0;
    rt.sound.EventClock = 0;
  }
  SilenceChip(rt);
}

void StopAllMusic(SoundContext& rt) {
  rt.sound.CardReady = 0;
  rt.sound.SongRunning = 0;
  SetClockDivider(rt, 1);
  SetTimerRate(rt, 0xFFFF);
  SilenceChip(rt);
  StopSong(rt);
}

void ResumeSong(SoundContext& rt) {
  if (!rt.sound.SongImage.empty()) rt.sound.SongRunning = 1;
}

}  // namespace sirvane
