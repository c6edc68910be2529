/*
 * Paints a VideoState into a fresh RgbImage. RenderScreen sizes the buffer for the mode and then
 * hands it to the text or the graphics painter. Both write through PutColour, which checks no
 * bounds, so their loops must stay within the size RenderScreen chose.
 */
#include "capture/screen_image.h"

#include "gfx/gfx_cell_font.h"

namespace sirvane {

namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

void PutColour(RgbImage& image, int x, int y, const Rgb6& colour) {
  // Rows are packed without padding, three bytes a pixel: in an image 640 wide, x 2 of row 1
  // starts at byte 1926.
  uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
  p[0] = ComponentTo8Bit(colour.r);
  p[1] = ComponentTo8Bit(colour.g);
  p[2] = ComponentTo8Bit(colour.b);
}

void RenderGraphics(const VideoState& video, RgbImage& image) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) PutColour(image, x, y, video.palette[video.Pixel(x, y)]);
  }
}

// Each cell: character low, attribute high (foreground low nibble, background bits 4-6).
void RenderText(const VideoState& video, RgbImage& image) {
  for (int row = 0; row < VideoState::kTextRows; ++row) {
    for (int column = 0; column < VideoState::kTextColumns; ++column) {
      const uint16_t cell = video.textCells[row * VideoState::kTextColumns + column];
      const uint8_t attribute = static_cast<uint8_t>(cell >> 8);
      const Rgb6& foreground = video.palette[attribute & 15];
      // The mask drops the attribute's top bit: 0x9F gives foreground 15 on background 1.
      const Rgb6& background = video.palette[(attribute >> 4) & 7];
      const CellGlyph* glyph = CellGlyphOf(static_cast<uint8_t>(cell));
      for (int y = 0; y < kCellHeight; ++y) {
        // y / 2 shows each glyph row twice: y 6 and 7 both read row 3. A character without a glyph
        // is drawn as bare background.
        const uint8_t bits = glyph ? (*glyph)[y / 2] : 0;
        for (int x = 0; x < kCellWidth; ++x) {
          // The highest bit is the leftmost pixel.
          const bool lit = (bits >> (7 - x)) & 1;
          PutColour(image, column * kCellWidth + x, row * kCellHeight + y, lit ? foreground : background);
        }
      }
    }
  }
}

}  // namespace

RgbImage RenderScreen(const VideoState& video) {
  RgbImage image;
  const bool text = video.geometry.text;
  image.width = text ? VideoState::kTextColumns * kCellWidth : video.geometry.width;
  image.height = text ? VideoState::kTextRows * kCellHeight : video.geometry.height;
  image.rgb.assign(static_cast<size_t>(image.width) * image.height * 3, 0);
  if (text)
    RenderText(video, image);
  else
    RenderGraphics(video, image);
  return image;
}

}  // namespace sirvane
