/*
 * Checks one script line by walking its arguments through the runtime's readers and judging what
 * each of them read. Check finds the command or assignment, CheckArguments runs the walk, and
 * Visit hands each argument to the handler for its kind. The handlers report problems by column,
 * update facts_.flow for the lines that follow, and note the labels, scripts and files the line
 * leads to. They depend on what the reader has just left in the runtime, so each must run before
 * the next argument is read. Once readFailed_ is set, the line's later arguments are not judged.
 */
#include "checker/line_checker.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "expression/evaluator.h"
#include "expression/expression_error.h"
#include "graphics/colours.h"
#include "graphics/draw_object.h"
#include "graphics/drawing_state.h"
#include "graphics/pcx_loader.h"
#include "graphics/video_setup.h"
#include "interpreter/argument_walk.h"
#include "interpreter/command_table.h"
#include "interpreter/runtime.h"
#include "language/arguments.h"
#include "language/keywords.h"
#include "language/labels.h"
#include "language/nearest_word.h"
#include "language/script_loader.h"
#include "language/script_location.h"
#include "language/variables_access.h"
#include "menus/dialogs.h"
#include "menus/key_bindings.h"
#include "platform/show_file_reader.h"
#include "platform/show_files.h"
#include "platform/video.h"
#include "timers/timers.h"

namespace sirvane {

namespace {

constexpr char kQuote = '\'';
// NeedDialogFont and FileIsThere compare the lookup's problem text with this, so a change of
// wording on one side alone would have missing files reported with the wrong message.
constexpr std::string_view kNoSuchFile = "no such file";  // what the lookup says of a name that matches nothing
constexpr int16_t kHighestFill = 23;
constexpr double kShortestSong = 0.1;  // seconds: a song that ends sooner plays nothing one could hear

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", seconds);
  return text;
}

}  // namespace

// The runtime must already hold the line to be checked. Its raw text is taken from the script
// buffer, because LineBuffer lacks the leading spaces that columns in the file have to count.
LineChecker::LineChecker(Runtime& rt, std::ostringstream& evaluatorMessages, ScriptFacts& facts, SongCache& songs,
                         std::vector<Diagnostic>& out)
    : rt_(rt),
      evaluatorMessages_(evaluatorMessages),
      facts_(facts),
      songs_(songs),
      out_(out),
      pitfalls_(rt.script.LineBuffer, rt.script.CommandWord) {
  const ScriptLocation location = CurrentLocation(rt);
  std::string_view raw(rt.script.ScriptBuffer);
  // substr throws when the start lies past the end, so the start is held to the script's length.
  raw = raw.substr(static_cast<size_t>(std::min<int32_t>(rt.script.lineStart, rt.script.ScriptLength())));
  raw = raw.substr(0, raw.find('\n'));
  // In a line of nothing but spaces the search gives npos, which the min turns into the line's
  // length.
  leadingSpaces_ = static_cast<int>(std::min(raw.find_first_not_of(' '), raw.size()));
  where_.file = location.file;
  where_.line = location.line;
  // The text shown stops at a NUL if the line holds one.
  where_.lineText = std::string(raw.substr(0, raw.find('\0')));
}

// Looks the first word up among the commands, then by its second character among the assignments,
// and reports it when neither fits. CheckEffect has to run before CheckArguments: the argument
// handlers read jumpsNowhere_ and may clear fallsThrough_, which it would otherwise set again.
void LineChecker::Check() {
  const std::string word = rt_.script.CommandWord;
  const std::string_view text = where_.lineText;
  const size_t first = std::min(text.find_first_not_of(' '), text.size());
  // The second test spares a line that holds nothing but spaces and tabs.
  if (text.substr(first).starts_with('\t') && text.find_first_not_of(" \t") != std::string_view::npos) {
    Report(Severity::Warning, 1 + static_cast<int>(first),
           "a tab before the first word: only spaces may stand there, so the line does nothing (write spaces)");
    return;
  }
  if (const CommandRow* row = FindCommandRow(word)) {
    if (row->mark == LineMark::Unhandled) {
      Report(Severity::Error, 1 + leadingSpaces_,
             Quoted(word) + " does nothing and stops the script with a syntax error");
      return;
    }
    CheckEffect(*row);
    CheckArguments(row->arguments);
    return;
  }
  for (const AssignmentRow& assignment : AssignmentLineRows()) {
    // The second character alone decides, as in "a$" or "b%". A first character that is no letter
    // still gets in here, and FollowAssignment then ignores it.
    if (word.size() > 1 && word[1] == assignment.suffix) {
      if (const std::string warning = NoVariableWarning(word); !warning.empty()) {
        Report(Severity::Warning, 1 + leadingSpaces_, warning);
      }
      CheckArguments(assignment.arguments);
      // This comes last because it takes the value that the argument handlers left behind.
      FollowAssignment(word[0], word[1]);
      return;
    }
  }
  std::vector<std::string_view> commands;
  for (const CommandRow& row : CommandRows()) commands.push_back(row.word);
  Report(
      Severity::Error, 1 + leadingSpaces_,
      Quoted(word) + " is no command" + DidYouMean(word, commands) + "; the line stops the script with a syntax error");
}

