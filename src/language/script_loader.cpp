/*
 * Puts a show script into memory and sets the position cells so that the next line fetched is its
 * first. The bytes come from the machine's file or from the caller; either way they become text by
 * the same DOS rules and the same rewind ends the load. A script that cannot be had leaves by the
 * RunEnded exception, when the old labels and text are already cleared.
 */
#include "language/script_loader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "language/keywords.h"
#include "language/line_context.h"
#include "language/script_location.h"
#include "platform/run_ended.h"

namespace sirvane {

namespace {

constexpr char kCtrlZ = 26;

// The file read as DOS reads a text file: CR directly before LF dropped, Ctrl-Z ends it.
std::string TextOfScript(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size() && bytes[i] != kCtrlZ; ++i) {
    // A CR anywhere else stays in the text: "a\r\nb\rc" becomes "a\nb\rc".
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text.push_back(bytes[i]);
  }
  return text;
}

// The script's bytes, or the end of the run saying why there are none.
std::vector<uint8_t> ReadScript(LineContext& rt, const std::string& name) {
  std::string problem;
  const std::unique_ptr<ShowFileReader> reader = rt.machine.TryOpenFile(name, problem);
  if (!reader) EndForUnopenableScript(rt, name, problem);
  if (reader->Size() > kLargestScriptBytes) {
    // A script of exactly 16777216 bytes still loads; the shift by 20 turns that limit back into
    // 16 for the message.
    EndForUnopenableScript(rt, name,
                           std::to_string(reader->Size()) + " bytes, more than the " +
                               std::to_string(kLargestScriptBytes >> 20) + " MiB a script may have");
  }
  return reader->ReadFirst(kLargestScriptBytes);
}

// The script file ScriptName (its extension appended) holding `bytes`, made the script in memory.
void TakeScriptText(LineContext& rt, std::string_view bytes) {
  ScriptCells& s = rt.script;
  s.EndRequested = 0;
  s.ScriptBuffer = TextOfScript(bytes);
  // Both callers extend ScriptName first, so the look-up asks for the real file name. An empty
  // scriptPath would make CurrentLocation report keyboard mode, hence the name itself when no path
  // is found.
  s.scriptPath = rt.machine.LookUpFile(s.ScriptName).path.value_or(s.ScriptName).lexically_normal().string();
}

void Rewind(ScriptCells& s) {
  s.MoveTo(0, 1);
  s.LineNumber = 0;
}

}  // namespace

std::string ScriptFileName(std::string_view name) {
  return EqualsIgnoringCase(name, "Menu.sys") ? std::string(name) : std::string(name) + std::string(kScriptExtension);
}

void EndForUnopenableScript(LineContext& rt, std::string_view fileName, std::string_view problem) {
  rt.script.LineError = kFileOpenError;
  // The place is still that of the line that asked for the script: scriptPath changes only after a
  // successful read.
  throw RunEnded{4, "sirvane: " + PlaceOfLine(rt) + "cannot open script \"" + std::string(fileName) +
                        "\": " + std::string(problem)};
}

void LoadScript(LineContext& rt) {
  ScriptCells& s = rt.script;
  s.Labels.clear();
  // In keyboard mode the text and its name stay; only labels and position are reset.
  if (s.ScriptMode == 1) {
    s.ScriptName = ScriptFileName(s.ScriptName);
    s.ScriptBuffer.clear();
    const std::vector<uint8_t> bytes = ReadScript(rt, s.ScriptName);
    TakeScriptText(rt, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  Rewind(s);
}

void LoadScriptText(LineContext& rt, std::string_view bytes) {
  ScriptCells& s = rt.script;
  s.Labels.clear();
  s.ScriptName = ScriptFileName(s.ScriptName);
  TakeScriptText(rt, bytes);
  Rewind(s);
}

}  // namespace sirvane
