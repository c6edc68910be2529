/*
 * Runs the font tool for glyph art alone: RunFontTool gives RunTool the help text and a conversion
 * that takes the input bytes as text and passes them to ReadGlyphArt.
 */
#include "font_tool.h"

#include "font_art.h"
#include "tool_runner.h"

namespace sirvane::tools {

namespace {

// The 136 and the 24s are typed out here, so a change of the glyph limit or size must be repeated
// in this text.
constexpr const char* kFormatHelp = R"(Glyph art (';' starts a comment, blank lines are ignored):
  glyph A              a glyph named A; glyphs are numbered 0, 1, 2, ... in file order
  glyph heart at 40    a glyph placed at number 40; the next one is 41 (0 to 136 fit)
  then 24 rows of 24 pixels each: '#' set, '.' clear, the top row first.
Numbers left out between glyphs are blank glyphs. "putfont" draws glyphs by number, so a title
is drawn in one line when its letters are consecutive glyphs.
)";

}  // namespace

int RunFontTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ToolInfo info{"sirvane-font", kInputOutputUsage, "Makes a 24x24 glyph font file from text art.", kFormatHelp};
  const auto convert = [](const std::vector<uint8_t>& input) { return ReadGlyphArt(AsText(input)); };
  return RunTool(info, args, convert, out, err);
}

}  // namespace sirvane::tools
