// Splits a text source into numbered lines of words, the common ground of the tools' text formats.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sirvane::tools {

struct WordLine {
  int number = 0;                  // 1 for the first line of the file
  std::vector<std::string> words;  // never empty
};

// Lines end in LF or CR LF; ';' starts a comment that runs to the end of the line; words are
// separated by blanks and tabs. Lines without words are left out.
std::vector<WordLine> ReadWordLines(std::string_view text);

// A whole decimal number in [low, high]; otherwise an InputError on `line` that names `what`.
long ParseNumber(std::string_view word, long low, long high, int line, std::string_view what);

// One byte written as two hexadecimal digits, optionally after "0x".
unsigned char ParseHexByte(std::string_view word, int line, std::string_view what);

}  // namespace sirvane::tools
