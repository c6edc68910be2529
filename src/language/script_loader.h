// Loading a script into ScriptBuffer, and the end of the run when a script cannot be opened.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sirvane {

inline constexpr std::string_view kScriptExtension = ".qap";  // appended to every script name but "Menu.sys"
inline constexpr std::string_view kMenuScript = "menu.sys";   // the show's first script, which "quit" runs again

struct LineContext;

// The file a script name stands for: the name with ".qap" appended, or "Menu.sys" as it is.
std::string ScriptFileName(std::string_view name);

// The largest script read, far above any real show (the PC's whole memory was 640 KiB).
inline constexpr uint64_t kLargestScriptBytes = 16 << 20;

// Resets the label and position state; in script mode reads the script named by ScriptName
// (".qap" appended in place unless the name is "Menu.sys", case ignored). CR LF is read as
// LF and a Ctrl-Z byte ends the text. A script that cannot be opened, or is larger than
// kLargestScriptBytes, ends the run through EndForUnopenableScript.
void LoadScript(LineContext& rt);

// LoadScript in script mode with `bytes` as the file's content (an editor's unsaved text of
// it), read by the same rules; opens nothing.
void LoadScriptText(LineContext& rt, std::string_view bytes);

// Ends the run because the script `fileName` cannot be opened, for `problem`: throws
// RunEnded with exit status 4 and the message "sirvane: cannot open script ...", so that the top level prints
// it on standard error and runs the normal shutdown (tick hook removed, text mode, the tap
// log written when armed). For every path that starts a script: start-up, "run", "quit",
// and a chosen "selectf" entry.
[[noreturn]] void EndForUnopenableScript(LineContext& rt, std::string_view fileName, std::string_view problem);

}  // namespace sirvane
