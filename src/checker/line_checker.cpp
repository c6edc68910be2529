#include "checker/line_checker.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "expression/evaluator.h"
#include "graphics/colours.h"
#include "graphics/draw_object.h"
#include "graphics/pcx_loader.h"
#include "interpreter/command_table.h"
#include "language/arguments.h"
#include "language/keywords.h"
#include "language/labels.h"
#include "language/runtime.h"
#include "language/script_loader.h"
#include "language/script_location.h"
#include "language/variables_access.h"
#include "menus/key_bindings.h"
#include "timers/timers.h"

namespace sirvane {

namespace {

const std::string kNothingRead = "\x01";  // no text reader leaves this
constexpr char kQuote = '\'';
constexpr std::string_view kDialogFont = "MODERN.FON";
constexpr int16_t kHighestFill = 23;
constexpr double kShortestSong = 0.1;  // seconds: a song that ends sooner plays nothing one could hear

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

bool IsDialogName(std::string_view name) { return EqualsIgnoringCase(name, "YESNO") || EqualsIgnoringCase(name, "ok"); }

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", seconds);
  return text;
}

}  // namespace

LineChecker::LineChecker(Runtime& rt, std::ostringstream& evaluatorMessages, ScriptFacts& facts, SongCache& songs,
                         std::vector<Diagnostic>& out)
    : rt_(rt), evaluatorMessages_(evaluatorMessages), facts_(facts), songs_(songs), out_(out) {
  const ScriptLocation location = CurrentLocation(rt);
  std::string_view raw(rt.script.ScriptBuffer);
  raw = raw.substr(static_cast<size_t>(std::min<int32_t>(rt.script.lineStart, rt.script.ScriptLength())));
  raw = raw.substr(0, raw.find('\n'));
  leadingSpaces_ = static_cast<int>(std::min(raw.find_first_not_of(' '), raw.size()));
  where_.file = location.file;
  where_.line = location.line;
  where_.lineText = std::string(raw.substr(0, raw.find('\0')));
}

void LineChecker::Check() {
  const std::string word = rt_.script.CommandWord;
  if (const CommandRow* row = FindCommandRow(word)) {
    if (row->mark == LineMark::Unhandled) {
      Report(Severity::Error, 1 + leadingSpaces_,
             Quoted(word) + " does nothing and stops the script with a syntax error");
      return;
    }
    if (row->word == "goto" && rt_.script.EndRequested == 1) {
      Report(Severity::Error, 1 + leadingSpaces_,
             "a goto on the last line ends the script instead of jumping (add a line after it)");
    }
    if (row->word == "quit") LeadsToScript("menu.sys", 1 + leadingSpaces_);
    if (row->word == "cleartimer" || row->word == "startmusic") facts_.lastTimePoint.reset();
    CheckArguments(row->arguments, row);
    return;
  }
  for (const AssignmentRow& assignment : AssignmentLineRows()) {
    if (word.size() > 1 && word[1] == assignment.suffix) {
      CheckArguments(assignment.arguments, nullptr);
      return;
    }
  }
  Report(Severity::Error, 1 + leadingSpaces_,
         Quoted(word) + " is no command; the line stops the script with a syntax error");
}

bool LineChecker::CheckArguments(const ArgumentList& arguments, const CommandRow* row) {
  for (const Argument& argument : arguments) {
    for (int i = 0; i < argument.repeat; ++i) {
      // A repeated argument may stop early: the entries not written keep their old texts.
      if (i > 0 && AtEndOfLine(rt_, NextNonBlank())) return true;
      bool lineDone = false;
      if (!CheckArgument(argument, row, lineDone)) return false;
      if (lineDone) return true;
      if (argument.separatorsAfter) SkipSeparators(rt_);
    }
  }
  return true;
}

