#include "checker/show_checker.h"

#include <algorithm>
#include <deque>
#include <ostream>
#include <set>
#include <sstream>

#include "checker/line_checker.h"
#include "checker/script_flow.h"
#include "interpreter/runtime.h"
#include "language/keywords.h"
#include "language/labels.h"
#include "language/line_fetch.h"
#include "language/script_loader.h"
#include "platform/run_ended.h"

namespace sirvane {

namespace {

constexpr int kMostPasses = 8;  // passes over a script's lines before its loops count as unknown

class ShowChecker {
 public:
  // `fromShowStart`: the first script starts the run (all variables zero, no song, no file).
  ShowChecker(const std::filesystem::path& showFolder, const ScriptTexts& texts, SongCache& songs, bool fromShowStart)
      : showFolder_(showFolder),
        texts_(texts),
        machine_(Options(showFolder)),
        rt_(machine_),
        songs_(songs),
        fromShowStart_(fromShowStart) {}

  // False when the script cannot be opened. `kept`: the key bindings in force when "selectf"
  // chose it; their labels must be in it too.
  bool CheckScript(const std::string& name, const std::vector<KeyBindingFact>& kept = {}) {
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
    ScanLabels(rt_);
    CheckKeptBindings(kept);
    const bool first = checked_.empty();
    if (!checked_.insert(s.scriptPath).second) {
      firstReentered_ = firstReentered_ || s.scriptPath == scripts_.front();
      return true;
    }
    scripts_.push_back(s.scriptPath);
    std::set<std::string> labels;
    for (const Label& label : s.Labels) labels.insert(FoldedName(label.name));
    ScriptFlow flow(StartOf(first, kept), labels);
    ScriptPass pass = CheckPass(flow, kept);
    for (int passes = 1; !flow.EndPass(); ++passes) {
      if (passes == kMostPasses) flow.GiveUp();  // the pass after it is the last
      s.MoveTo(0, 1);                            // back to the first line
      ScanLabels(rt_);
      pass = CheckPass(flow, kept);
    }
    MarkNeverReached(pass);
    diagnostics_.insert(diagnostics_.end(), pass.found.begin(), pass.found.end());
    const ScriptFacts& facts = pass.facts;
    for (const std::string& next : facts.scripts) {
      const auto chosen = std::find_if(facts.chosen.begin(), facts.chosen.end(),
                                       [&next](const ChosenScript& c) { return c.name == next; });
      toCheck_.push_back({next, chosen != facts.chosen.end() ? chosen->bindings : std::vector<KeyBindingFact>{}});
    }
    files_.insert(s.scriptPath);
    files_.insert(facts.files.begin(), facts.files.end());
    return true;
  }

  // Every script the first one leads to, each once (their lines made sure they are there).
  void CheckReachedScripts() {
    while (!toCheck_.empty()) {
      CheckScript(toCheck_.front().name, toCheck_.front().bindings);
      toCheck_.pop_front();
    }
  }

  // Whether a script the show leads to runs the first one again, which then does not start
  // from the start of the run.
  bool FirstScriptReentered() const { return firstReentered_; }

  ShowCheck Result() {
    return {std::move(diagnostics_), std::move(scripts_), std::move(missingScript_), {files_.begin(), files_.end()}};
  }

 private:
  // What one line did to the flow, and the diagnostics it gave.
  struct LineFlow {
    size_t firstDiagnostic, endDiagnostic;
    bool fallsThrough, definesLabel;
    std::optional<std::string> label;  // the label it defines; nullopt with definesLabel: a variable's
  };

  // One reading of the script's lines, each entered with the state its paths bring.
  struct ScriptPass {
    std::vector<Diagnostic> found;
    std::vector<LineFlow> lines;
    ScriptFacts facts;
    std::set<std::string> targets;  // every label a line names, folded
    bool anyTarget = false;         // a line names a label by an unknown value
  };

  // What the line just checked did: its state at the end and its jumps.
  struct LineRead {
    FlowState exit;
    LineEdges edges;
  };