void LineChecker::CheckEffect(const CommandRow& row) {
  const int column = 1 + leadingSpaces_;
  switch (row.effect) {
    case LineEffect::None: break;
    case LineEffect::Jumps:
      // On the script's last line EndRequested is already 1. The flag then keeps TargetLabel from
      // recording a target that the run would not jump to.
      if (rt_.script.EndRequested == 1) {
        jumpsNowhere_ = true;
        Report(Severity::Warning, column,
               "a " + std::string(row.word) +
                   " on the last line ends the script instead of jumping (add a line after it)");
      }
      break;
    // The next time point has no earlier one to be compared with after a restart.
    case LineEffect::RestartsTimePoints: facts_.flow.lastTimePoint.reset(); break;
    case LineEffect::ClosesTextFile: facts_.flow.textFileOpen = Knowing::No; break;
    case LineEffect::RunsMenu: LeadsToScript(std::string(kMenuScript), column); break;
    case LineEffect::Ends: break;
  }
  // These three effects leave no path to the next line. CheckMenuEntry and CheckDialogOrLabel
  // clear the flag later, for lines where the arguments decide it.
  fallsThrough_ =
      row.effect != LineEffect::Jumps && row.effect != LineEffect::RunsMenu && row.effect != LineEffect::Ends;
}

// Marks ArgumentWord with kNothingRead and empties the evaluator's messages before each reader, so
// that whatever stands there afterwards came from that reader. What needs the whole line, the
// picture with its mode and the last pitfalls, waits until the walk is over.
void LineChecker::CheckArguments(const ArgumentList& arguments) {
  rt_.args.ArgumentWord = kNothingRead;
  evaluatorMessages_.str("");
  WalkArguments(rt_, arguments, [&](const Argument& argument, int32_t start, int32_t end) {
    // The walk itself goes on after a failure; only the judging stops.
    if (!readFailed_) Visit(argument, start, end);
    // Unmarked again, so that a text reader that finds nothing is seen to leave it so.
    rt_.args.ArgumentWord = kNothingRead;
    evaluatorMessages_.str("");
  });
  CheckPendingPicture();
  std::vector<Pitfall> pitfalls;
  if (!readFailed_) pitfalls_.Finish(pitfalls);
  Tell(pitfalls);
}

// A picture is opened only by mode 9, read after its name.
void LineChecker::CheckPendingPicture() {
  if (!picture_) return;
  // The copy is needed because the reset destroys the name that the messages below quote.
  const PendingPicture picture = *picture_;
  picture_.reset();
  // When the mode was not read, pictureMode_ is empty and the file is checked as if it were to be
  // loaded.
  if (pictureMode_ && *pictureMode_ != kLoadingPictureMode) {
    Report(Severity::Warning, picture.modeColumn,
           "loadpcx mode " + std::to_string(*pictureMode_) + " loads nothing: only mode " +
               std::to_string(kLoadingPictureMode) + " loads the picture");
    return;
  }
  if (FileIsThere(picture.kind, picture.name, picture.column, Severity::Warning))
    CheckPicture(picture.name, picture.column);
}

// After each reader: what it read, checked against what the argument must be. Once a reader
// has failed, the readers after it read from the same place, so the rest of the line is not
// checked.
void LineChecker::Visit(const Argument& a, int32_t start, int32_t end) {
  const int column = ColumnAt(start);
  switch (a.kind) {
    case ArgumentKind::Text:
      // An ignored text may be missing or lack its quotes without a report, since CheckText is not
      // called for it.
      if (a.role != ArgumentRole::Ignored) CheckPrintedText(a, CheckText(a, start, end));
      break;
    case ArgumentKind::Colour: CheckColour(CheckText(a, start, end)); break;
    case ArgumentKind::Label: CheckLabel(a, CheckText(a, start, end)); break;
    case ArgumentKind::FileName: CheckFile(a, CheckText(a, start, end)); break;
    case ArgumentKind::MenuEntry: CheckMenuEntry(a, start, end); break;
    case ArgumentKind::KeyName: CheckKeyName(CheckText(a, start, end)); break;
    case ArgumentKind::DialogName: CheckDialogName(CheckText(a, start, end)); break;
    case ArgumentKind::DialogOrLabel: CheckDialogOrLabel(CheckText(a, start, end)); break;
    case ArgumentKind::Expression:
    case ArgumentKind::Point:
      // Pitfalls are sought only in an expression that left no message; a failed one is reported
      // by CheckExpression instead.
      if (evaluatorMessages_.str().empty()) pitfalls_.Expressions(a, start, end, rt_.args.FirstX, rt_.args.FirstY);
      CheckExpression(a, ColumnAt(end));  // a failed expression leaves the cursor where it began
      // FollowValue must come after the check, which sets the two failure flags it depends on.
      FollowValue(a, column);
      break;
    case ArgumentKind::Integer:
    case ArgumentKind::IntegerPair:
    case ArgumentKind::Fill: {
      CheckInteger(a, start, column);
      std::vector<Pitfall> pitfalls;
      if (!readFailed_) pitfalls_.PlainIntegers(a, start, pitfalls);
      Tell(pitfalls);
      FollowValue(a, column);
      break;
    }
    case ArgumentKind::Real: break;
    case ArgumentKind::ShapeName: CheckShapeName(start, end, column); break;
    case ArgumentKind::Variable: CheckVariableName(a, start, column); break;
    case ArgumentKind::NumberWord: CheckNumberWord(start, column); break;
    case ArgumentKind::SetKey: CheckSetKey(start, column); break;
  }
}

