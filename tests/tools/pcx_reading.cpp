/*
 * Decodes 256-colour PCX bytes and writes pixels as PPM text, so tests can compare what goes into
 * a tool with what comes out. ReadPcx checks the frame of the file, then fills plane with indices,
 * which Rgb looks up in the palette on demand. A rejected file keeps accepted false and an empty
 * plane.
 */
#include "tools/pcx_reading.h"

#include <algorithm>

namespace sirvane::testing {

std::vector<uint32_t> PcxPicture::Rgb() const {
  std::vector<uint32_t> rgb;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Rows start bytesPerLine apart, not width: with 5 pixels in 6 bytes, the second row starts
      // at plane[6].
      const uint8_t index = plane[static_cast<size_t>(y) * bytesPerLine + x];
      rgb.push_back(uint32_t{palette[index * 3]} << 16 | uint32_t{palette[index * 3 + 1]} << 8 |
                    palette[index * 3 + 2]);
    }
  }
  return rgb;
}

PcxPicture ReadPcx(std::vector<uint8_t> file) {
  PcxPicture picture;
  picture.file = std::move(file);
  const auto& bytes = picture.file;
  // The size test comes first, so the byte lookups after it stay inside the file.
  if (bytes.size() < 128 + 769 || bytes[0] != 10 || bytes[1] != 5 || bytes[bytes.size() - 769] != 12) return picture;
  picture.accepted = true;
  // Both window corners count as pixels: 0 to 4 is a width of 5.
  picture.width = picture.Word(8) - picture.Word(4) + 1;
  picture.height = picture.Word(10) - picture.Word(6) + 1;
  picture.bytesPerLine = picture.Word(66);
  std::copy(bytes.end() - 768, bytes.end(), picture.palette.begin());
  size_t pos = 128;
  const size_t end = bytes.size() - 769;
  // A line is complete once it has bytesPerLine pixels; a run passing its end stays in it.
  for (int y = 0; y < picture.height && pos < end; ++y) {
    size_t done = 0;
    while (done < static_cast<size_t>(picture.bytesPerLine) && pos < end) {
      size_t count = 1;
      if (bytes[pos] >= 0xC0) count = bytes[pos++] & 0x3F;
      // A run byte with no value after it repeats 0.
      const uint8_t value = pos < end ? bytes[pos++] : 0;
      for (size_t i = 0; i < count && done < static_cast<size_t>(picture.bytesPerLine); ++i, ++done) {
        picture.plane.push_back(value);
      }
    }
  }
  picture.dataEnd = pos;
  return picture;
}

std::string PlainPpm(int width, int height, const std::vector<uint32_t>& rgb) {
  std::string text = "P3\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  for (uint32_t c : rgb) {
    text += std::to_string(c >> 16) + " " + std::to_string(c >> 8 & 0xFF) + " " + std::to_string(c & 0xFF) + "\n";
  }
  return text;
}

}  // namespace sirvane::testing
