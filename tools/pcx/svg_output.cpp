/*
 * Builds the SVG text row by row: each run of equal palette indices becomes one rectangle of
 * height 1, in a view box of one unit a pixel.
 */
#include "pcx/svg_output.h"

#include <cstdio>
#include <string>

namespace sirvane::tools {

namespace {

std::string HexColour(Rgb colour) {
  // Room for '#', six digits and the terminator; the mask below keeps it to six digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(colour & 0xFFFFFF));
  return text;
}

}  // namespace

std::vector<uint8_t> WriteSvg(const IndexedPicture& picture) {
  const std::string width = std::to_string(picture.width);
  const std::string height = std::to_string(picture.height);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
                    "\" viewBox=\"0 0 " + width + " " + height + "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* row = &picture.pixels[static_cast<size_t>(y) * picture.width];
    for (int x = 0; x < picture.width;) {
      // Runs compare indices, not colours: 5 5 5 2 gives widths 3 and 1, and neighbours from two
      // entries of the same colour make two rectangles.
      int end = x + 1;
      while (end < picture.width && row[end] == row[x]) ++end;
      svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
             std::to_string(end - x) + "\" height=\"1\" fill=\"" + HexColour(picture.palette[row[x]]) + "\"/>\n";
      x = end;
    }
  }
  svg += "</svg>\n";
  return {svg.begin(), svg.end()};
}

}  // namespace sirvane::tools
