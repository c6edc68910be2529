// Registers the timer commands, the "tempo" key of "set", tap recording and the time log.
#include "engine/command_table.h"
#include "engine/runtime.h"
#include "engine/tap_log.h"
#include "engine/timers.h"

namespace sirvane {

void AddTimerCommands(CommandBodies& bodies) {
  auto set = [&bodies](Command command, CommandBody body) { bodies.commands[static_cast<size_t>(command)] = body; };
  set(Command::Delay, DelayCommand);
  set(Command::Cleartimer, ClearTimerCommand);
  set(Command::Waittimer, WaitTimerCommand);
  set(Command::Checktimer, CheckTimerCommand);
  set(Command::Stop, StopCommand);
  bodies.setKeys[static_cast<size_t>(SetKey::Tempo)] = SetTempoKey;
  bodies.tapRecording = RecordTap;
  bodies.writeTimeLog = WriteTimeLog;
}

}  // namespace sirvane