  // Checks the fetched line entered with `entry` (the checker's variables take its values).
  LineRead ReadLine(FlowState entry, ScriptFacts& facts, std::vector<Diagnostic>& found, ScriptPass& pass,
                    std::optional<LineChecker>& line) {
    entry.LoadInto(rt_.vars);
    const bool reached = entry.reached;
    facts.flow = std::move(entry);
    line.emplace(rt_, messages_, facts, songs_, found);
    line->Check();
    LineRead read{reached ? std::move(facts.flow) : FlowState{}, {line->FallsThrough(), line->TargetsAnyLabel(), {}}};
    for (const std::string& target : line->TargetedLabels()) read.edges.jumps.push_back(FoldedName(target));
    pass.targets.insert(read.edges.jumps.begin(), read.edges.jumps.end());
    pass.anyTarget = pass.anyTarget || line->TargetsAnyLabel();
    return read;
  }

  // Each line is checked with the state every path into it agrees on. The lines a run reaches
  // first from the script's start, one after another before any jump (or key) can take it
  // elsewhere, are reached that way by every run: those are checked with that first state, and
  // the merge of every path goes on to the lines after them.
  ScriptPass CheckPass(ScriptFlow& flow, const std::vector<KeyBindingFact>& kept) {
    ScriptCells& s = rt_.script;
    ScriptPass pass;
    pass.facts.bindings = kept;
    pass.anyTarget = !kept.empty();  // a kept binding's label is looked up here
    for (const KeyBindingFact& binding : kept) pass.targets.insert(FoldedName(binding.label));
    flow.BeginPass();
    std::optional<FlowState> firstVisit = flow.Start();
    size_t index = 0;
    do {
      const int32_t position = s.ScriptPosition, fileLine = s.nextFileLine;
      const int16_t lineNumber = s.LineNumber;
      FetchLine(rt_, s.CommandWord);
      FlowState entry = flow.Entry(index);
      std::optional<LineRead> merged;
      std::optional<LineChecker> line;
      if (firstVisit && !(*firstVisit == entry)) {
        ScriptFacts scratchFacts = pass.facts;
        std::vector<Diagnostic> scratch;
        std::optional<LineChecker> mergedLine;
        merged = ReadLine(std::move(entry), scratchFacts, scratch, pass, mergedLine);
        s.MoveTo(position, fileLine);  // the same line again, entered as every run first enters it
        s.LineNumber = lineNumber;
        s.EndRequested = 0;
        FetchLine(rt_, s.CommandWord);
        entry = *firstVisit;
      }
      const size_t before = pass.found.size();
      LineRead read = ReadLine(std::move(entry), pass.facts, pass.found, pass, line);
      const bool goesOn = read.edges.fallsThrough && !line->MayStopTheScript() && read.exit.reached &&
                          read.exit.fewestBindings == 0 && read.exit.boundLabels.empty() && !read.exit.anyBound;
      if (firstVisit) firstVisit = goesOn ? std::optional<FlowState>(read.exit) : std::nullopt;
      if (merged) read = std::move(*merged);
      if (line->DefinesLabel()) {
        const std::optional<std::string>& label = line->DefinedLabel();
        flow.AfterLabel(read.exit, label ? std::optional<std::string>(FoldedName(*label)) : std::nullopt);
      }
      flow.EndLine(index++, std::move(read.exit), std::move(read.edges));
      pass.lines.push_back(
          {before, pass.found.size(), line->FallsThrough(), line->DefinesLabel(), line->DefinedLabel()});
    } while (s.EndRequested == 0);
    return pass;
  }

  static std::string FoldedName(std::string name) {
    for (char& c : name) c = FoldAsciiLower(c);
    return name;
  }

  // The state a script starts in: the start of the run for the first script from the command
  // line; otherwise nothing known but the bindings kept by "selectf" ("run" and "quit" clear
  // them). A script an editor shows may have been chosen by any "selectf".
  FlowState StartOf(bool first, const std::vector<KeyBindingFact>& kept) const {
    FlowState start = first && fromShowStart_ ? ShowStartState() : UnknownState();
    start.anyBound = first && !fromShowStart_;
    for (const KeyBindingFact& binding : kept) start.AddBinding(FoldedName(binding.label));
    start.fewestBindings = 0;  // kept on some path of the script that chose this one
    return start;
  }

