// One row of the command table: a word, what it does, its number, what it reads from its line and
// what the show check follows of it. The families pair each row with its body (language/row_body.h).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace sirvane {

// What one argument of a command is, and the reader that takes it from the line.
enum class ArgumentKind : uint8_t {
  Text,           // ReadText: a quoted text, or the value of a variable such as A$ or B%
  Colour,         // ReadText, then ColourNumber: a colour name (or a variable holding one)
  Label,          // ReadText: the name of a "frame" line
  FileName,       // ReadText: a file of the show's folder; Argument::extension is appended
  MenuEntry,      // ReadText: a script name of "selectf"; NAME.eb must exist, NAME.qap runs
  KeyName,        // ReadText: a key name of "onkey", or "clear"
  DialogName,     // ReadText: a dialog name; "selectf" draws the YESNO dialog and ignores others
  DialogOrLabel,  // ReadText: "select": a dialog name, else the label to go to
  Expression,     // EvaluateExpression: one numeric expression, into IntegerResult
  Point,          // ReadFirstPoint or ReadSecondPoint: two expressions, each with its separators
  Integer,        // ReadInteger: a plain decimal integer
  IntegerPair,    // ReadInteger, SkipSeparators, ReadInteger: two plain integers
  Fill,           // ReadInteger: a fill number, 0 to 23
  Real,           // ReadReal: a decimal real number
  ShapeName,      // ReadWord: a quoted shape name, or a bare prefix ("<n>x", "<n>r") and the name
                  // as a text after it
  Variable,       // ReadWord: a variable name, a letter and a suffix ("A$", "b%")
  NumberWord,     // ReadWord: a number written as a word, converted as a real
  SetKey,         // SkipBlanks, ReadFirstWord: a key of "set"; its SetKeyRow says what follows
};

// What the command does with an argument, beyond its kind, that the show check follows.
enum class ArgumentRole : uint8_t {
  None,
  Ignored,          // Text: read and not used
  LabelDefinition,  // Label: the label the line defines (no line needs to name it)
  TimePoint,        // Integer: a point of the script timer waited for, after the previous one
  Tempo,            // Expression: the tempo the time points are counted in from here on
  SongTempo,        // Expression: the clock-rate low byte of the songs started from here on
  Script,           // FileName: a script that runs next
  Picture,          // FileName: a PCX picture
  Song,             // FileName: a CMF song, the one that plays from here on
  StartedSong,      // FileName: a CMF song that starts at once; the time points count from it
  CuedSong,         // FileName: a CMF song that takes over a running one; the time points run on
  Answer,           // Label: the target of one answer of a dialog, or of a bound key
  Font,             // FileName: a bitmap font
  PictureMode,      // Integer: how "loadpcx" loads; only 9 loads the picture
  TextFile,         // FileName: the text file opened for "readfile"; the show stops if it is not there
  FileLine,         // Variable: receives the next line of the open text file
};

// Whether the reader of an argument of this kind is ReadText: a quoted text or a variable.
constexpr bool ReadsText(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::Text:
    case ArgumentKind::Colour:
    case ArgumentKind::Label:
    case ArgumentKind::FileName:
    case ArgumentKind::MenuEntry:
    case ArgumentKind::KeyName:
    case ArgumentKind::DialogName:
    case ArgumentKind::DialogOrLabel: return true;
    default: return false;
  }
}

struct Argument {
  ArgumentKind kind = ArgumentKind::Text;
  std::string_view name;            // what the argument means, as a manual names it
  bool separatorsAfter = false;     // SkipSeparators follows the reader (the point readers skip their own)
  std::string_view extension = {};  // FileName: what the command appends to the name read
  uint16_t limit = 0;               // Text: the most characters its storage keeps (0: no limit)
  uint8_t repeat = 1;               // the reader runs this many times in a row
  ArgumentRole role = ArgumentRole::None;

  constexpr Argument Separated() const {
    Argument a = *this;
    a.separatorsAfter = true;
    return a;
  }
  constexpr Argument Repeated(uint8_t times) const {
    Argument a = *this;
    a.repeat = times;
    return a;
  }
  constexpr Argument As(ArgumentRole r) const {
    Argument a = *this;
    a.role = r;
    return a;
  }
};

