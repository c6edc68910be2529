/*
 * Finds places where the numbers and texts of one script line are read differently from how they
 * look, and words a warning for each. The constructor keeps the line up to its end and notes
 * whether the command is one with special handling. As arguments are read, the plain-integer
 * checks write their warnings to the caller's list at once, while the expression and printed-text
 * checks only store what they find. Finish then turns the stored findings into warnings, because
 * they can depend on points or glyph rows found elsewhere on the line, so it must come last.
 */
#include "checker/pitfalls.h"

#include <algorithm>
#include <array>

#include "checker/diagnostics.h"
#include "expression/expression_text.h"
#include "expression/lexer.h"
#include "graphics/glyph_font.h"
#include "language/arguments.h"
#include "language/keywords.h"
#include "language/number_text.h"
#include "language/variables_access.h"

namespace sirvane {

namespace {

// Both names are compared exactly with an argument's name, or with half of a pair's name. A name
// that differs leaves the row unrecorded, and Finish then skips its band check.
constexpr std::string_view kFirstRow = "first row";  // the glyph band of print1 ... print4
constexpr std::string_view kEndRow = "end row";
constexpr int16_t kLastGlyphRow = 14;

// Digits alone, after an optional sign: what ReadInteger converts whole.
bool IsPlainInteger(std::string_view token) {
  // One sign at most is dropped, so "-12" passes, while "-" alone leaves nothing and fails.
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) token.remove_prefix(1);
  return !token.empty() && std::all_of(token.begin(), token.end(), IsDigit);
}

bool IsVariableReference(std::string_view token) {
  return token.size() >= 2 && IsLetter(token[0]) && IsVariableSuffix(token[1]);
}

// The names of the two integers of a pair ("width, height").
std::pair<std::string_view, std::string_view> PairNames(std::string_view name) {
  // "width, height" has its comma at 5, giving "width" and, from position 7, "height". A name
  // without ", " serves for both numbers.
  const size_t comma = name.find(", ");
  if (comma == std::string_view::npos) return {name, name};
  return {name.substr(0, comma), name.substr(comma + 2)};
}

// What a left-out number does, where it shows.
std::string LeftOutEffect(bool spray, std::string_view name) {
  if (name.ends_with("fill")) return ", an outline only (write 1 for a solid fill)";
  // The exact name must be tested before the suffix below, which "radius" would match too.
  if (name == "radius") return ", so the circle is a single dot";
  if (name.ends_with("radius")) return ", so the ellipse is flat";
  if (spray && name == "count") return ", so nothing is sprayed";
  return "";
}

// Whether the expression text, less the blanks at its end, ends in an operand: a digit after
// those blanks then stands where an operator belongs, and the evaluator stops on it.
bool EndsInOperand(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && IsExpressionBlank(text[end - 1])) --end;
  if (end == 0) return false;
  const char c = text[end - 1];
  if (!(IsDigit(c) || IsLetter(c) || c == '.' || c == ')' || IsVariableSuffix(c))) return false;
  size_t word = end;
  while (word > 0 && IsLetter(text[word - 1])) --word;
  // A word such as an operator's name ends in a letter just as an operand does, so the whole run
  // of letters at the end is looked up. For "10 " the run is empty and the digit decides.
  return !IsOperatorWord(text.substr(word, end - word));
}

}  // namespace

LinePitfalls::LinePitfalls(std::string_view line, std::string_view command) : line_(line) {
  // With neither character present both searches give npos, and the whole line is kept; otherwise
  // the earlier one ends it.
  line_ = line_.substr(0, std::min(line_.find('\0'), line_.find('\r')));
  spray_ = EqualsIgnoringCase(command, "spray");
  drawsALine_ = EqualsIgnoringCase(command, "line");
}

int32_t LinePitfalls::SkipBlanksFrom(int32_t at) const {
  while (at < static_cast<int32_t>(line_.size()) && IsBlank(line_[static_cast<size_t>(at)])) ++at;
  return at;
}

// A '-' is skipped like a comma, which is how a second number loses its sign. A ':' is not
// skipped, so the token found there is empty.
int32_t LinePitfalls::SkipSeparatorsFrom(int32_t at) const {
  while (at < static_cast<int32_t>(line_.size())) {
    const char c = line_[static_cast<size_t>(at)];
    if (!IsBlank(c) && c != ',' && c != '=' && c != '-') break;
    ++at;
  }
  return at;
}

