// A script line read as its command reads it, with the table's row and the real argument
// readers, without running it: where each argument stands and what it reads.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "language/command_row.h"

namespace sirvane {

class Machine;
struct Runtime;

struct ArgumentReading {
  const Argument* argument = nullptr;
  size_t start = 0;     // in the file's line: where the reader starts, after its blanks
  size_t end = 0;       // where it stops (before the separators after it)
  size_t index = 0;     // its place among the line's arguments
  std::string value;    // a text reader's text, the word of a word reader
  bool quoted = false;  // a text reader found a quoted text (not a variable's value)
};

struct LineReading {
  size_t wordStart = 0;  // the first word, in the file's line
  size_t wordEnd = 0;
  std::string word;
  const CommandRow* row = nullptr;  // null: no command (or an assignment line)
  const SetKeyRow* setKey = nullptr;
  const AssignmentRow* assignment = nullptr;
  std::vector<ArgumentReading> arguments;  // in reading order; a set line's key, then its own
};

// Reads lines with a run of its own that nothing else touches.
class LineReader {
 public:
  LineReader();
  ~LineReader();
  // `line` as the file holds it (leading spaces and all), read up to byte `upTo`.
  LineReading Read(std::string_view line, size_t upTo = std::string_view::npos);

 private:
  std::ostringstream messages_;  // what the evaluator says of bad expressions
  std::unique_ptr<Machine> machine_;
  std::unique_ptr<Runtime> rt_;
};

}  // namespace sirvane