// What a number read sets for the lines after it.
void LineChecker::FollowValue(const Argument& a, int column) {
  if (readFailed_) return;
  // A value that reads a variable no path agrees on is not known.
  const bool known = !expressionFailed_ && rt_.expression.variablesRead.Within(facts_.flow.known);
  // The same 16 bits are kept as unsigned, so a result of -1 is stored as 65535. An empty value
  // tells later lines that the tempo is uncertain.
  const auto value = known ? std::optional<uint16_t>(static_cast<uint16_t>(rt_.args.IntegerResult)) : std::nullopt;
  switch (a.role) {
    case ArgumentRole::Tempo: facts_.flow.tempo = value; break;
    case ArgumentRole::SongTempo: facts_.flow.songTempo = value; break;
    case ArgumentRole::TimePoint: CheckTimePoint(column); break;
    case ArgumentRole::PictureMode:
      pictureMode_ = rt_.args.IntegerResult;
      if (picture_) picture_->modeColumn = column;
      break;
    default: break;
  }
}

// Sorts what a text reader found into three cases: nothing, which fails the line; a value without
// a quote in the characters read, which came from a variable; and a quoted literal. knownText_ is
// left set only when the value is certain, and FollowAssignment takes it from there.
LineChecker::Text LineChecker::CheckText(const Argument& a, int32_t start, int32_t end) {
  const std::string& line = rt_.script.LineBuffer;
  const int32_t first = NextNonBlank(start);
  const int column = ColumnAt(start);
  const std::string& value = rt_.args.ArgumentWord;
  knownText_.reset();
  if (value == kNothingRead) {
    const char c = first < static_cast<int32_t>(line.size()) ? line[static_cast<size_t>(first)] : '\0';
    // A digit or a minus where the text should begin tells a bare number from an absent argument,
    // so 12 gets the advice to write it in quotes.
    if ((c >= '0' && c <= '9') || c == '-') {
      Fail(column, "a number where the " + std::string(a.name) + " belongs (write it in quotes)");
    } else {
      Fail(column, "the " + std::string(a.name) + " is missing (a quoted text or a variable)");
    }
    return {};
  }
  const std::string_view read(line.data() + start, static_cast<size_t>(end - start));
  const size_t quote = read.find(kQuote);
  if (quote == std::string_view::npos) {  // a variable's value
    // The value starts as neither known nor literal and counts as certain only if
    // FollowTextVariable has set `known`.
    Text text{false, false, value, column};
    FollowTextVariable(text, start, end);
    if (text.known) knownText_ = value;
    return text;
  }
  knownText_ = value;
  // With 2 leading spaces, a start of 6 and the quote one character further on, the column is 2 +
  // 6 + 1 + 1 = 10.
  const int quoteColumn = leadingSpaces_ + start + static_cast<int>(quote) + 1;
  if (read.find(kQuote, quote + 1) == std::string_view::npos) {
    Report(Severity::Warning, quoteColumn, "the quoted " + std::string(a.name) + " has no closing quote");
  }
  // A limit of 0 means that the length is not checked.
  if (a.limit > 0 && value.size() > a.limit) {
    Report(Severity::Warning, quoteColumn,
           "the " + std::string(a.name) + " has " + std::to_string(value.size()) + " characters, more than the " +
               std::to_string(a.limit) + " its storage holds");
  }
  return {true, true, value, quoteColumn};
}

// The print commands of the 8 x 14 font draw a character without a glyph as a space; what
// lies past the text's storage is not drawn at all.
void LineChecker::CheckPrintedText(const Argument& a, const Text& text) {
  const std::string_view word = rt_.script.CommandWord;
  // The size test comes first so that word[5] exists: "print" alone is too short, "print3" passes
  // and "print5" does not.
  const bool glyphFont =
      word.size() > 5 && EqualsIgnoringCase(word.substr(0, 5), "print") && word[5] >= '1' && word[5] <= '4';
  if (!text.literal || !glyphFont) return;
  const std::string_view kept = std::string_view(text.value).substr(0, a.limit > 0 ? a.limit : text.value.size());
  // Turns the quote's column back into an index in LineBuffer, which Tell makes a column again:
  // column 10 with 2 leading spaces is index 7.
  pitfalls_.PrintedText(kept, text.column - leadingSpaces_ - 1);
}

