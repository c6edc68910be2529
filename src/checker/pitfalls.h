// What the readers take otherwise than a show's author means, seen in the text of one line:
// plain integers written as expressions or variables, left out, after a minus sign or run into
// a comma; a digit lost after a blank inside an expression; and the run-time warnings the text
// of a line alone decides.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language/command_row.h"

namespace sirvane {

// A warning at an offset of the line's LineBuffer.
struct Pitfall {
  int32_t at = 0;
  std::string message;
};

// The pitfalls of one line, told as its arguments are read; each kind once a line.
class LinePitfalls {
 public:
  // `line`: the LineBuffer; `command`: the line's first word.
  LinePitfalls(std::string_view line, std::string_view command);

  // After a plain-integer reader (Integer, IntegerPair, Fill) that read from `start`.
  void PlainIntegers(const Argument& argument, int32_t start, std::vector<Pitfall>& out);
  // After an expression reader (Expression, Point) read line[start, end) without an error;
  // `x`, `y`: a point's values as read.
  void Expressions(const Argument& argument, int32_t start, int32_t end, int16_t x, int16_t y);
  // After the printed text of a print command of the 8 x 14 font, when it is a quoted text; a
  // character without a glyph is told by Finish, once the band of rows drawn is known.
  void PrintedText(std::string_view text, int32_t at);
  // After all arguments were read: what needs the whole line (a lost digit, the glyph band, a
  // character without a glyph where rows are drawn).
  void Finish(std::vector<Pitfall>& out);

 private:
  struct Token {
    int32_t at = 0;
    std::string_view text;
  };

  void PlainInteger(std::string_view name, const Token& token, bool lastOfArgument, std::vector<Pitfall>& out);
  Token TokenAt(int32_t at) const;  // what ReadInteger reads from `at`
  int32_t SkipSeparatorsFrom(int32_t at) const;
  int32_t SkipBlanksFrom(int32_t at) const;

  std::string_view line_;    // up to the end of the line
  bool spray_ = false;       // the command is "spray"
  bool drawsALine_ = false;  // the command is "line"
  bool leftOutTold_ = false;
  bool plainIntegerTold_ = false;
  int swallowedAt_ = -1;  // the first digit lost after a blank, where the line's message goes
  std::string swallowedMessage_;
  std::optional<Pitfall> undrawable_;  // the first printed character without a glyph
  struct Point {
    int16_t x = 0, y = 0;
  };
  std::array<Point, 2> points_{};  // the first two points read, for what "line" draws
  size_t pointCount_ = 0;
  struct GlyphRow {
    int32_t at = 0;  // where the number stands
    int16_t value = 0;
  };
  std::array<GlyphRow, 2> glyphRows_{};
  size_t glyphRowCount_ = 0;
};

// The run's warning for a variable name of a suffix after no letter A to Z ("1%"), or "".
std::string NoVariableWarning(std::string_view word);

}  // namespace sirvane
