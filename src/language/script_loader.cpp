#include "language/script_loader.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "language/keywords.h"
#include "language/runtime.h"
#include "platform/run_ended.h"

namespace sirvane {

namespace {

constexpr char kCtrlZ = 26;
constexpr size_t kLargestScript = static_cast<size_t>(std::numeric_limits<int32_t>::max());

// The file read as DOS reads a text file: CR directly before LF dropped, Ctrl-Z ends it.
std::string TextOfScript(Runtime& rt, const std::vector<uint8_t>& bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size() && bytes[i] != kCtrlZ; ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text.push_back(static_cast<char>(bytes[i]));
  }
  if (text.size() > kLargestScript) {
    rt.machine.StandardError() << "sirvane: script " << rt.script.ScriptName << " is longer than " << kLargestScript
                               << " bytes; the rest is not read\n";
    text.resize(kLargestScript);
  }
  return text;
}

}  // namespace

void EndForUnopenableScript(Runtime& rt, std::string_view fileName) {
  rt.script.LineError = kFileOpenError;
  throw RunEnded{4, "sirvane: cannot open script \"" + std::string(fileName) + "\""};
}

void LoadScript(Runtime& rt) {
  ScriptCells& s = rt.script;
  s.Labels.clear();
  if (s.ScriptMode == 1) {
    if (!EqualsIgnoringCase(s.ScriptName, "Menu.sys")) s.ScriptName += kScriptExtension;
    const auto file = rt.machine.ReadFile(s.ScriptName);
    if (!file) {
      s.ScriptBuffer.clear();
      EndForUnopenableScript(rt, s.ScriptName);
    }
    s.EndRequested = 0;
    s.ScriptBuffer = TextOfScript(rt, *file);
  }
  s.ScriptPosition = 0;
  s.LineNumber = 0;
}

}  // namespace sirvane