// Tells two kinds of failure apart by the evaluator's message. Division by zero and overflow
// belong to the value and are reported only when that value is certain; any other message means
// that the text does not parse, whatever the variables hold.
void LineChecker::CheckExpression(const Argument& a, int column) {
  std::string message = evaluatorMessages_.str();
  if (message.empty()) return;
  // Only the first line of the message is compared and quoted; without a line break the min makes
  // the erase remove nothing.
  message.erase(std::min(message.find('\n'), message.size()));
  // The checker's variables hold no value of the run: a failure of a value that read one
  // depends on the run, and says nothing here. A constant's is exact.
  const bool valueFailure = message == ErrorMessage(ExpressionError::DivisionByZero) ||
                            message == ErrorMessage(ExpressionError::IntegerOverflow);
  // Set before the return below, so that FollowValue and FollowAssignment treat the value as
  // unknown even when nothing is reported.
  expressionFailed_ = true;
  // readFailed_ stays unset here: the run may well get a good value, so the rest of the line is
  // still worth checking.
  if (valueFailure && !rt_.expression.variablesRead.Within(facts_.flow.known)) return;
  if (valueFailure) {
    Report(Severity::Error, column, "the " + std::string(a.name) + " fails with the message \"" + message + "\"");
    readFailed_ = true;
    // Report has counted this among the errors too; the separate count lets failures that do not
    // stop the script be told from the others.
    ++valueFailures_;  // the run says so and goes on with the next line
    return;
  }
  // The 9 is the length of the prefix.
  if (message.starts_with("sirvane: ")) message.erase(0, 9);  // a limit of ours, not the show's message
  Fail(column, "the " + std::string(a.name) + " does not parse: " + message);
}

void LineChecker::CheckInteger(const Argument& a, int32_t start, int column) {
  const std::string& line = rt_.script.LineBuffer;
  const int32_t first = NextNonBlank(start);
  // The raw character decides, not the number read, because a value in IntegerResult does not show
  // what stood in the line.
  if (first < static_cast<int32_t>(line.size()) && line[static_cast<size_t>(first)] == kQuote) {
    Fail(column, "a quoted text where the " + std::string(a.name) + ", a number, belongs");
    return;
  }
  const int16_t value = rt_.args.IntegerResult;
  if (a.kind == ArgumentKind::Fill && (value < 0 || value > kHighestFill)) {
    Report(Severity::Warning, column,
           "fill " + std::to_string(value) + " is outside 0 to " + std::to_string(kHighestFill));
  }
}

void LineChecker::CheckVariableName(const Argument& a, int32_t start, int column) {
  const std::string& name = rt_.args.ArgumentWord;
  // An empty name gives '\0', which lies outside A to Z and so falls to the last of the warnings
  // below.
  const char letter = FoldAsciiUpper(name.empty() ? '\0' : name[0]);
  // The command then does nothing: it neither waits for a typed line nor reads the file.
  if (const std::string warning = NoVariableWarning(name); !warning.empty()) {
    Report(Severity::Warning, column, warning);
  } else if (AtEndOfLine(rt_, NextNonBlank(start))) {
    // The end of the line is tested before the form of the name, or an absent variable would be
    // reported as a misspelt one.
    Report(Severity::Warning, column, "no " + std::string(a.name) + " is named; the line does nothing");
  } else if (name.size() < 2 || letter < 'A' || letter > 'Z' || !IsVariableSuffix(name[1])) {
    Report(Severity::Warning, column,
           Quoted(name) + " is no " + std::string(a.name) + " (a letter and $, %, ! or #); the line does nothing");
  } else if (a.role == ArgumentRole::FileLine) {
    FollowFileLine(name, column);
  } else {
    facts_.flow.Forget(letter, name[1]);  // "input" fills it
  }
}

// Stores the assigned value in the checker's own variables and marks it known in the flow, or
// forgets the variable when the value is uncertain. Knowledge passes from line to line this way:
// once a% is known to be 5, an expression that reads only a% is known as well.
void LineChecker::FollowAssignment(char letter, char suffix) {
  const char upper = FoldAsciiUpper(letter);
  if (upper < 'A' || upper > 'Z') return;
  const auto index = static_cast<size_t>(upper - 'A');
  bool isKnown = !readFailed_;
  if (suffix == '$') {
    isKnown = isKnown && knownText_;
    // Cut to the length a string variable keeps, so that later lines are checked against the
    // stored text and not the written one.
    if (isKnown) rt_.vars.StringVariables[index] = knownText_->substr(0, kStringVariableLength);
  } else if (suffix == '%') {
    isKnown = isKnown && !expressionFailed_ && rt_.expression.variablesRead.Within(facts_.flow.known);
    if (isKnown) rt_.vars.IntegerVariables[index] = rt_.args.IntegerResult;
  } else if (suffix == '!') {
    // Both real kinds take a plain number word, not an expression, so no variable can make them
    // uncertain; only a failed read does.
    rt_.vars.SingleVariables[index] = ToSingle(ConvertReal(numberWord_));
  } else {
    rt_.vars.DoubleVariables[index] = ConvertReal(numberWord_);
  }
  if (isKnown) {
    facts_.flow.Learn(upper, suffix, rt_.vars);
  } else {
    facts_.flow.Forget(upper, suffix);
  }
}