// The position returned is that of the token itself, after the blanks. The text is empty at the
// end of the line or directly before a ',' or ':'. Since '=' and '-' do not end a token, "10=20"
// is a single one.
LinePitfalls::Token LinePitfalls::TokenAt(int32_t at) const {
  at = SkipBlanksFrom(at);
  int32_t end = at;
  while (end < static_cast<int32_t>(line_.size())) {
    const char c = line_[static_cast<size_t>(end)];
    if (IsBlank(c) || c == ',' || c == ':') break;
    ++end;
  }
  // The start is clamped because substr throws when it lies beyond the end of the line.
  return {at, line_.substr(static_cast<size_t>(std::min<int32_t>(at, static_cast<int32_t>(line_.size()))),
                           static_cast<size_t>(end - at))};
}

void LinePitfalls::PlainIntegers(const Argument& a, int32_t start, std::vector<Pitfall>& out) {
  const Token first = TokenAt(start);
  if (a.kind != ArgumentKind::IntegerPair) {
    PlainInteger(a.name, first, true, out);
    return;
  }
  const auto [firstName, secondName] = PairNames(a.name);
  // In "10, -5" from 0, the first token ends at 2, the separators ", -" are skipped, and the
  // second token is "5" at 4, with the '-' just before it.
  const Token second = TokenAt(SkipSeparatorsFrom(first.at + static_cast<int32_t>(first.text.size())));
  PlainInteger(firstName, first, false, out);
  PlainInteger(secondName, second, true, out);
}

// Gives at most one warning for a number left out and one for a number misread, however many calls
// are made for the line; the spray size warning is outside both limits.
void LinePitfalls::PlainInteger(std::string_view name, const Token& token, bool lastOfArgument,
                                std::vector<Pitfall>& out) {
  const bool atEnd = token.at >= static_cast<int32_t>(line_.size());
  const bool plain = IsPlainInteger(token.text);
  const bool afterMinus = token.at > 0 && !atEnd && line_[static_cast<size_t>(token.at) - 1] == '-';
  const bool glyphRow = name == kFirstRow || name == kEndRow;
  // Glyph rows and spray numbers go on even when plainly written, since the row must be recorded
  // and the spray size checked by its value.
  if (plain && !afterMinus && !glyphRow && !spray_) return;  // the common case, read as written
  const int16_t value = ConvertInteger(token.text);
  // Recorded ahead of the returns below, so a row left out still counts, as 0, in Finish.
  if (glyphRow && glyphRowCount_ < glyphRows_.size()) {
    glyphRows_[glyphRowCount_++] = {token.at, atEnd ? int16_t{0} : value};
  }
  if (atEnd) {
    // Once one number is missing, those after it are missing too, so only the first is told.
    if (leftOutTold_) return;
    leftOutTold_ = true;
    out.push_back({token.at, "the " + std::string(name) + " is left out" +
                                 (lastOfArgument ? "" : " (and what follows)") + ": it reads as 0" +
                                 LeftOutEffect(spray_, name)});
    return;
  }
  if (spray_ && (name == "width" || name == "height") && value < 0) {
    out.push_back({token.at, "spray " + std::string(name) + " " + std::to_string(value) + " is negative; taken as 0 (" +
                                 std::string(token.text) + " does not fit in 16 bits)"});
  }
  if (afterMinus && !token.text.empty() && IsDigit(token.text[0]) && !plainIntegerTold_) {
    plainIntegerTold_ = true;  // the minus sign was skipped as a separator
    out.push_back({token.at - 1, "the '-' before " + std::string(token.text) + " separates numbers: the " +
                                     std::string(name) + " reads as " + std::to_string(value) + ", not as -" +
                                     std::string(token.text) + " (write it without the minus sign)"});
  }
  if (plain || plainIntegerTold_) return;
  plainIntegerTold_ = true;
  // The token is empty but the line has not ended, so it stopped at a ',' or ':', and that
  // character can be quoted.
  if (token.text.empty()) {
    out.push_back({token.at, "nothing stands before the '" + std::string(1, line_[static_cast<size_t>(token.at)]) +
                                 "': the " + std::string(name) +
                                 " reads as 0 and the numbers after it move up one place (after a quoted text, "
                                 "write a blank before the number, not a comma)"});
  } else if (IsVariableReference(token.text)) {
    out.push_back({token.at, Quoted(token.text) + " reads as 0: the " + std::string(name) +
                                 " is a plain integer, where a variable is not read (write a number)"});
  } else {
    // "10=20": an equals sign separates numbers only after a blank, comma or another separator.
    const bool joined = token.text.find('=') != std::string_view::npos;
    out.push_back({token.at, Quoted(token.text) + " is no plain integer: the " + std::string(name) + " reads as " +
                                 std::to_string(value) + ", the digits at its start" +
                                 (joined ? " (write a comma between the numbers)" : " (write digits alone)")});
  }
}

