// The asset tools' command line: help, and bad input refused with file:line and no output file.
#include <gtest/gtest.h>

#include <sstream>

#include "font/tool.h"
#include "kar/tool.h"
#include "pcx/tool.h"
#include "song/tool.h"
#include "tools/tool_files.h"

namespace sirvane::testing {
namespace {

// Checks the tools' help and version output, and then their refusal of bad input. BadInputs is a
// table of small faulty texts with the message each must cause. One test feeds every row to its
// tool in a new folder and checks the status, the message and that the folder is unchanged. The
// last test covers a missing input and an output path that cannot be created.
constexpr const char* kPiano = "instrument piano 01 11 4F 00 F1 D2 53 74 00 00 06\n";

// Builds `count` equal lines, by default clear rows of the 24 pixels a glyph needs. Passing
// another row or count produces the faulty glyphs in the table.
std::string Rows(int count, const std::string& row = std::string(24, '.')) {
  std::string text;
  for (int i = 0; i < count; ++i) text += row + "\n";
  return text;
}

TEST(ToolCommandLine, HelpExplainsTheInputFormatAndVersionNamesTheTool) {
  struct Case {
    ToolEntry tool;
    const char* text;
    const char* name;
  };
  // Each text is a fragment particular to that tool's input or output, so help printed by the
  // wrong tool would fail.
  for (const Case& c : {Case{tools::RunSongTool, "ticks-per-quarter 48", "sirvane-song"},
                        Case{tools::RunPcxTool, "art 4 6", "sirvane-pcx"},
                        Case{tools::RunFontTool, "glyph heart at 40", "sirvane-font"},
                        Case{tools::RunKarTool, "The show folder holds main.qap", "sirvane-kar"}}) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(c.tool({"--help"}, out, err), 0);
    EXPECT_NE(out.str().find(c.text), std::string::npos) << out.str();
    // A separate stream keeps the help text out of the exact comparison of the version line.
    std::ostringstream version;
    EXPECT_EQ(c.tool({"--version"}, version, err), 0);
    EXPECT_EQ(version.str(), std::string(c.name) + " " + SIRVANE_VERSION + "\n");
  }
}

// One faulty input and the tool that must refuse it. The file name matters as well as the text,
// because its ending tells the format: the picture tool gets .pix, .ppm and .png rows.
struct BadInput {
  ToolEntry tool;
  const char* file;
  std::string text;
  std::string message;  // what follows the input's path
};

// Each row is meant to have one fault, so its message identifies a single check. Where a number
// has a range, the value is often just outside it: clock rate 18 against a minimum of 19, channel
// 16 against 15, glyph 137 against 136.
std::vector<BadInput> BadInputs() {
  const std::string song = std::string(kPiano) + "channel 0\nprogram 0\n";  // notes go on line 4
  // Has no line end, so the row that uses it adds one.
  const std::string row(24, '.');
  return {
      {tools::RunSongTool, "in.song", "", ": the notation is empty: a song needs at least one statement"},
      {tools::RunSongTool, "in.song", "; only a comment\n\n",
       ": the notation is empty: a song needs at least one statement"},
      {tools::RunSongTool, "in.song", "instrument p 01 02 03 04 05 06 07 08 09 0A\n",
       ":1: expected 'instrument <name> <11 register bytes in hexadecimal>'"},
      {tools::RunSongTool, "in.song", "instrument p 01 02 03 04 05 06 07 08 09 0A GG\n",
       ":1: register byte 10 must be a byte in two hexadecimal digits, not 'GG'"},
      {tools::RunSongTool, "in.song", "clock-rate 18\n", ":1: the clock rate must be from 19 to 65535, not 18"},
      {tools::RunSongTool, "in.song", "channel 16\n", ":1: a channel must be from 0 to 15, not 16"},
      {tools::RunSongTool, "in.song", "c4\n", ":1: 'c4' must follow a 'channel' line"},
      {tools::RunSongTool, "in.song", std::string(kPiano) + "channel 2\nc4\n",
       ":3: channel 2 plays a note before its first 'program'"},
      {tools::RunSongTool, "in.song", song + "c4 x9\n", ":4: 'x9' is not a note, a rest or a statement"},
      {tools::RunSongTool, "in.song", song + "c4/3\n", ":4: a note length must be 1, 2, 4, 8, 16, 32 or 64, not 3"},
      {tools::RunSongTool, "in.song", "ticks-per-quarter 5\n" + song + "c4/8\n",
       ":5: length 8 is not a whole number of ticks at 5 ticks per quarter"},
      {tools::RunSongTool, "in.song", song + "c4@0\n", ":4: a velocity must be from 1 to 127, not 0"},
      {tools::RunSongTool, "in.song", song + "g#9\n", ":4: 'g#9' is outside the note range c-1 to g9"},
      {tools::RunSongTool, "in.song", song + "r@5\n", ":4: a rest has no velocity"},
      {tools::RunSongTool, "in.song", song + "c4 ~/8\n", ":4: '~' holds a note, but no tied note sounds"},
      {tools::RunSongTool, "in.song", song + "r/4~\n", ":4: a rest cannot be tied"},
      {tools::RunSongTool, "in.song", song + "repeat 2\nc4\n", ":4: 'repeat' has no 'end'"},
      {tools::RunSongTool, "in.song", song + "end\n", ":4: 'end' without 'repeat'"},
      {tools::RunSongTool, "in.song", std::string(kPiano) + "channel 0\nprogram 3\n",
       ":3: program 3 has no instrument (there are 1)"},
      {tools::RunSongTool, "in.song", std::string(kPiano) + "channel 0\nprogram drums\n",
       ":3: no instrument is named 'drums'"},
      {tools::RunSongTool, "in.song", song + kPiano, ":4: 'instrument' belongs before the first 'channel'"},
      {tools::RunSongTool, "in.song", song + "shift sideways 3\n", ":4: shift goes 'up' or 'down', not 'sideways'"},
      {tools::RunSongTool, "in.song", song + "rhythm maybe\n", ":4: rhythm takes 'on' or 'off', not 'maybe'"},
      {tools::RunSongTool, "in.song", song + "repeat 20000\nc4/t1\nend\n",
       ":5: the song does not fit in the 65,536 bytes the player can read"},
      {tools::RunPcxTool, "in.pix", "", ": the picture is empty (expected 'size <width> <height>')"},
      {tools::RunPcxTool, "in.pix", "size 0 4\n", ":1: the width must be from 1 to 4096, not 0"},
      {tools::RunPcxTool, "in.pix", "size 4 4\ncolour . 0 0 0 0\nrect 0 0 5 1 .\n",
       ":3: the width must be from 1 to 4, not 5"},
      {tools::RunPcxTool, "in.pix", "size 4 2\ncolour . 0 0 0 0\nart 0 0\n..x.\nend\n", ":4: 'x' is not a colour key"},
      {tools::RunPcxTool, "in.pix", "size 4 2\ncolour . 0 0 0 0\nart 0 0\n....\n", ":3: 'art' has no 'end'"},
      {tools::RunPcxTool, "in.pix", "size 4 2\ncolour . 0 0 0 0\nart 1 0\n....\nend\n",
       ":4: the row runs past the right edge"},
      {tools::RunPcxTool, "in.pix", "size 4 2\ncolour . 0 0 0 0\nart 0 1\n.\n.\nend\n",
       ":5: the art runs below the bottom edge"},
      {tools::RunPcxTool, "in.pix", "size 4 2\ncolour . 0 0 0 0\ncolour # 0 1 1 1\n",
       ":3: palette index 0 already has another colour"},
      {tools::RunPcxTool, "in.pix", "size 4 2\ncolour . 0 0 0 0\ncolour . 1 1 1 1\n",
       ":3: key '.' is already a colour"},
      {tools::RunPcxTool, "in.pix", "size 4 2\ncircle 1 1 1\n",
       ":2: unknown statement 'circle' (colour, fill, rect or art)"},
      {tools::RunPcxTool, "in.ppm", "P3\n2 1\n255\n0 0 0\n300 0 0\n",
       ":5: pixel 1 (of 2) must be from 0 to 255, not 300"},
      {tools::RunPcxTool, "in.ppm", "P3\n2 1\n255\n0 0 0\n", ":4: the picture ends before pixel 1 (of 2)"},
      {tools::RunPcxTool, "in.ppm", "P3\n1 1\n255\n0 0 0\n7\n", ":5: more values than 1 pixels"},
      {tools::RunPcxTool, "in.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\0", 12), ": not a readable PNG: "},
      {tools::RunFontTool, "in.font", "", ": no glyphs (a glyph starts with 'glyph <name>')"},
      {tools::RunFontTool, "in.font", row + "\n",
       ":1: a row of pixels outside a glyph (a glyph starts with 'glyph <name>')"},
      {tools::RunFontTool, "in.font", "glyph\n", ":1: expected 'glyph <name>' or 'glyph <name> at <number>'"},
      {tools::RunFontTool, "in.font", "glyph A\n" + std::string(23, '.') + "\n", ":2: the row has 23 pixels, not 24"},
      {tools::RunFontTool, "in.font", "glyph A\n" + Rows(1, "..x" + std::string(21, '.')),
       ":2: 'x' in column 3 ('#' is set, '.' is clear)"},
      {tools::RunFontTool, "in.font", "glyph A\n" + Rows(12) + "glyph B\n" + Rows(24),
       ":1: glyph 'A' has 12 rows, not 24"},
      {tools::RunFontTool, "in.font", "glyph A\n" + Rows(25), ":26: glyph 'A' already has its 24 rows"},
      {tools::RunFontTool, "in.font", "glyph A at 137\n", ":1: a glyph number must be from 0 to 136, not 137"},
      {tools::RunFontTool, "in.font", "glyph A at 3\n" + Rows(24) + "glyph B at 3\n",
       ":26: glyph number 3 is already 'A' (line 1)"},
  };
}

