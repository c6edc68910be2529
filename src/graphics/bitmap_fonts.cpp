/*
 * Keeps one font of 24x24 one-bit glyphs in FontArea and paints runs of its glyphs straight into
 * the video segment. LoadfontCommand replaces the area and PutfontCommand draws from it later, in
 * FontColour, so the two meet only in the drawing cells. When a font file does not open, the area
 * is left alone and the earlier font stays in use.
 */
#include "graphics/bitmap_fonts.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "graphics/drawing_state.h"
#include "graphics/graphics_context.h"
#include "language/arguments.h"

namespace sirvane {

namespace {

constexpr int32_t kFontHeaderBytes = 80;
constexpr int32_t kGlyphBytes = 72;  // 24 rows of 3 bytes
constexpr int kGlyphSide = 24;
constexpr int32_t kGlyphPitch = 26;
constexpr int32_t kPlaceBias = 9216;

// Byte i of glyph g; a byte outside the loaded data reads as 0, so such glyphs are blank.
uint8_t GlyphByte(const std::vector<uint8_t>& area, int32_t glyph, int32_t i) {
  if (glyph < 0) return 0;
  // The 10000 bytes kept hold 137 whole glyphs, 0 to 136. Glyph 137 starts at 80 + 72 * 137 =
  // 9944, so just its first 56 bytes can be present and its last rows come out blank.
  const int64_t at = kFontHeaderBytes + static_cast<int64_t>(kGlyphBytes) * glyph + i;
  return at < static_cast<int64_t>(area.size()) ? area[static_cast<size_t>(at)] : 0;
}

void DrawFontGlyph(GraphicsContext& rt, int32_t glyph, uint16_t topLeft) {
  auto& segment = rt.machine.Video().segment;
  const auto& area = rt.drawing.FontArea;
  const uint8_t ink = static_cast<uint8_t>(rt.drawing.FontColour);
  for (int row = 0; row < kGlyphSide; ++row) {
    const uint16_t rowStart = static_cast<uint16_t>(topLeft + kScreenPitch * row);
    for (int column = 0; column < kGlyphSide; ++column) {
      // Column 10 is in byte 1 of the row, under the mask 0x80 >> 2 = 0x20.
      const uint8_t bits = GlyphByte(area, glyph, row * 3 + column / 8);
      const bool set = (bits & (0x80 >> (column % 8))) != 0;
      segment[static_cast<uint16_t>(rowStart + column)] = set ? ink : 0;
    }
  }
  rt.machine.SpendOnVideoBytes(kGlyphSide * kGlyphSide);
}

}  // namespace

void StoreFont(GraphicsContext& rt, std::span<const uint8_t> file) {
  const auto kept = file.first(std::min(file.size(), kFontAreaBytes));
  rt.drawing.FontArea.assign(kept.begin(), kept.end());
}

void PutFont(GraphicsContext& rt, int16_t place, int16_t first, int16_t count) {
  for (int16_t j = 0; j < count; ++j) {
    // The cast wraps modulo 65536, which lets a signed place reach the lower rows: place -1 gives
    // -9217, offset 56319, which is row 175, column 319.
    const uint16_t topLeft = static_cast<uint16_t>(place - kPlaceBias + kGlyphPitch * j);
    DrawFontGlyph(rt, static_cast<int16_t>(first + j), topLeft);
  }
}

std::string FontSizeProblem(uint64_t size) {
  if (size <= kFontAreaBytes) return "";
  return "has " + std::to_string(size) + " bytes; only the first " + std::to_string(kFontAreaBytes) + " are kept";
}

void LoadfontCommand(GraphicsContext& rt) {
  rt.script.LineHandled = 1;
  ReadText(rt, rt.args.ArgumentWord);
  rt.drawing.VideoMemory = 0;
  const std::string& name = rt.args.ArgumentWord;
  const std::unique_ptr<ShowFileReader> file = rt.machine.OpenFile("font", name);
  if (!file) {
    rt.machine.StandardOutput() << "Error opening " << name << ". \n";
    return;
  }
  if (const std::string problem = FontSizeProblem(file->Size()); !problem.empty()) {
    rt.machine.WarnAboutFile(FileFailure::Doubt, "font", name, problem);
  }
  StoreFont(rt, file->ReadFirst(kFontAreaBytes));
}

void PutfontCommand(GraphicsContext& rt) {
  rt.script.LineHandled = 1;
  const int16_t place = ReadIntegerArgument(rt);
  const int16_t first = ReadIntegerArgument(rt);
  // The count is not returned here; it is taken from IntegerResult below.
  ReadInteger(rt);
  rt.drawing.VideoMemory = 0;
  PutFont(rt, place, first, rt.args.IntegerResult);
}

}  // namespace sirvane
