// Fetching script lines and scanning labels on a script placed straight into ScriptBuffer.
#include <gtest/gtest.h>

#include "interpreter/runtime.h"
#include "language/labels.h"
#include "language/line_fetch.h"

namespace sirvane {
namespace {

// Runs line fetching, the label scan and jumps on a script held in memory. Load puts the text in
// ScriptBuffer and rewinds position, line number and end flag, which FetchLine then moves forward
// line by line. ScanLabels must come before FindLabel or JumpToLabel, since it fills the table
// they search.
class ScriptLinesTest : public ::testing::Test {
 protected:
  void Load(const std::string& text) {
    rt.script.ScriptMode = 1;
    rt.script.ScriptBuffer = text;
    rt.script.ScriptPosition = 0;
    rt.script.LineNumber = 0;
    rt.script.EndRequested = 0;
  }
  Machine machine;
  Runtime rt{machine};
};

TEST_F(ScriptLinesTest, LinesLoseLeadingSpacesOnlyAndEndAtLfOrZero) {
  // The length, 31, is given because the text holds a zero byte, where a plain C string would end.
  // What follows that byte up to the LF is dropped, so "junk" never shows up as a line. The last
  // line has no LF, and fetching it sets EndRequested.
  Load(std::string("  box 1\n\tcls\n\n   \nsay\0junk\nlast", 31));
  const struct {
    const char* line;
    const char* word;
    uint8_t endRequested;
  } lines[] = {
      {"box 1", "box", 0}, {"\tcls", "undo", 0}, {"", "undo", 0},
      {"", "undo", 0},     {"say", "say", 0},    {"last", "last", 1},
  };
  int16_t number = 0;
  for (const auto& expected : lines) {
    FetchLine(rt, rt.script.CommandWord);
    EXPECT_EQ(rt.script.LineBuffer, expected.line);
    EXPECT_EQ(rt.script.CommandWord, expected.word);
    EXPECT_EQ(rt.script.LineNumber, ++number);
    EXPECT_EQ(rt.script.EndRequested, expected.endRequested) << expected.line;
    EXPECT_EQ(rt.args.ArgumentCursor, expected.word == std::string("undo") ? 0 : std::string(expected.word).size());
  }
}

TEST_F(ScriptLinesTest, ScanFindsEveryLabelWholeAndRewinds) {
  const std::string longName(300, 'x');
  std::string text;
  // Labels 0 to 59; the two long names follow as 60 and 61. The second stands after an "end" line,
  // so the scan must not stop there.
  for (int i = 0; i < 60; ++i) text += "frame 'L" + std::to_string(i) + "'\nbox\n";
  text += "FRAME '" + longName + "'\nend\nframe '" + longName + "y'\n";
  Load(text);
  rt.script.CommandWord = "run";
  ScanLabels(rt);
  ASSERT_EQ(rt.script.Labels.size(), 62u);
  EXPECT_EQ(rt.script.ScriptPosition, 0);
  EXPECT_EQ(rt.script.LineNumber, 0);
  EXPECT_EQ(rt.script.EndRequested, 0);
  EXPECT_EQ(rt.script.CommandWord, "run");  // the line that asked for the scan keeps its word
  EXPECT_EQ(FindLabel(rt, "l59"), 59);
  // The stored position is the start of the line after the frame line, found here as the first
  // "box" behind 'L59'.
  EXPECT_EQ(rt.script.Labels[59].position, static_cast<int32_t>(text.find("box", text.find("'L59'"))));
  EXPECT_EQ(FindLabel(rt, longName), 60);
  EXPECT_EQ(FindLabel(rt, longName + "Y"), 61);
  EXPECT_EQ(FindLabel(rt, longName.substr(0, 29)), 62);  // not a label: the count
}

TEST_F(ScriptLinesTest, JumpGoesToTheLineAfterTheFrame) {
  Load("frame 'A'\nbox\nframe 'b'\ncls\n");
  ScanLabels(rt);
  JumpToLabel(rt, "B");
  FetchLine(rt, rt.script.CommandWord);
  EXPECT_EQ(rt.script.CommandWord, "cls");
}

}  // namespace
}  // namespace sirvane