// The message names the file and the line; an output file already there is left as it was and
// no temporary file remains.
TEST(ToolCommandLine, RefusesBadInputAndLeavesTheOutputAlone) {
  for (const BadInput& c : BadInputs()) {
    // A new folder for each row lets the listing below be exact.
    ToolFolder folder;
    const std::string input = folder.Write(c.file, c.text).string();
    // Known contents make it visible if a tool empties or replaces the output before it has
    // accepted the input.
    folder.Write("out.bin", "previous");
    const ToolResult result = folder.Run(c.tool, c.file, "out.bin");
    EXPECT_EQ(result.status, 1) << c.message;
    const std::string expected = ProgramOf(c.tool) + ": " + input + c.message;
    // Only the start is compared, because some messages go on: the one for the PNG row ends in a
    // colon with the reason after it.
    EXPECT_EQ(result.err.substr(0, expected.size()), expected) << result.err;
    EXPECT_EQ(folder.Read("out.bin"), std::vector<uint8_t>({'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'})) << c.message;
    // Two names and no more: a leftover temporary file would appear as a third.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{c.file, "out.bin"})) << c.message;
  }
}

TEST(ToolCommandLine, ReportsAMissingInputAndAnUnwritableOutput) {
  ToolFolder folder;
  const ToolResult missing = folder.Run(tools::RunFontTool, "absent.font", "out.fnt");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "sirvane-font: " + (folder.Path() / "absent.font").string() +
                             ": cannot be read: No such file or directory\n");

  // The glyph is complete, so the missing output folder is the only thing that can fail.
  folder.Write("in.font", "glyph A\n" + Rows(24));
  const ToolResult unwritable = folder.Run(tools::RunFontTool, "in.font", "no-such-folder/out.fnt");
  EXPECT_EQ(unwritable.status, 1);
  // The text after the last colon is left open; only the program, the path and the kind of failure
  // are fixed.
  EXPECT_EQ(unwritable.err.rfind(
                "sirvane-font: " + (folder.Path() / "no-such-folder/out.fnt").string() + ": cannot be written: ", 0),
            0u)
      << unwritable.err;
  // Shows that the tool neither created the missing folder nor left a partial file beside the
  // input.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"in.font"});
}

}  // namespace
}  // namespace sirvane::testing
