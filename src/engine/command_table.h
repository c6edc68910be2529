// The command table: 74 keywords whose index is the command number, and the bodies behind them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace sirvane {

struct Runtime;

// clang-format off
enum class Command : int16_t {
  At = 0, Locate, Line, Box, Roundbox, Saybox, Triangle, Spray, Box3d, Arc, Circle, Ellipse,
  Cylinder, Roundbar, Draw, Set, Female, Male, Say, Sayloud, Saysoft, Sayfast, Sayslow,
  SayslowPlus, Saylow, Sayhigh, Playvoice, Stopvoice, Resumevoice, Initmusic, Playmusic,
  Stopmusic, Resumemusic, Nomusic, Frame, Goto, Playnote, OnStatus, WaitMusicEnd, Loadmusic,
  Startmusic, WaitKeyMusic, Print, Print1, Print2, Print3, Print4, Print1z, Print2z, Print3z,
  Print4z, Print1m, Print2m, Prints, Cls, Stop, Delay, Run, End, Quit, Cleartimer, Waittimer,
  Flashing, Openfile, Closefile, Readfile, Loadpcx, Checktimer, Loadfont, Putfont, Quits,
  Checktempo, Playmidi, Undo,
};
// clang-format on

inline constexpr int kCommandCount = 74;

// Keywords in command-number order; "undo" (73) also ends the table.
extern const std::array<std::string_view, kCommandCount> CommandTable;

// The keys of "set", in the order they are compared.
// clang-format off
enum class SetKey : int16_t {
  Scale = 0, Color, Background, Instrument, Tempo, Songtempo, Tune, Volume, Stereo, Mono,
};
// clang-format on

inline constexpr int kSetKeyCount = 10;
extern const std::array<std::string_view, kSetKeyCount> SetKeyNames;

using CommandBody = void (*)(Runtime&);

// What runs for each command number, each "set" key and each step of the main loop that
// belongs to another subsystem. A null entry does nothing (a null command leaves its line
// unhandled). Each subsystem fills its own entries at start.
struct CommandBodies {
  std::array<CommandBody, kCommandCount> commands{};
  std::array<CommandBody, kSetKeyCount> setKeys{};
  CommandBody input = nullptr;          // "input"
  CommandBody selectFile = nullptr;     // "selectf"
  CommandBody select = nullptr;         // "select"
  CommandBody onKey = nullptr;          // "onkey"
  CommandBody assignString = nullptr;   // L$ line
  CommandBody assignInteger = nullptr;  // L% line
  CommandBody assignSingle = nullptr;   // L! line
  CommandBody assignDouble = nullptr;   // L# line
  CommandBody tapRecording = nullptr;   // after every line
  CommandBody keyBindings = nullptr;    // the binding dispatcher, when a binding exists
  CommandBody writeTimeLog = nullptr;   // at shutdown, when the tap log is armed

  void Set(Command command, CommandBody body) { commands[static_cast<size_t>(command)] = body; }
  void Set(SetKey key, CommandBody body) { setKeys[static_cast<size_t>(key)] = body; }
};

// The body of a command that only takes its line.
void AcceptLine(Runtime& rt);

// Linear, case-folding lookup of a word; kCommandCount when it is not a keyword.
int16_t LookUpCommand(std::string_view word);

// Each subsystem's registration.
void AddEngineCommands(CommandBodies& bodies);
void AddTimerCommands(CommandBodies& bodies);
void AddMenuCommands(CommandBodies& bodies);
void AddVariableCommands(CommandBodies& bodies);
void AddGraphicsCommands(CommandBodies& bodies);
void AddSoundCommands(CommandBodies& bodies);

}  // namespace sirvane