void LineChecker::CheckNumberWord(int32_t start, int column) {
  // Kept before any return, because CheckArguments overwrites ArgumentWord after each visit while
  // FollowAssignment needs the word once the walk is over.
  numberWord_ = rt_.args.ArgumentWord;
  if (AtEndOfLine(rt_, NextNonBlank(start))) {
    Report(Severity::Warning, column, "no number follows; the variable becomes 0");
    return;
  }
  const std::string& word = rt_.args.ArgumentWord;
  const char c = word.empty() ? '\0' : word[0];
  // Only the first character is judged, so .5, +2 and -3 pass.
  if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.')) {
    Report(Severity::Warning, column, Quoted(word) + " is no number; the variable becomes 0");
  }
}

void LineChecker::CheckColour(const Text& colour) {
  // A variable's value that the paths do not agree on is passed over.
  if (colour.known && !IsColourName(colour.value)) {
    Report(Severity::Warning, colour.column,
           Quoted(colour.value) + " is no colour name" + DidYouMean(colour.value, ColourNameWords()) +
               "; black (0) is drawn");
  }
}

// Serves a label's definition, a jump to it, and the labels of answers and key bindings. A
// definition returns at once, as it is no target. The others are first recorded as targets and
// then looked up, with a message that depends on whether the jump is certain or waits for an
// answer or a key.
void LineChecker::CheckLabel(const Argument& a, const Text& label) {
  if (a.role == ArgumentRole::LabelDefinition) {
    // A name from a variable is not recorded, but definesLabel_ still says that the line defines
    // some label.
    definedLabel_ = label.literal ? std::optional<std::string>(label.value) : std::nullopt;
    definesLabel_ = true;
    return;
  }
  // CheckKeyName sets binding_ when it visits the key, which is read before the label.
  if (binding_ && !FollowBinding(label)) return;  // every path has all its bindings in use
  // This stands before the test of `known`, so that an uncertain label still counts as a possible
  // jump to any label.
  TargetLabel(label);
  if (!label.known) return;
  if (a.role != ArgumentRole::Answer) {
    CheckLabelIsDefined(label);
    return;
  }
  const std::string condition = AnswerCondition();
  if (!boundKey_.empty()) {
    facts_.bindings.push_back({boundKey_, label.value, where_});
    // The binding gets a copy of the line's place, whose column is then moved to the label.
    facts_.bindings.back().onkey.column = label.column;
  }
  // FindLabel answers with the number of labels when none matches.
  if (FindLabel(rt_, label.value) == static_cast<int32_t>(rt_.script.Labels.size())) {
    Report(Severity::Warning, label.column,
           condition + "no frame line names the label " + Quoted(label.value) + "; the script goes on from its start" +
               DidYouMean(label.value, LabelNames()));
  }
}

std::string LineChecker::AnswerCondition() {
  // The call itself counts the answers, so it must be made once for each answer label: the first
  // is called "first" and a later one "second".
  ++answers_;
  if (!boundKey_.empty()) return "if " + Quoted(boundKey_) + " is pressed: ";
  return std::string("if the ") + (answers_ == 1 ? "first" : "second") + " answer is chosen: ";
}

std::vector<std::string_view> LineChecker::LabelNames() const {
  std::vector<std::string_view> names;
  // The views point into the script's labels and must not be used after those change.
  for (const Label& label : rt_.script.Labels) names.push_back(label.name);
  return names;
}

void LineChecker::CheckLabelIsDefined(const Text& label) {
  if (FindLabel(rt_, label.value) == static_cast<int32_t>(rt_.script.Labels.size())) {
    Report(Severity::Warning, label.column,
           "no frame line names the label " + Quoted(label.value) + DidYouMean(label.value, LabelNames()) +
               "; the jump goes to the start of the script");
  }
}

void LineChecker::CheckKeyName(const Text& key) {
  if (!key.known) {
    // The labels bound so far stay in the flow, because it is not certain that the line clears
    // them.
    facts_.flow.fewestBindings = 0;  // the value may be "clear"
    binding_ = true;                 // or bind a key to the label read next
    return;
  }
  binding_ = !EqualsIgnoringCase(key.value, kClearBindings);
  keyText_ = key.value;
  if (!binding_) {
    readFailed_ = true;  // nothing more is read: the line clears the bindings
    facts_.bindings.clear();
    facts_.flow.ClearBindings();
  } else if (KeyCodeOfName(key.value) == 0) {
    // binding_ stays true and the label is still followed, but boundKey_ is not set, so CheckLabel
    // adds no entry to facts_.bindings.
    Report(Severity::Error, key.column,
           Quoted(key.value) + " names no key onkey knows" + DidYouMean(key.value, KeyNameWords()) +
               "; no key reaches the label, and the bindings still take every key pressed between lines");
  } else {
    boundKey_ = key.value;
  }
}

void LineChecker::CheckDialogName(const Text& dialog) {
  if (EqualsIgnoringCase(dialog.value, kMenuDialog)) NeedDialogFont(dialog.column);
}

void LineChecker::CheckDialogOrLabel(const Text& name) {
  fallsThrough_ = false;  // a dialog's answer or the label named: "select" always jumps
  // A name that belongs to a dialog is not tried as a label.
  if (name.known && FindDialog(name.value)) {
    NeedDialogFont(name.column);
    return;
  }
  TargetLabel(name);
  if (name.known) CheckLabelIsDefined(name);
}

