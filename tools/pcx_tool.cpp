#include "pcx_tool.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <stdexcept>
#include <string_view>

#include "palette_builder.h"
#include "pcx_writer.h"
#include "pixel_art.h"
#include "png_input.h"
#include "png_output.h"
#include "ppm_input.h"
#include "svg_output.h"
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

// Whether the path ends in `ending` ("png", "svg"), whatever the case of its letters.
bool EndsIn(const std::string& path, std::string_view ending) {
  if (path.size() <= ending.size() || path[path.size() - ending.size() - 1] != '.') return false;
  for (size_t i = 0; i < ending.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(path[path.size() - ending.size() + i])) != ending[i]) return false;
  }
  return true;
}

IndexedPicture ReadPicture(const std::vector<uint8_t>& input) {
  if (LooksLikePng(input)) return BuildPalette(ReadPng(input));
  const std::string_view text = AsText(input);
  if (LooksLikePlainPpm(text)) return BuildPalette(ReadPlainPpm(text));
  return ReadPixelArt(text);
}

}  // namespace

int RunPcxTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ToolInfo info{"sirvane-pcx",
                      "Makes a 256-colour version-5 PCX picture (or a PNG or SVG, for an output named *.png or *.svg).",
                      kFormatHelp};
  int scale = 1;
  const auto addOptions = [&scale](CLI::App& app) {
    app.add_option("--scale", scale, "PNG output: each pixel becomes a square of N x N pixels (default 1)")
        ->type_name("N")
        ->check(CLI::Range(1, kMaxPngScale));
  };
  const auto convert = [&scale](const std::vector<uint8_t>& input, const std::string& outputPath) {
    if (EndsIn(outputPath, "png")) return WritePng(ReadPicture(input), scale);
    if (scale != 1) throw std::invalid_argument("--scale works only for a PNG output");
    if (EndsIn(outputPath, "svg")) return WriteSvg(ReadPicture(input));
    return WritePcx(ReadPicture(input));
  };
  return RunTool(info, args, convert, out, err, addOptions);
}

}  // namespace sirvane::tools
