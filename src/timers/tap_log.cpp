#include "timers/tap_log.h"

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>

#include "language/word_arithmetic.h"
#include "platform/run_ended.h"
#include "platform/whole_file.h"
#include "sound/music_player.h"
#include "sound/sound_state.h"
#include "timers/timer_context.h"
#include "timers/timer_state.h"

namespace sirvane {

namespace {

constexpr uint8_t kSpace = 32;

void WarnAboutTaps(TimerContext& rt, uint16_t clockRate) {
  const TimerCells& t = rt.timers;
  std::ostream& err = rt.machine.StandardError();
  if (t.TapCount > 0 && clockRate == 0) {
    err << "sirvane: no song with a clock rate has been loaded; Time.dat holds the timer values as tapped\n";
  } else if (t.TapCount > 0 && t.Tempo == 0) {
    err << "sirvane: the tempo is 0; Time.dat holds the timer values as tapped\n";
  }
  if (t.TapCount == t.TapLog.size() && t.tapsDropped > 0) {
    err << "sirvane: the tap log holds " << t.TapLog.size() << " taps; " << t.tapsDropped
        << " further taps were not recorded\n";
  }
}

}  // namespace

void RecordTap(TimerContext& rt) {
  TimerCells& t = rt.timers;
  if (t.TapLogEnabled != 1 || (rt.script.LastKey & 0xFF) != kSpace) return;
  rt.script.LastKey = kNoKey;
  if (t.TapCount >= t.TapLog.size()) {
    if (t.tapsDropped < UINT16_MAX) ++t.tapsDropped;
    return;
  }
  t.TapLog[t.TapCount] = TruncatedWord(rt.clocks.ScriptTimer);
  t.TapCount = static_cast<uint16_t>(t.TapCount + 1);
  t.tapsDropped = 0;
}

uint32_t TimeLogValue(uint16_t tap, uint16_t clockRate, uint16_t tempo) {
  if (clockRate == 0 || tempo == 0) return tap;
  // Tap 500 at clock rate 96 and tempo 120 gives 48000 / 120 = 400, fractions being cut off. The
  // widening comes first, and even 65535 x 65535 fits in 32 bits.
  return static_cast<uint32_t>(tap) * clockRate / tempo;
}

void ArmTapLog(TimerContext& rt) {
  TimerCells& t = rt.timers;
  t.TapLogEnabled = 1;
  if (t.tapLogPlaceTold || rt.machine.TapLogNote().empty()) return;
  rt.machine.StandardError() << rt.machine.TapLogNote() << "\n";
  t.tapLogPlaceTold = true;
}

void WriteTimeLog(TimerContext& rt) {
  const TimerCells& t = rt.timers;
  const uint16_t rate = MusicClockRate(rt.sound);
  WarnAboutTaps(rt, rate);
  std::ostringstream log;
  for (uint16_t i = 0; i < t.TapCount; ++i) {
    log << "time " << i << "    " << TimeLogValue(t.TapLog[i], rate, t.Tempo) << " \r\n";
  }
  // Written whole beside the old log and renamed over it: a fault keeps one or the other, and a
  // link of that name is replaced, never followed.
  const auto path = rt.machine.TapLogPath();
  std::string error;
  // A folder of the user's own for the log (see the note) is made when it is first needed.
  if (!rt.machine.TapLogNote().empty()) {
    std::error_code ignored;  // a folder that cannot be made fails the write below, which says why
    std::filesystem::create_directories(path.parent_path(), ignored);
  }
  if (!ReplaceFileWhole(path, log.str(), error)) {
    throw RunEnded{4, "sirvane: cannot create the tap log " + path.string() + " (" + error + "); " +
                          std::to_string(t.TapCount) + " taps are lost"};
  }
}

}  // namespace sirvane