void LineChecker::TargetLabel(const Text& label) {
  // A target recorded here would open a path that the run does not take.
  if (jumpsNowhere_) return;
  if (label.known) {
    targets_.push_back(label.value);
  } else {
    anyTarget_ = true;  // a variable's value: any label may be the target
  }
}

void LineChecker::CheckShapeName(int32_t start, int32_t end, int column) {
  if (FindObject(rt_.args.ArgumentWord) >= 0) return;
  // A bare word is read as a prefix ("2x" a scale, "90r" a rotation); the name is the text after it.
  const std::string_view read(rt_.script.LineBuffer.data() + start, static_cast<size_t>(end - start));
  const size_t first = read.find_first_not_of(' ');
  const size_t quote = read.find(kQuote);
  std::string note;
  // A missing quote is npos, the largest value, so a bare word without a quoted name after it
  // passes this test too.
  if (first != std::string_view::npos && first < quote) {
    // For " big 'box'" the word starts at 1, the next space is at 4 and the quote at 5, so `bare`
    // is "big". It ends in neither x nor r and gets the note; "90r" gets none.
    const std::string_view bare = read.substr(first, std::min(read.find(' ', first), quote) - first);
    const bool prefix = bare.size() > 1 && (bare.back() == 'x' || bare.back() == 'r') &&
                        bare.substr(0, bare.size() - 1).find_first_not_of("0123456789-") == std::string_view::npos;
    if (!prefix) note = "; " + Quoted(bare) + " before it is read as a scale or rotation prefix, not as the name";
  }
  Fail(column, Quoted(rt_.args.ArgumentWord) + " is no drawing object (draw knows none)" + note +
                   "; the line stops the script with an object name error");
}

void LineChecker::CheckSetKey(int32_t start, int column) {
  if (AtEndOfLine(rt_, NextNonBlank(start))) {
    Report(Severity::Warning, column, "set names no key; the line does nothing");
    return;
  }
  const std::string& key = rt_.args.ArgumentWord;
  // The list of keys below is built only for the spelling hint.
  if (FindSetKeyRow(key)) return;
  std::vector<std::string_view> keys;
  for (const SetKeyRow& row : SetKeyRows()) keys.push_back(row.word);
  Report(Severity::Warning, column,
         Quoted(key) + " is no key of set" + DidYouMean(key, keys) + "; the line does nothing");
}

// Handles a file name by its role: a script is followed, a picture is set aside until its mode has
// been read, and the others are looked up at once. The name is completed with the argument's
// extension before the lookup, except for a script, whose file name LeadsToScript works out.
void LineChecker::CheckFile(const Argument& a, const Text& file) {
  const bool song =
      a.role == ArgumentRole::Song || a.role == ArgumentRole::StartedSong || a.role == ArgumentRole::CuedSong;
  if (a.role == ArgumentRole::TextFile) facts_.flow.textFileOpen = Knowing::Yes;  // or the show stops
  if (!file.known) {
    // Any song may be in force after this line, so what was known of the old one no longer holds.
    if (song) facts_.flow.song.reset();
    if (song) facts_.flow.songLoaded = Knowing::Maybe;
    if (a.role == ArgumentRole::StartedSong) facts_.flow.lastTimePoint.reset();
    return;
  }
  if (a.role == ArgumentRole::Script) {
    LeadsToScript(file.value, file.column);
    return;
  }
  const std::string name = file.value + std::string(a.extension);
  if (a.role == ArgumentRole::Picture) {
    picture_ = PendingPicture{std::string(a.name), name, file.column};
    return;
  }
  // The run warns about a missing picture, song or font and goes on; other files end it.
  const bool warned = a.role == ArgumentRole::Picture || a.role == ArgumentRole::Song ||
                      a.role == ArgumentRole::StartedSong || a.role == ArgumentRole::Font;
  // The cases below take the path from facts_.files.back(), which is this file's only after a
  // successful lookup.
  if (!FileIsThere(std::string(a.name), name, file.column, warned ? Severity::Warning : Severity::Error)) return;
  switch (a.role) {
    case ArgumentRole::Song: CheckSong(name, file.column); break;
    case ArgumentRole::StartedSong:
      CheckSong(name, file.column);
      facts_.flow.lastTimePoint.reset();  // the time points count from this song's start
      break;
    // The last time point is kept here, unlike for a started song, since the count goes on through
    // a cue.
    case ArgumentRole::CuedSong: CueSong(name, file.column); break;
    case ArgumentRole::Font:
      if (const std::string warning = FontSizeWarning(name, facts_.files.back()); !warning.empty()) {
        Report(Severity::Warning, file.column, warning);
      }
      break;
    default: break;
  }
}

void LineChecker::CheckPicture(const std::string& name, int column) {
  std::string problem;
  const auto picture = rt_.machine.TryOpenFile(name, problem);
  // One text serves both steps: the opening fills it on failure, and the look at the contents sets
  // it for a file that did open.
  if (picture) problem = PcxProblem(*picture);
  if (!problem.empty()) Report(Severity::Warning, column, Quoted(name) + " is " + problem + "; nothing is loaded");
}

