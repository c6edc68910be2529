// The command numbers (each word's index in the command table) and the keys of "set".
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace sirvane {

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

inline constexpr int kCommandCount = 74;  // "undo" (73) is the last word and ends the lookup

// The words the main loop tests by name after the command, in the order it tests them.
enum class WordAfterTable : int16_t { Input = 0, Selectf, Select, Onkey, Undo };
inline constexpr int kWordsAfterTable = 5;
inline constexpr std::array<std::string_view, kWordsAfterTable> kWordsAfterTableNames = {  // ORDER WordAfterTable
    "input", "selectf", "select", "onkey", "undo"};

// The keys of "set", in the order they are compared.
// clang-format off
enum class SetKey : int16_t {
  Scale = 0, Color, Background, Instrument, Tempo, Songtempo, Tune, Volume, Stereo, Mono,
};
// clang-format on

inline constexpr int kSetKeyCount = 10;

// The suffixes of the assignment lines, in the order they are tested.
enum class Assignment : int16_t { String = 0, Integer, Single, Double };
inline constexpr int kAssignmentCount = 4;
inline constexpr std::array<char, kAssignmentCount> kAssignmentSuffixes = {'$', '%', '!', '#'};  // ORDER Assignment

}  // namespace sirvane
