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
  explicit ShowChecker(const std::filesystem::path& showFolder) : machine_(Options(showFolder)), rt_(machine_) {}

  // False when the script cannot be opened.
  bool CheckScript(const std::string& name) {
    ScriptCells& s = rt_.script;
    s.ScriptName = name;
    s.ScriptMode = 1;
    try {
      LoadScript(rt_);
    } catch (const RunEnded&) {
      missingScript_ = s.ScriptName;
      return false;
    }
    if (!checked_.insert(s.scriptPath).second) return true;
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

  const std::vector<Diagnostic>& Diagnostics() const { return diagnostics_; }
  size_t ScriptsChecked() const { return checked_.size(); }
  const std::string& MissingScript() const { return missingScript_; }

 private:
  MachineOptions Options(const std::filesystem::path& showFolder) {
    MachineOptions options;
    options.showFolder = showFolder;
    options.standardOutput = &messages_;
    options.standardError = &messages_;
    options.placeShowMessages = false;
    return options;
  }

  std::ostringstream messages_;  // what the readers and the evaluator say
  Machine machine_;
  Runtime rt_;
  std::set<std::string> checked_;
  std::deque<std::string> toCheck_;
  SongCache songs_;
  std::vector<Diagnostic> diagnostics_;
  std::string missingScript_;
};

}  // namespace

int CheckShow(const std::filesystem::path& showFolder, const std::string& scriptName, std::ostream& out,
              std::ostream& err) {
  ShowChecker checker(showFolder);
  if (!checker.CheckScript(scriptName)) {
    err << "sirvane: cannot open script \"" << (showFolder / checker.MissingScript()).lexically_normal().string()
        << "\"\n";
    return kStatusShowMissing;
  }
  checker.CheckReachedScripts();
  const auto& diagnostics = checker.Diagnostics();
  for (const Diagnostic& d : diagnostics) out << FormatDiagnostic(d);
  out << CheckSummary(diagnostics, checker.ScriptsChecked()) << '\n';
  const bool errors = std::any_of(diagnostics.begin(), diagnostics.end(),
                                  [](const Diagnostic& d) { return d.severity == Severity::Error; });
  return errors ? kStatusCheckFoundErrors : 0;
}

}  // namespace sirvane