bool LineChecker::CheckArgument(const Argument& a, const CommandRow* row, bool& lineDone) {
  switch (a.kind) {
    case ArgumentKind::Text: {
      // "closefile" reads its name and ignores it, so none need be written.
      if (row && row->word == "closefile") {
        ReadText(rt_, rt_.args.ArgumentWord);
        return true;
      }
      const Text text = ReadTextArgument(a);
      return text.read;
    }
    case ArgumentKind::Colour: {
      const Text colour = ReadTextArgument(a);
      if (colour.read && colour.literal && !IsColourName(colour.value)) {
        Report(Severity::Error, colour.column, Quoted(colour.value) + " is no colour name");
      }
      return colour.read;
    }
    case ArgumentKind::Label: {
      const Text label = ReadTextArgument(a);
      if (label.read && label.literal && !(row && row->word == "frame")) CheckLabel(label);
      return label.read;
    }
    case ArgumentKind::FileName: {
      const Text file = ReadTextArgument(a);
      if (file.read && file.literal) CheckFile(a, file, row);
      return file.read;
    }
    case ArgumentKind::MenuEntry: {
      const Text entry = ReadTextArgument(a);
      if (entry.read && entry.literal && !entry.value.empty()) CheckMenuEntry(entry);
      return entry.read;
    }
    case ArgumentKind::KeyName: {
      const Text key = ReadTextArgument(a);
      if (!key.read || !key.literal) return key.read;
      if (EqualsIgnoringCase(key.value, "clear")) {
        lineDone = true;
      } else if (KeyCodeOfName(key.value) == 0) {
        Report(Severity::Warning, key.column, Quoted(key.value) + " names no key onkey knows; it binds nothing");
      }
      return true;
    }
    case ArgumentKind::DialogName: {
      const Text dialog = ReadTextArgument(a);
      if (dialog.read && EqualsIgnoringCase(dialog.value, "YESNO")) NeedDialogFont(dialog.column);
      return dialog.read;
    }
    case ArgumentKind::DialogOrLabel: {
      const Text name = ReadTextArgument(a);
      if (!name.read) return false;
      if (!name.literal) {
        lineDone = true;  // a variable's value decides at run time whether answer labels follow
      } else if (IsDialogName(name.value)) {
        NeedDialogFont(name.column);
      } else {
        CheckLabel(name);
        lineDone = true;
      }
      return true;
    }
    case ArgumentKind::Expression: return ReadExpression(a);
    case ArgumentKind::Point: {
      if (!ReadExpression(a)) return false;
      SkipSeparators(rt_);
      if (!ReadExpression(a)) return false;
      SkipSeparators(rt_);
      return true;
    }
    case ArgumentKind::Integer:
    case ArgumentKind::Fill: {
      const int column = ColumnOfNextArgument();
      if (!ReadIntegerChecked(a)) return false;
      if (row && row->word == "waittimer") CheckTimePoint(column);
      return true;
    }
    case ArgumentKind::IntegerPair: {
      if (!ReadIntegerChecked(a)) return false;
      SkipSeparators(rt_);
      return ReadIntegerChecked(a);
    }
    case ArgumentKind::Real: ReadReal(rt_); return true;
    case ArgumentKind::ShapeName: {
      const int column = ColumnOfNextArgument();
      ReadWord(rt_);
      if (rt_.args.BareWordFlag == 1) ReadText(rt_, rt_.args.ArgumentWord);  // after a prefix such as 2x
      if (FindObject(rt_.args.ArgumentWord) < 0) {
        Report(Severity::Error, column,
               "no drawing object " + Quoted(rt_.args.ArgumentWord) +
                   "; the line stops the script with an object "
                   "name error");
      }
      return true;
    }
    case ArgumentKind::Variable: return CheckVariableName(a);
    case ArgumentKind::NumberWord: CheckNumberWord(); return true;
    case ArgumentKind::SetKey: lineDone = true; return CheckSetKey();
  }
  return true;
}