void LinePitfalls::Expressions(const Argument& a, int32_t start, int32_t end, int16_t x, int16_t y) {
  // Stored before the early return, so points after a lost digit are still counted for the message
  // in Finish.
  if (a.kind == ArgumentKind::Point && pointCount_ < points_.size()) points_[pointCount_++] = {x, y};
  if (swallowedAt_ >= 0) return;
  end = std::min(end, static_cast<int32_t>(line_.size()));
  // Looks for a digit that follows a blank and an operand. In "10 20" from 0, the '2' at 3
  // qualifies because "10 " ends in an operand: the 2 is reported lost and reading goes on from
  // "0". The search starts one past `start` because it looks at the character before.
  for (int32_t i = start + 1; i < end; ++i) {
    const auto at = static_cast<size_t>(i);
    if (!IsDigit(line_[at]) || !IsExpressionBlank(line_[at - 1])) continue;
    const std::string_view text = line_.substr(static_cast<size_t>(start), at - static_cast<size_t>(start));
    if (!EndsInOperand(text)) continue;
    size_t digits = at;
    while (digits < line_.size() && IsDigit(line_[digits])) ++digits;
    const std::string_view number = line_.substr(at, digits - at);
    std::string message =
        "a blank ends the expression before " + Quoted(number) + ", and its " + std::string(1, line_[at]) + " is lost";
    if (number.size() > 1) message += ": what follows is read from " + Quoted(number.substr(1));
    // Counts only the text before the digit: "(1 " has one parenthesis open, so a comma would be
    // the wrong advice there.
    const bool inGroup = std::count(text.begin(), text.end(), '(') > std::count(text.begin(), text.end(), ')');
    message += inGroup ? " (inside parentheses, join the numbers with an operator)"
                       : " (write a comma after every expression)";
    // From here on this position, no longer negative, marks the finding, and later calls keep the
    // first one.
    swallowedAt_ = i;
    swallowedMessage_ = std::move(message);
    return;
  }
}

void LinePitfalls::PrintedText(std::string_view text, int32_t at) {
  // The cast matters where char is signed: code 200 would otherwise arrive as -56.
  const auto unprintable =
      std::find_if(text.begin(), text.end(), [](char c) { return !HasGlyph(static_cast<uint8_t>(c)); });
  if (unprintable == text.end()) return;
  // Held back because a glyph band with no rows makes it moot. A later text with such a character
  // replaces this one; a text without any leaves it standing.
  undrawable_ = Pitfall{at, "character code " + std::to_string(static_cast<uint8_t>(*unprintable)) +
                                " has no glyph; such characters are drawn as spaces"};
}

void LinePitfalls::Finish(std::vector<Pitfall>& out) {
  if (swallowedAt_ >= 0) {
    if (drawsALine_ && pointCount_ == 2) {
      swallowedMessage_ += "; the line is drawn from (" + std::to_string(points_[0].x) + "," +
                           std::to_string(points_[0].y) + ") to (" + std::to_string(points_[1].x) + "," +
                           std::to_string(points_[1].y) + ")";
    }
    out.push_back({swallowedAt_, swallowedMessage_});
  }
  // Stays true unless both rows were recorded, so other lines report a character without a glyph.
  bool drawsRows = true;
  if (glyphRowCount_ == 2) {
    const int16_t firstRow = glyphRows_[0].value, endRow = glyphRows_[1].value;
    const auto inside = [](int16_t row) { return row >= 0 && row <= kLastGlyphRow; };
    if (!inside(firstRow) || !inside(endRow)) {
      out.push_back({glyphRows_[0].at, "glyph rows " + std::to_string(firstRow) + " to " + std::to_string(endRow) +
                                           " lie outside 0 to " + std::to_string(kLastGlyphRow) + "; clamped"});
    }
    const auto clamped = [](int16_t row) { return std::clamp<int16_t>(row, 0, kLastGlyphRow); };
    // Compared after clamping: 3 to 20 becomes 3 to 14 and draws, while 15 to 20 becomes 14 to 14
    // and, like 5 to 5, draws nothing.
    drawsRows = clamped(firstRow) < clamped(endRow);
  }
  // A band of no rows draws no glyph, so its characters need none.
  if (undrawable_ && drawsRows) out.push_back(*undrawable_);
}

// An empty result means there is nothing to warn about: either the word lacks a suffix in second
// place, or it starts with a letter from A to Z in either case.
std::string NoVariableWarning(std::string_view word) {
  if (word.size() < 2 || !IsVariableSuffix(word[1])) return "";
  const char letter = FoldAsciiUpper(word[0]);
  if (letter >= 'A' && letter <= 'Z') return "";
  return std::string(word.substr(0, 2)) + " names no variable; nothing is assigned";
}

}  // namespace sirvane
