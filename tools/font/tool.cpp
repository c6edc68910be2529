/*
 * Sets up the command-line tool that makes a font file from glyph art or, with --ttf, from a
 * TrueType or OpenType font. RunFontTool hands RunTool a conversion function and a hook that adds
 * the options. The two share local state: the hook ties the options to variables that the
 * conversion reads, and the conversion leaves its remarks in `notes`.
 */
#include "font/tool.h"

#include <CLI/CLI.hpp>

#include "common/tool_runner.h"
#include "font/font_art.h"
#include "font/truetype_font.h"

namespace sirvane::tools {

namespace {

// The limits and defaults here are plain text, so they have to be changed by hand along with
// kMaxGlyphs, the TrueType size constants and TrueTypeOptions. Glyph 33 is 'A' because the default
// characters start at the space: 65 - 32 = 33.
constexpr const char* kFormatHelp = R"(Glyph art (';' starts a comment, blank lines are ignored):
  glyph A              a glyph named A; glyphs are numbered 0, 1, 2, ... in file order
  glyph heart at 40    a glyph placed at number 40; the next one is 41 (0 to 136 fit)
  then 24 rows of 24 pixels each: '#' set, '.' clear, the top row first.
Numbers left out between glyphs are blank glyphs. "putfont" draws glyphs by number, so a title
is drawn in one line when its letters are consecutive glyphs.
With --ttf the input is a TrueType or OpenType font, drawn through FreeType --size pixels high
(4 to 48, default 20), each glyph centred in its 24x24 cell: glyph n is the n-th character of
--chars (UTF-8; default the printable ASCII characters from the space, so glyph 33 is 'A').
)";

struct TrueTypeOptions {
  bool ttf = false;
  int size = 20;
  std::string characters = kDefaultTrueTypeCharacters;
};

}  // namespace

int RunFontTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ToolInfo info{"sirvane-font", kInputOutputUsage, "Makes a 24x24 glyph font file from text art.", kFormatHelp};
  TrueTypeOptions options;
  std::vector<std::string> notes;
  // Captures by reference, so it sees the option values as they are when it is called, not as they
  // are here. Without --ttf, the size and the characters are not looked at.
  const auto convert = [&](const std::vector<uint8_t>& input, const std::string&) {
    if (!options.ttf) return ReadGlyphArt(AsText(input));
    TrueTypeGlyphs glyphs = RenderTrueType(input, options.size, options.characters);
    if (!glyphs.missing.empty())
      notes.push_back(std::to_string(glyphs.missing.size()) + " characters have no glyph in the font: left blank");
    if (glyphs.clipped > 0)
      notes.push_back(std::to_string(glyphs.clipped) + " glyphs lose pixels outside 24x24: try a smaller --size");
    // A member of a local is not moved by a plain return, so without std::move the whole file
    // would be copied.
    return std::move(glyphs.file);
  };
  ToolExtras extras;
  extras.addOptions = [&](CLI::App& app) {
    // CLI11 writes parsed values into these variables, so `options` must outlive the parsing; it
    // lives until RunTool returns.
    app.add_flag("--ttf", options.ttf, "the input is a TrueType or OpenType font");
    app.add_option("--size", options.size, "pixels high, with --ttf")
        ->check(CLI::Range(kSmallestTrueTypeSize, kLargestTrueTypeSize))
        ->capture_default_str();
    app.add_option("--chars", options.characters, "the characters of the glyphs, in order, with --ttf");
  };
  extras.notes = &notes;
  return RunTool(info, args, convert, out, err, extras);
}

}  // namespace sirvane::tools