// Shorthands for the rows.
namespace arg {
constexpr Argument Of(ArgumentKind kind, std::string_view name) { return Argument{kind, name}; }
constexpr Argument Text(std::string_view name, uint16_t limit = 0) {
  return Argument{ArgumentKind::Text, name, false, {}, limit};
}
constexpr Argument Colour(std::string_view name = "colour") { return Of(ArgumentKind::Colour, name); }
constexpr Argument Label(std::string_view name = "label") { return Of(ArgumentKind::Label, name); }
constexpr Argument File(std::string_view name, std::string_view extension = {}) {
  return Argument{ArgumentKind::FileName, name, false, extension};
}
constexpr Argument Expression(std::string_view name) { return Of(ArgumentKind::Expression, name); }
constexpr Argument Point(std::string_view name = "x, y") { return Of(ArgumentKind::Point, name); }
constexpr Argument Integer(std::string_view name) { return Of(ArgumentKind::Integer, name); }
constexpr Argument IntegerPair(std::string_view name) { return Of(ArgumentKind::IntegerPair, name); }
constexpr Argument Fill(std::string_view name = "fill") { return Of(ArgumentKind::Fill, name); }
constexpr Argument Real(std::string_view name) { return Of(ArgumentKind::Real, name); }
constexpr Argument Variable(std::string_view name = "variable") { return Of(ArgumentKind::Variable, name); }
}  // namespace arg

// The arguments of a row, in reading order.
class ArgumentList {
 public:
  static constexpr size_t kCapacity = 10;

  constexpr ArgumentList() = default;
  constexpr ArgumentList(std::initializer_list<Argument> arguments) {
    for (const Argument& a : arguments) items_[count_++] = a;
  }
  constexpr const Argument* begin() const { return items_.data(); }
  constexpr const Argument* end() const { return items_.data() + count_; }
  constexpr size_t size() const { return count_; }
  constexpr bool empty() const { return count_ == 0; }
  constexpr const Argument& operator[](size_t i) const { return items_[i]; }

 private:
  std::array<Argument, kCapacity> items_{};
  size_t count_ = 0;
};

// Whether the line counts as taken once the row's body has run.
enum class LineMark : uint8_t {
  Handled,    // LineHandled is set (a failure may still set LineError)
  Unhandled,  // nothing runs: the line is reported as a syntax error
};

// When the main loop tests the word.
enum class Dispatch : uint8_t {
  InTable,     // found by the table lookup; its body runs as the line's command
  AfterTable,  // tested by name after the command, in table order (input, selectf, select, onkey, undo)
};

inline constexpr int16_t kNotInTable = -1;  // the number of a word tested only after the table

// What a line of the command does to the run, beyond its arguments, that the show check follows.
enum class LineEffect : uint8_t {
  None,
  Jumps,               // goes to its label; on the script's last line the script ends instead
  RestartsTimePoints,  // the time points count from this line again
  RunsMenu,            // ends the script and runs the menu script, kMenuScript
  Ends,                // the script goes no further: it ends, or another script runs
  ClosesTextFile,      // no text file is open after it
};

struct CommandRow {
  std::string_view word;
  std::string_view description;  // what the command does, for the manual: a sentence or two
  int16_t number = kNotInTable;  // the command number: the word's index in the table
  Dispatch dispatch = Dispatch::InTable;
  ArgumentList arguments;
  LineMark mark = LineMark::Handled;
  LineEffect effect = LineEffect::None;
};

// A key of "set": read after the command word; the first key that matches runs.
struct SetKeyRow {
  std::string_view word;
  std::string_view description;  // what the key sets, for the manual
  int16_t number = 0;            // the key's place in the order of comparison
  ArgumentList arguments;
};

// An assignment line: a first word of a letter and this suffix ("A$ = 'text'", "n% = 3*k%").
struct AssignmentRow {
  char suffix = '$';
  std::string_view description;  // what the line assigns, for the manual
  ArgumentList arguments;
};

}  // namespace sirvane
