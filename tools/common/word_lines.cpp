/*
 * Cuts a text into lines of words and turns single words into numbers. ReadWordLines takes off the
 * line end and the comment before SplitWords sees the line, and keeps the line number, which the
 * two parsers take as an argument for their InputErrors.
 */
#include "common/word_lines.h"

#include <charconv>

#include "common/input_error.h"

namespace sirvane::tools {

namespace {

std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    size_t end = pos;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    // Blanks at the end of a line leave an empty stretch here, which is not a word.
    if (end > pos) words.emplace_back(line.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

}  // namespace

std::vector<WordLine> ReadWordLines(std::string_view text) {
  std::vector<WordLine> lines;
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Counted before lines without words are dropped, so the numbers match the source text.
    ++number;
    // Without a final LF, `end` is the text size and this puts `start` past it, which ends the
    // loop.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = line.substr(0, line.find(';'));
    auto words = SplitWords(line);
    if (!words.empty()) lines.push_back({number, std::move(words)});
  }
  return lines;
}

long ParseNumber(std::string_view word, long low, long high, int line, std::string_view what) {
  long value = 0;
  // from_chars takes a leading '-' but neither '+' nor blanks. It stops at the first character it
  // cannot use, so "12a" is caught by comparing `end`; a value too big for long sets `ec`.
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) {
    throw InputError(line, std::string(what) + " must be a whole number, not '" + std::string(word) + "'");
  }
  if (value < low || value > high) {
    throw InputError(line, std::string(what) + " must be from " + std::to_string(low) + " to " + std::to_string(high) +
                               ", not " + std::to_string(value));
  }
  return value;
}

unsigned char ParseHexByte(std::string_view word, int line, std::string_view what) {
  std::string_view digits = word;
  if (digits.starts_with("0x") || digits.starts_with("0X")) digits.remove_prefix(2);
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  // The length test turns away "5" and "0x123", which parse without error. Two digits give at most
  // 0xFF, so the cast below loses nothing.
  if (digits.size() != 2 || ec != std::errc() || end != digits.data() + digits.size()) {
    throw InputError(line,
                     std::string(what) + " must be a byte in two hexadecimal digits, not '" + std::string(word) + "'");
  }
  return static_cast<unsigned char>(value);
}

}  // namespace sirvane::tools
