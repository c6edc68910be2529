/*
 * Picks a reader by the content of the input and a writer by the ending of the output name.
 * ReadPicture turns a PNG, a plain PPM or pixel art into an indexed picture, and the convert
 * function in RunPcxTool passes that to WritePng, WriteSvg or WritePcx. The command line fills the
 * options and the scale, which convert sees by reference, and its warnings go into a list that is
 * shared with RunTool.
 */
#include "pcx/tool.h"

#include <CLI/CLI.hpp>
#include <array>
#include <cctype>
#include <stdexcept>
#include <string_view>

#include "common/input_error.h"
#include "common/tool_runner.h"
#include "pcx/palette_builder.h"
#include "pcx/pcx_writer.h"
#include "pcx/pixel_art.h"
#include "pcx/png_input.h"
#include "pcx/png_output.h"
#include "pcx/ppm_input.h"
#include "pcx/quantizer.h"
#include "pcx/standard_colours.h"
#include "pcx/svg_output.h"

namespace sirvane::tools {

namespace {

// This text describes what ReadPicture and FromColours do, so a change of behaviour there needs a
// change here.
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
An indexed PNG keeps its indices and palette. Other PNG and PPM pictures with 256 colours or
fewer keep them exactly, numbered in order of first appearance; with more, a median-cut
palette of 256 is made. Pixel art keeps its indices.
--standard-colours keeps entries 0-15 as the 16 named colours of the language and fits a PNG
or PPM picture into the other 240 (with libimagequant); --dither dithers when colours merge.
A picture whose own colours take entries 0-15 is made with a warning: after "loadpcx" the
colour names show those colours.
)";

// Whether the path ends in `ending` ("png", "svg"), whatever the case of its letters.
bool EndsIn(const std::string& path, std::string_view ending) {
  // Asks for at least one character before the ending, the dot, which also keeps the index from
  // going below zero.
  if (path.size() <= ending.size() || path[path.size() - ending.size() - 1] != '.') return false;
  for (size_t i = 0; i < ending.size(); ++i) {
    // Only the path is lowered, so the ending has to be given in lower case.
    if (std::tolower(static_cast<unsigned char>(path[path.size() - ending.size() + i])) != ending[i]) return false;
  }
  return true;
}

IndexedPicture FromColours(const RgbPicture& picture, const PcxOptions& options) {
  // Either option sends the picture through libimagequant, even when it has few enough colours to
  // keep exactly; dither alone reserves no entries for the standard colours.
  if (options.standardColours || options.dither) return Quantize(picture, {options.standardColours, options.dither});
  return BuildPalette(picture);
}

// The entries 0 to 15 the picture's pixels use for colours other than the standard ones.
std::vector<int> OwnColoursInStandardEntries(const IndexedPicture& picture) {
  // An entry counts only if some pixel uses it, so an unused odd colour in entries 0-15 brings no
  // warning.
  std::array<bool, kStandardColourCount> used{};
  for (uint8_t p : picture.pixels) {
    if (p < kStandardColourCount) used[p] = true;
  }
  std::vector<int> entries;
  for (int i = 0; i < kStandardColourCount; ++i) {
    const auto e = static_cast<size_t>(i);
    if (used[e] && picture.palette[e] != StandardColours()[e]) entries.push_back(i);
  }
  return entries;
}

std::string EntryList(const std::vector<int>& entries) {
  std::string list;
  for (int e : entries) list += (list.empty() ? "" : ", ") + std::to_string(e);
  return list;
}

}  // namespace

IndexedPicture ReadPicture(const std::vector<uint8_t>& input, const PcxOptions& options) {
  if (LooksLikePng(input)) {
    // Both options rework the colours, so only without them are the stored indices and palette
    // kept; a PNG of another colour type falls through to ReadPng.
    if (!options.standardColours && !options.dither) {
      if (auto indexed = ReadIndexedPng(input)) return *indexed;
    }
    return FromColours(ReadPng(input), options);
  }
  // What is neither PNG nor P3 is taken as pixel art, so the errors for unknown input come from
  // that reader.
  const std::string_view text = AsText(input);
  if (LooksLikePlainPpm(text)) return FromColours(ReadPlainPpm(text), options);
  if (options.standardColours || options.dither) {
    throw InputError(0, "pixel art names its own palette entries; --standard-colours and --dither are for PNG and PPM");
  }
  return ReadPixelArt(text);
}

int RunPcxTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ToolInfo info{"sirvane-pcx", kInputOutputUsage,
                      "Makes a 256-colour version-5 PCX picture (or a PNG or SVG, for an output named *.png or *.svg).",
                      kFormatHelp};
  PcxOptions options;
  int scale = 1;
  std::vector<std::string> notes;
  const auto convert = [&](const std::vector<uint8_t>& input, const std::string& outputPath) {
    const IndexedPicture picture = ReadPicture(input, options);
    if (EndsIn(outputPath, "png")) return WritePng(picture, scale);
    // Checked here because the range check on the option does not know the kind of output.
    if (scale != 1) throw std::invalid_argument("--scale works only for a PNG output");
    if (EndsIn(outputPath, "svg")) return WriteSvg(picture);
    // Only a PCX brings this warning: PNG and SVG outputs have returned by now.
    if (const std::vector<int> own = OwnColoursInStandardEntries(picture); !own.empty()) {
      notes.push_back(std::string("warning: palette ") + (own.size() == 1 ? "entry " : "entries ") + EntryList(own) +
                      (own.size() == 1 ? " holds" : " hold") +
                      " the picture's own colours, which the colour names show after loadpcx "
                      "(--standard-colours keeps entries 0-15)");
    }
    return WritePcx(picture);
  };
  ToolExtras extras;
  extras.addOptions = [&](CLI::App& app) {
    app.add_flag("--standard-colours", options.standardColours,
                 "keep entries 0-15 as the 16 named colours; the picture takes the other 240");
    app.add_flag("--dither", options.dither, "dither where the picture's colours are merged");
    app.add_option("--scale", scale, "PNG output: each pixel becomes a square of N x N pixels (default 1)")
        ->type_name("N")
        ->check(CLI::Range(1, kMaxPngScale));
  };
  // The list is a local that convert appends to; it stays alive for the whole of RunTool.
  extras.notes = &notes;
  return RunTool(info, args, convert, out, err, extras);
}

}  // namespace sirvane::tools
