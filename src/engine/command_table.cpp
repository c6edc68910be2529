/*
 * Holds the keywords of commands and of "set" keys, where a word's index is its number, and finds
 * a command's number by its word. Both arrays must keep the order of the Command and SetKey enums,
 * since CommandBodies is indexed by the same numbers.
 */
#include "engine/command_table.h"

#include "engine/keywords.h"
#include "engine/runtime.h"

namespace sirvane {

// clang-format off
const std::array<std::string_view, kCommandCount> CommandTable = {
    "@", "locate", "line", "box", "roundbox", "saybox", "triangle", "spray", "box3d", "arc",
    "circle", "ellipse", "cylinder", "roundbar", "draw", "set", "female", "male", "say",
    "sayloud", "saysoft", "sayfast", "sayslow", "sayslow+", "saylow", "sayhigh", "playvoice",
    "stopvoice", "resumevoice", "initmusic", "playmusic", "stopmusic", "resumemusic", "nomusic",
    "frame", "goto", "playnote", "on_status", "wait_music_end", "loadmusic", "startmusic",
    "wait_key_music", "print", "print1", "print2", "print3", "print4", "print1z", "print2z",
    "print3z", "print4z", "print1m", "print2m", "prints", "cls", "stop", "delay", "run", "end",
    "quit", "cleartimer", "waittimer", "flashing", "openfile", "closefile", "readfile", "loadpcx",
    "checktimer", "loadfont", "putfont", "quits", "checktempo", "playmidi", "undo",
};

const std::array<std::string_view, kSetKeyCount> SetKeyNames = {
    "scale", "color", "background", "instrument", "tempo", "songtempo", "tune", "volume", "stereo", "mono",
};
// clang-format on

void AcceptLine(Runtime& rt) { rt.script.LineHandled = 1; }

// The loop has no bound of its own: "undo" must stay last to stop it. The match is tried first, so
// "undo" itself gives 73, "BOX" gives 3 and an unknown word 74, one past the end of
// CommandBodies::commands, so test for it before indexing.
int16_t LookUpCommand(std::string_view word) {
  for (int16_t i = 0;; ++i) {
    if (EqualsIgnoringCase(word, CommandTable[i])) return i;
    if (CommandTable[i] == "undo") return kCommandCount;
  }
}

}  // namespace sirvane