LineChecker::Text LineChecker::ReadTextArgument(const Argument& a) {
  const int32_t start = rt_.args.ArgumentCursor;
  const int column = ColumnOfNextArgument();
  const int first = NextNonBlank();
  std::string value = kNothingRead;
  ReadText(rt_, value);
  const std::string& line = rt_.script.LineBuffer;
  if (value == kNothingRead) {
    const char c = first < static_cast<int>(line.size()) ? line[static_cast<size_t>(first)] : '\0';
    if ((c >= '0' && c <= '9') || c == '-') {
      Report(Severity::Error, column, "a number where the " + std::string(a.name) + " belongs (write it in quotes)");
    } else {
      Report(Severity::Error, column, "the " + std::string(a.name) + " is missing (a quoted text or a variable)");
    }
    return {};
  }
  const std::string_view read(line.data() + start, static_cast<size_t>(rt_.args.ArgumentCursor - start));
  const size_t quote = read.find(kQuote);
  if (quote == std::string_view::npos) return {true, false, value, column};  // a variable's value
  const int quoteColumn = leadingSpaces_ + start + static_cast<int>(quote) + 1;
  if (read.find(kQuote, quote + 1) == std::string_view::npos) {
    Report(Severity::Warning, quoteColumn, "the quoted " + std::string(a.name) + " has no closing quote");
  }
  if (a.limit > 0 && value.size() > a.limit) {
    Report(Severity::Warning, quoteColumn,
           "the " + std::string(a.name) + " has " + std::to_string(value.size()) + " characters, more than the " +
               std::to_string(a.limit) + " its storage holds");
  }
  return {true, true, value, quoteColumn};
}

bool LineChecker::ReadExpression(const Argument& a) {
  const int column = ColumnOfNextArgument();
  evaluatorMessages_.str("");
  if (EvaluateExpression(rt_)) return true;
  std::string message = evaluatorMessages_.str();
  while (!message.empty() && message.back() == '\n') message.pop_back();
  Report(Severity::Error, column, "the " + std::string(a.name) + " does not parse: " + message);
  return false;
}

bool LineChecker::ReadIntegerChecked(const Argument& a) {
  const int column = ColumnOfNextArgument();
  const int first = NextNonBlank();
  const std::string& line = rt_.script.LineBuffer;
  if (first < static_cast<int>(line.size()) && line[static_cast<size_t>(first)] == kQuote) {
    Report(Severity::Error, column, "a quoted text where the " + std::string(a.name) + ", a number, belongs");
    return false;
  }
  ReadInteger(rt_);
  const int16_t value = rt_.args.IntegerResult;
  if (a.kind == ArgumentKind::Fill && (value < 0 || value > kHighestFill)) {
    Report(Severity::Warning, column,
           "fill " + std::to_string(value) + " is outside 0 to " + std::to_string(kHighestFill));
  }
  return true;
}

bool LineChecker::CheckSetKey() {
  SkipBlanks(rt_);
  const int column = ColumnOfNextArgument();
  std::string key;
  ReadFirstWord(rt_, key);
  const SetKeyRow* row = FindSetKeyRow(key);
  if (!row) {
    Report(Severity::Warning, column, Quoted(key) + " is no key of set; the line does nothing");
    return true;
  }
  if (!CheckArguments(row->arguments, nullptr)) return false;
  if (row->word == "tempo") facts_.tempo = static_cast<uint16_t>(rt_.args.IntegerResult);
  if (row->word == "songtempo") facts_.songTempo = static_cast<uint16_t>(rt_.args.IntegerResult);
  return true;
}

bool LineChecker::CheckVariableName(const Argument& a) {
  const int column = ColumnOfNextArgument();
  ReadWord(rt_);
  const std::string& name = rt_.args.ArgumentWord;
  const char letter = FoldAsciiUpper(name.empty() ? '\0' : name[0]);
  if (name.size() < 2 || letter < 'A' || letter > 'Z' || !IsVariableSuffix(name[1])) {
    Report(Severity::Error, column, Quoted(name) + " is no " + std::string(a.name) + " (a letter and $, %, ! or #)");
    return false;
  }
  return true;
}

void LineChecker::CheckNumberWord() {
  const int column = ColumnOfNextArgument();
  ReadWord(rt_);
  const std::string& word = rt_.args.ArgumentWord;
  const char c = word.empty() ? '\0' : word[0];
  if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.')) {
    Report(Severity::Warning, column, Quoted(word) + " is no number; the variable becomes 0");
  }
}

void LineChecker::CheckLabel(const Text& label) {
  if (FindLabel(rt_, label.value) == static_cast<int32_t>(rt_.script.Labels.size())) {
    Report(Severity::Error, label.column, "no frame line names the label " + Quoted(label.value));
  }
}