// The caller must have found the file with FileIsThere just before, as its path is taken from the
// end of facts_.files.
void LineChecker::CheckSong(const std::string& name, int column) {
  // The song is started first because the warnings below quote the length that this puts in the
  // flow.
  StartSong(name);
  const std::optional<SongLength>& song = facts_.flow.song;
  if (const std::string warning = SongSizeWarning(name, facts_.files.back(), song); !warning.empty()) {
    Report(Severity::Warning, column, warning);
  }
  // A song that could not be measured, or for which no end was found, is not called silent.
  const bool playsNothing = song && song->ends && song->seconds < kShortestSong;
  // A wrong beginning takes precedence and mentions the early end in the same message, so one song
  // does not get both warnings.
  if (const std::string warning = SongMarkWarning(name, facts_.files.back()); !warning.empty()) {
    Report(Severity::Warning, column, warning + (playsNothing ? "; the player ends it at once" : ""));
  } else if (playsNothing) {
    Report(Severity::Warning, column, Quoted(name) + " plays nothing: the player ends it at once (is it a CMF song?)");
  }
}

// The font's text is seen only where the labels fall on the screen of the show's mode.
void LineChecker::NeedDialogFont(int column) {
  if (facts_.dialogFontChecked) return;
  // Set before the lookup, so that the font is reported once and not again for the next dialog.
  facts_.dialogFontChecked = true;
  // The mode comes from the default value of DrawingCells, not from anything the script has set.
  const uint8_t mode = static_cast<uint8_t>(VideoModeOfSetting(DrawingCells{}.VideoModeSetting));
  if (!DialogLabelsFallOn(GeometryOfMode(mode).height)) return;
  const ShowFileLookup font = rt_.machine.LookUpFile(kDialogFont);
  if (font.path) {
    facts_.files.push_back(*font.path);
    return;
  }
  const std::string why = font.problem == kNoSuchFile ? "" : " (" + font.problem + ")";
  Report(Severity::Warning, column,
         "the dialog font " + Quoted(kDialogFont) + " is not in the show folder" + why + "; the answers are not drawn");
}

void LineChecker::CheckMenuEntry(const Argument& a, int32_t start, int32_t end) {
  // Entries may stop before the ninth: those not written keep their old texts.
  if (++menuEntries_ > 1 && rt_.args.ArgumentWord == kNothingRead) return;
  const Text entry = CheckText(a, start, end);
  if (!entry.known || entry.value.empty()) return;
  // Only an answer chooses the entry: what fails then is a warning that names it.
  const std::string condition = "if entry " + std::to_string(menuEntries_) + " is chosen: ";
  // Without the marker file the entry is followed no further, and its script is not looked for.
  if (!FileIsThere("marker file", entry.value + ".eb", entry.column, Severity::Warning, condition)) return;
  fallsThrough_ = false;  // the chosen script runs, or the line stops this one
  const size_t reached = facts_.scripts.size();
  LeadsToScript(entry.value, entry.column, condition);
  // LeadsToScript adds a script only when its file is there, so a longer list means that it was
  // found. The bindings gathered up to this line are noted with it.
  if (facts_.scripts.size() > reached) facts_.chosen.push_back({entry.value, facts_.bindings});
}

// A song cued while another plays takes over at about the last time point waited for (a show
// that joins the parts of a long song cues each right after such a wait): the timer runs on,
// so the new song ends that much later than it would alone.
void LineChecker::CueSong(const std::string& name, int column) {
  FlowState& flow = facts_.flow;
  // Copied and not referenced, because CheckSong replaces flow.song with the new song.
  const std::optional<SongLength> running = flow.song;
  const std::optional<int16_t> cuedAt = flow.lastTimePoint;
  CheckSong(name, column);
  // Without a running song that ends, its clock rate and a time point, the moment of the change is
  // unknown and the new song keeps the timer it was measured with.
  if (!running || !running->ends || running->clockRate == 0 || !cuedAt || !flow.song || *cuedAt < 0) return;
  if (!flow.tempo) {
    flow.song.reset();  // when it takes over depends on a tempo the paths disagree on
    return;
  }
  // The wait ran on the old song's clock, hence its rate. If the wait ended at 500 timer points
  // and the new song alone would end at 300, its end moves to 800.
  flow.song->scriptTimer += static_cast<float>(WaitTimerTarget(*cuedAt, *flow.tempo, running->clockRate));
}

void LineChecker::StartSong(const std::string& name) {
  FlowState& flow = facts_.flow;
  flow.songName = name;
  flow.songLoaded = Knowing::Maybe;  // until the song is measured
  if (!flow.songTempo) {
    flow.song.reset();  // its clock rate depends on a "songtempo" the paths disagree on
    return;
  }
  // The path is used without a test, so the name must already have been found, as CheckFile makes
  // sure before it gets here.
  const std::filesystem::path file = *rt_.machine.LookUpFile(name).path;
  // The "songtempo" is part of the key because the measurement depends on it; the same file under
  // another one is measured afresh.
  const auto key = std::make_pair(file.string(), *flow.songTempo);
  auto found = songs_.find(key);
  if (found == songs_.end()) {
    found = songs_.emplace(key, MeasureSong(file.parent_path(), file.filename().string(), *flow.songTempo)).first;
  }
  flow.song = found->second;
  // A song that could not be measured or has no clock rate leaves songLoaded at Maybe.
  if (flow.song && flow.song->clockRate != 0) flow.songLoaded = Knowing::Yes;
}

