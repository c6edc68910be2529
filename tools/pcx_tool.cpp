/*
 * Converts a PNG, a plain PPM or pixel art into a PCX picture. ReadPicture chooses the reader by
 * content, sends true-colour input through BuildPalette to get indices, and takes pixel art as it
 * is. RunPcxTool hands RunTool a function that feeds the result to WritePcx.
 */
#include "pcx_tool.h"

#include <string_view>

#include "palette_builder.h"
#include "pcx_writer.h"
#include "pixel_art.h"
#include "png_input.h"
#include "ppm_input.h"
#include "tool_runner.h"

namespace sirvane::tools {

namespace {

constexpr const char* kFormatHelp = R"(Input, told apart by its content:
  PNG         any PNG; transparency is laid on black
  plain PPM   a text file starting "P3" (width, height, maximum, then r g b per pixel)
  pixel art   a text file, ';' starts a comment:
                size 32 16                  width and height (first line)
                colour . 0 0 0 0            key, palette index, red, green, blue (0-255);
                colour # 15 255 255 255     the first colour fills the picture
                fill .                      the whole picture in one colour
                rect 2 2 8 4 #              x, y, width, height, key
                art 4 6                     rows of keys from x 4, y 6 down, until "end"
                .##.
                end
PNG and PPM pictures with 256 colours or fewer keep them exactly, numbered in order of
first appearance; with more, a median-cut palette of 256 is made. Pixel art keeps its indices.
)";

}  // namespace

IndexedPicture ReadPicture(const std::vector<uint8_t>& input) {
  // The signature is tested before the bytes are treated as text, since a PNG is binary.
  if (LooksLikePng(input)) return BuildPalette(ReadPng(input));
  const std::string_view text = AsText(input);
  if (LooksLikePlainPpm(text)) return BuildPalette(ReadPlainPpm(text));
  // The fallback: input that is neither of the above is read as pixel art, so that parser reports
  // unknown files.
  return ReadPixelArt(text);
}

int RunPcxTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ToolInfo info{"sirvane-pcx", kInputOutputUsage, "Makes a 256-colour version-5 PCX picture.", kFormatHelp};
  const auto convert = [](const std::vector<uint8_t>& input) { return WritePcx(ReadPicture(input)); };
  return RunTool(info, args, convert, out, err);
}

}  // namespace sirvane::tools