void LineChecker::CheckFile(const Argument& a, const Text& file, const CommandRow* row) {
  const std::string word = row ? std::string(row->word) : "";
  if (word == "run") {
    LeadsToScript(file.value, file.column);
    return;
  }
  const std::string name = file.value + std::string(a.extension);
  const auto bytes = rt_.machine.ReadFile(name);
  if (!bytes) {
    Report(Severity::Error, file.column, "no " + std::string(a.name) + " " + Quoted(name) + " in the show folder");
    return;
  }
  if (word == "loadpcx" && !PcxAcceptable(*bytes)) {
    Report(Severity::Error, file.column, Quoted(name) + " is not a 256-colour version-5 PCX picture");
  }
  if (a.extension == ".cmf") {
    StartSong(name);
    if (facts_.song && facts_.song->ends && facts_.song->seconds < kShortestSong) {
      Report(Severity::Warning, file.column,
             Quoted(name) + " plays nothing: the player ends it at once (is it a CMF song?)");
    }
    if (word == "playmusic") facts_.lastTimePoint.reset();
  }
}

void LineChecker::NeedDialogFont(int column) {
  if (facts_.dialogFontChecked) return;
  facts_.dialogFontChecked = true;
  if (!rt_.machine.ResolveFile(kDialogFont)) {
    Report(Severity::Warning, column,
           "the dialog font " + Quoted(kDialogFont) + " is not in the show folder; the answers are not drawn");
  }
}

void LineChecker::CheckMenuEntry(const Text& entry) {
  const std::string marker = entry.value + ".eb";
  if (!rt_.machine.ResolveFile(marker)) {
    Report(Severity::Error, entry.column, "no marker file " + Quoted(marker) + ": choosing this entry is an error");
    return;
  }
  LeadsToScript(entry.value, entry.column);
}

void LineChecker::StartSong(const std::string& name) {
  const std::filesystem::path file = *rt_.machine.ResolveFile(name);
  const auto key = std::make_pair(file.string(), facts_.songTempo);
  auto found = songs_.find(key);
  if (found == songs_.end()) {
    found = songs_.emplace(key, MeasureSong(file.parent_path(), file.filename().string(), facts_.songTempo)).first;
  }
  facts_.song = found->second;
  facts_.songName = name;
}

void LineChecker::CheckTimePoint(int column) {
  const int16_t point = rt_.args.IntegerResult;
  const std::optional<int16_t> last = facts_.lastTimePoint;
  facts_.lastTimePoint = point;
  if (point < 0) {
    Report(Severity::Warning, column, "a negative time point is never reached; the wait lasts for ever");
    return;
  }
  if (last && point < *last) {
    Report(Severity::Warning, column,
           "time point " + std::to_string(point) + " comes before the previous one (" + std::to_string(*last) +
               "); the wait ends at once");
  }
  if (!facts_.song || facts_.song->clockRate == 0 || !facts_.song->ends) return;
  const float target = static_cast<float>(WaitTimerTarget(point, facts_.tempo, facts_.song->clockRate));
  if (target >= facts_.song->scriptTimer) {
    Report(Severity::Warning, column,
           "time point " + std::to_string(point) + " falls at " + Seconds(target / kTimerPointsPerSecond) + ", after " +
               Quoted(facts_.songName) + " ends at " + Seconds(facts_.song->scriptTimer / kTimerPointsPerSecond));
  }
}

int LineChecker::NextNonBlank() const {
  int32_t at = rt_.args.ArgumentCursor;
  while (!AtEndOfLine(rt_, at) && IsBlank(rt_.script.LineBuffer[static_cast<size_t>(at)])) ++at;
  return at;
}

int LineChecker::ColumnOfNextArgument() const { return leadingSpaces_ + NextNonBlank() + 1; }

void LineChecker::Report(Severity severity, int column, std::string message) {
  Diagnostic d = where_;
  d.severity = severity;
  d.column = column;
  d.message = std::move(message);
  out_.push_back(std::move(d));
}

void LineChecker::LeadsToScript(const std::string& name, int column) {
  const std::string file = ScriptFileName(name);
  if (rt_.machine.ResolveFile(file)) {
    facts_.scripts.push_back(name);
  } else {
    Report(Severity::Error, column, "no script " + Quoted(file) + " in the show folder");
  }
}

}  // namespace sirvane