void LineChecker::CheckTimePoint(int column) {
  if (NoSongLoaded(column)) return;
  FlowState& flow = facts_.flow;
  const int16_t point = rt_.args.IntegerResult;
  // Copied out before it is replaced, or the test below would compare the point with itself.
  const std::optional<int16_t> last = flow.lastTimePoint;
  flow.lastTimePoint = point;
  if (point < 0) {
    Report(Severity::Warning, column, "a negative time point is never reached; the wait lasts for ever");
    return;
  }
  if (last && point < *last) {
    Report(Severity::Warning, column,
           "time point " + std::to_string(point) + " comes before the previous one (" + std::to_string(*last) +
               "); the wait ends at once");
  }
  const std::optional<SongLength>& song = flow.song;
  // With any of these missing there is no certain end to compare the time point with.
  if (!song || song->clockRate == 0 || !song->ends || !flow.tempo) return;
  const float target = static_cast<float>(WaitTimerTarget(point, *flow.tempo, song->clockRate));
  // Both sides are in timer points and only the message turns them into seconds. A point that
  // falls exactly on the end is reported too.
  if (target >= song->scriptTimer) {
    Report(Severity::Warning, column,
           "time point " + std::to_string(point) + " falls at " + Seconds(target / kTimerPointsPerSecond) + ", after " +
               Quoted(flow.songName) + " ends at " + Seconds(song->scriptTimer / kTimerPointsPerSecond));
  }
}

// The result may be the end of the line, so a caller has to test it before using it as an index.
int32_t LineChecker::NextNonBlank(int32_t at) const {
  while (!AtEndOfLine(rt_, at) && IsBlank(rt_.script.LineBuffer[static_cast<size_t>(at)])) ++at;
  return at;
}

// LineBuffer starts after the leading spaces, so they are added back: with 2 of them, index 0 is
// column 3.
int LineChecker::ColumnAt(int32_t cursor) const { return leadingSpaces_ + NextNonBlank(cursor) + 1; }

// For errors after which the rest of the line cannot be judged; problems that leave the reading
// intact go to Report.
void LineChecker::Fail(int column, std::string message) {
  Report(Severity::Error, column, std::move(message));
  readFailed_ = true;
}

void LineChecker::Report(Severity severity, int column, std::string message) {
  if (severity == Severity::Error) ++errors_;
  // The copy brings the file, line number and text that the constructor stored.
  Diagnostic d = where_;
  d.severity = severity;
  d.column = column;
  d.message = std::move(message);
  out_.push_back(std::move(d));
}

void LineChecker::Tell(const std::vector<Pitfall>& pitfalls) {
  // A pitfall's place is an index in LineBuffer, turned into a column as in ColumnAt, but without
  // skipping blanks.
  for (const Pitfall& p : pitfalls) Report(Severity::Warning, leadingSpaces_ + p.at + 1, p.message);
}

// Besides answering, a successful lookup adds the path to facts_.files, which CheckFile and
// CheckSong rely on. The condition, when there is one, goes in front of the message.
bool LineChecker::FileIsThere(const std::string& kind, const std::string& name, int column, Severity severity,
                              const std::string& condition) {
  const ShowFileLookup found = rt_.machine.LookUpFile(name);
  if (found.path) {
    facts_.files.push_back(*found.path);
    return true;
  }
  // Only a name that matches nothing gets a spelling hint; a file that was found but cannot be
  // used shows its own problem.
  if (found.problem == kNoSuchFile) {
    Report(severity, column, condition + "no " + kind + " " + Quoted(name) + " in the show folder" + FileHint(name));
  } else {
    Report(severity, column, condition + "the " + kind + " " + Quoted(name) + " cannot be read: " + found.problem);
  }
  return false;
}

// " (did you mean 'NAME'?)" for a file of the show folder's own folder near the name.
std::string LineChecker::FileHint(const std::string& name) const {
  std::vector<std::string> entries;
  std::error_code error;
  const std::filesystem::path dir = rt_.machine.PathForNewFile(name).parent_path();
  // The error_code forms keep a folder that cannot be listed from throwing; the hint is then drawn
  // from the names gathered so far.
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error)) entries.push_back(it->path().filename().string());
  }
  std::vector<std::string_view> words(entries.begin(), entries.end());
  // Only the part after the last separator is compared: "art/cat.pcx" gives "cat.pcx". Without a
  // separator npos + 1 wraps to 0 and the whole name is kept.
  const std::string_view last = std::string_view(name).substr(name.find_last_of("/\\") + 1);
  return DidYouMean(last, words);
}

void LineChecker::LeadsToScript(const std::string& name, int column, const std::string& condition) {
  // A condition means that the script runs only after some answer, so its absence is a warning;
  // without one the line is sure to need it.
  const Severity severity = condition.empty() ? Severity::Error : Severity::Warning;
  if (FileIsThere("script", ScriptFileName(name), column, severity, condition)) facts_.scripts.push_back(name);
}

}  // namespace sirvane
