// Registers the timer commands, the "tempo" key of "set", tap recording and the time log.
#include "engine/command_table.h"
#include "engine/runtime.h"
#include "engine/tap_log.h"
#include "engine/timers.h"

namespace sirvane {

void AddTimerCommands(CommandBodies& bodies) {
  bodies.Set(Command::Delay, DelayCommand);
  bodies.Set(Command::Cleartimer, ClearTimerCommand);
  bodies.Set(Command::Waittimer, WaitTimerCommand);
  bodies.Set(Command::Checktimer, CheckTimerCommand);
  bodies.Set(Command::Stop, StopCommand);
  bodies.Set(SetKey::Tempo, SetTempoKey);
  bodies.tapRecording = RecordTap;
  bodies.writeTimeLog = WriteTimeLog;
}

}  // namespace sirvane
