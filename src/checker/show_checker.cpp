#include "checker/show_checker.h"

#include <algorithm>
#include <deque>
#include <ostream>
#include <set>
#include <sstream>

#include "checker/line_checker.h"
#include "interpreter/runtime.h"
#include "language/labels.h"
#include "language/line_fetch.h"
#include "language/script_loader.h"
#include "platform/run_ended.h"

namespace sirvane {

namespace {

class ShowChecker {
 public:
  ShowChecker(const std::filesystem::path& showFolder, const ScriptTexts& texts, SongCache& songs)
      : showFolder_(showFolder), texts_(texts), machine_(Options(showFolder)), rt_(machine_), songs_(songs) {}

  // False when the script cannot be opened.
  bool CheckScript(const std::string& name) {
    ScriptCells& s = rt_.script;
    s.ScriptName = name;
    s.ScriptMode = 1;
    try {
      if (const std::string* text = TextOf(name)) {
        LoadScriptText(rt_, *text);
      } else {
        LoadScript(rt_);
      }
    } catch (const RunEnded&) {
      missingScript_ = s.ScriptName;
      return false;
    }
    if (!checked_.insert(s.scriptPath).second) return true;
    scripts_.push_back(s.scriptPath);
    ScanLabels(rt_);
    ScriptFacts facts;
    do {
      FetchLine(rt_, s.CommandWord);
      LineChecker(rt_, messages_, facts, songs_, diagnostics_).Check();
    } while (s.EndRequested == 0);
    for (const std::string& next : facts.scripts) toCheck_.push_back(next);
    return true;
  }

  // Every script the first one leads to, each once (their lines made sure they are there).
  void CheckReachedScripts() {
    while (!toCheck_.empty()) {
      CheckScript(toCheck_.front());
      toCheck_.pop_front();
    }
  }

  ShowCheck Result() { return {std::move(diagnostics_), std::move(scripts_), std::move(missingScript_)}; }

 private:
  // The text given for the script `name` in place of its file, if any.
  const std::string* TextOf(const std::string& name) const {
    if (texts_.empty()) return nullptr;
    const std::string file = ScriptFileName(name);
    const auto path = machine_.LookUpFile(file).path.value_or(showFolder_ / file).lexically_normal();
    const auto found = texts_.find(path);
    return found == texts_.end() ? nullptr : &found->second;
  }

  MachineOptions Options(const std::filesystem::path& showFolder) {
    MachineOptions options;
    options.showFolder = showFolder;
    options.standardOutput = &messages_;
    options.standardError = &messages_;
    return options;
  }

  std::filesystem::path showFolder_;
  const ScriptTexts& texts_;
  std::ostringstream messages_;  // what the readers and the evaluator say
  Machine machine_;
  Runtime rt_;
  std::set<std::string> checked_;
  std::vector<std::string> scripts_;  // checked_ in the order checked
  std::deque<std::string> toCheck_;
  SongCache& songs_;
  std::vector<Diagnostic> diagnostics_;
  std::string missingScript_;
};

}  // namespace

ShowCheck CheckShowScripts(const std::filesystem::path& showFolder, const std::string& scriptName,
                           const ScriptTexts& texts, SongCache& songs) {
  ShowChecker checker(showFolder, texts, songs);
  if (checker.CheckScript(scriptName)) checker.CheckReachedScripts();
  return checker.Result();
}

int CheckShow(const std::filesystem::path& showFolder, const std::string& scriptName, std::ostream& out,
              std::ostream& err) {
  SongCache songs;
  const ShowCheck check = CheckShowScripts(showFolder, scriptName, {}, songs);
  if (!check.missingScript.empty()) {
    err << "sirvane: cannot open script \"" << (showFolder / check.missingScript).lexically_normal().string() << "\"\n";
    return kStatusShowMissing;
  }
  const auto& diagnostics = check.diagnostics;
  for (const Diagnostic& d : diagnostics) out << FormatDiagnostic(d);
  out << CheckSummary(diagnostics, check.scripts.size()) << '\n';
  const bool errors = std::any_of(diagnostics.begin(), diagnostics.end(),
                                  [](const Diagnostic& d) { return d.severity == Severity::Error; });
  return errors ? kStatusCheckFoundErrors : 0;
}

}  // namespace sirvane
