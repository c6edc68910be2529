/*
 * Builds tab-separated, newline-ended records as strings, escaping free text first so that a tab
 * or line break in it cannot split a field or a record.
 */
#include "capture/capture_lines.h"

#include <cstdio>

#include "capture/show_seconds.h"

namespace sirvane {

std::string EscapeTranscriptText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      // Doubled so that a backslash followed by n in the text stays distinct from an escaped line
      // break.
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out;
}

std::string TranscriptLine(ShowTime now, std::string_view commandWord, std::string_view text) {
  return FormatShowSeconds(now) + '\t' + EscapeTranscriptText(commandWord) + '\t' + EscapeTranscriptText(text) + '\n';
}

std::string TraceLine(ShowTime now, std::string_view source, int line, std::string_view text) {
  return FormatShowSeconds(now) + '\t' + EscapeTranscriptText(source) + '\t' + (line > 0 ? std::to_string(line) : "") +
         '\t' + EscapeTranscriptText(text) + '\n';
}

std::string FmLogLine(ShowTime now, int bank, uint8_t reg, uint8_t value) {
  // With a one-digit bank the fields take 9 characters and the null; a bank of up to 7 characters
  // still fits.
  char fields[16];
  std::snprintf(fields, sizeof fields, "\t%d\t%02X\t%02X\n", bank, reg, value);
  return FormatShowSeconds(now) + fields;
}

}  // namespace sirvane