  // A line runs when the line before falls through to it or a jump lands on it (after a label
  // some line names). The errors of the lines no path reaches are warnings that say so.
  static void MarkNeverReached(ScriptPass& pass) {
    bool reached = true;
    for (const LineFlow& line : pass.lines) {
      if (!reached) {
        for (size_t i = line.firstDiagnostic; i < line.endDiagnostic; ++i) {
          Diagnostic& d = pass.found[i];
          if (d.severity != Severity::Error) continue;
          d.severity = Severity::Warning;
          d.message = "never reached (no jump lands on the lines after the jump or end above): " + d.message;
        }
      }
      const bool landed =
          line.definesLabel && (pass.anyTarget || !line.label || pass.targets.contains(FoldedName(*line.label)));
      reached = landed || (reached && line.fallsThrough);
    }
  }

  // A key pressed in the chosen script jumps to the label in that script.
  void CheckKeptBindings(const std::vector<KeyBindingFact>& kept) {
    for (const KeyBindingFact& binding : kept) {
      if (FindLabel(rt_, binding.label) < static_cast<int32_t>(rt_.script.Labels.size())) continue;
      Diagnostic d = binding.onkey;
      d.severity = Severity::Warning;
      d.message = "if '" + binding.key + "' is pressed in " + rt_.script.scriptPath +
                  " (chosen through selectf, which keeps the bindings): no frame line there names the label '" +
                  binding.label + "'; that script goes on from its start";
      diagnostics_.push_back(std::move(d));
    }
  }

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
    options.placeShowMessages = false;
    return options;
  }

  std::filesystem::path showFolder_;
  const ScriptTexts& texts_;
  std::ostringstream messages_;  // what the readers and the evaluator say
  Machine machine_;
  Runtime rt_;
  std::set<std::string> checked_;
  std::vector<std::string> scripts_;  // checked_ in the order checked
  std::deque<ChosenScript> toCheck_;  // with the bindings they keep (none after "run" or "quit")
  SongCache& songs_;
  std::vector<Diagnostic> diagnostics_;
  std::string missingScript_;
  std::set<std::filesystem::path> files_;  // the scripts checked and the files they name
  bool fromShowStart_ = false;
  bool firstReentered_ = false;
};

}  // namespace

ShowCheck CheckShowScripts(const std::filesystem::path& showFolder, const std::string& scriptName,
                           const ScriptTexts& texts, SongCache& songs, bool fromShowStart) {
  ShowChecker checker(showFolder, texts, songs, fromShowStart);
  if (checker.CheckScript(scriptName)) checker.CheckReachedScripts();
  if (fromShowStart && checker.FirstScriptReentered()) return CheckShowScripts(showFolder, scriptName, texts, songs);
  return checker.Result();
}

namespace {

// The check of the show's scripts from its files; nothing, after the message on `err`, when the
// first script cannot be opened.
std::optional<ShowCheck> CheckedShow(const std::filesystem::path& showFolder, const std::string& scriptName,
                                     std::ostream& err) {
  SongCache songs;
  ShowCheck check = CheckShowScripts(showFolder, scriptName, {}, songs, true);
  if (check.missingScript.empty()) return check;
  err << "sirvane: cannot open script \"" << (showFolder / check.missingScript).lexically_normal().string() << "\"\n";
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::filesystem::path>> ReachableShowFiles(const std::filesystem::path& showFolder,
                                                                     const std::string& scriptName, std::ostream& err) {
  std::optional<ShowCheck> check = CheckedShow(showFolder, scriptName, err);
  if (!check) return std::nullopt;
  return std::move(check->files);
}

int CheckShow(const std::filesystem::path& showFolder, const std::string& scriptName, std::ostream& out,
              std::ostream& err) {
  const std::optional<ShowCheck> checked = CheckedShow(showFolder, scriptName, err);
  if (!checked) return kStatusShowMissing;
  const ShowCheck& check = *checked;
  const auto& diagnostics = check.diagnostics;
  for (const Diagnostic& d : diagnostics) out << FormatDiagnostic(d);
  out << CheckSummary(diagnostics, check.scripts.size()) << '\n';
  const bool errors = std::any_of(diagnostics.begin(), diagnostics.end(),
                                  [](const Diagnostic& d) { return d.severity == Severity::Error; });
  return errors ? kStatusCheckFoundErrors : 0;
}

}  // namespace sirvane
