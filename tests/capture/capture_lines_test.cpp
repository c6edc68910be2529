/*
 * Checks the text lines written for a captured show: the escaping of transcript text, and the
 * tab-separated transcript and FM log lines with their times.
 */
#include "capture/capture_lines.h"

#include <gtest/gtest.h>

#include "capture/show_seconds.h"

namespace sirvane {
namespace {

TEST(CaptureLines, TranscriptEscapesBackslashAndLineBreaks) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"plain text", "plain text"},
      {"a\\b", "a\\\\b"},
      {"two\nlines", "two\\nlines"},
      {"cr\r", "cr\\r"},
      {"tab\there", "tab\\there"},
      {"\\n", "\\\\n"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeTranscriptText(c.text), c.escaped) << c.text;
}

TEST(CaptureLines, LinesCarrySecondsWithSixDecimals) {
  const ShowTime t = 12 * kUnitsPerSecond + 50 * kUnitsPerMicrosecond;
  EXPECT_EQ(TranscriptLine(t, "print", "Hi\tthere"), "12.000050\tprint\tHi\\tthere\n");
  EXPECT_EQ(TranscriptLine(0, "(keyboard)", "circle 1"), "0.000000\t(keyboard)\tcircle 1\n");
  EXPECT_EQ(FmLogLine(t, 2, 0xB0, 0x2A), "12.000050\t2\tB0\t2A\n");
  // Just over half a microsecond rounds up to one, and register and value print as two hex digits.
  EXPECT_EQ(FmLogLine(kUnitsPerMicrosecond / 2 + 1, 0, 1, 0), "0.000001\t0\t01\t00\n");
  // One unit short of the hour rounds up and carries into the whole seconds.
  EXPECT_EQ(FormatShowSeconds(3600 * kUnitsPerSecond - 1), "3600.000000");
}

}  // namespace
}  // namespace sirvane
