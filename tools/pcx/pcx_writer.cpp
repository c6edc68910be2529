#include "pcx/pcx_writer.h"

#include <algorithm>
#include <cstddef>

#include "common/little_endian.h"

namespace sirvane::tools {

namespace {

constexpr size_t kHeaderSize = 128;
constexpr uint8_t kRunFlag = 0xC0;
constexpr int kMaxRun = 63;
constexpr uint8_t kPaletteMark = 12;
constexpr uint16_t kDotsPerInch = 300;

void WriteHeader(const IndexedPicture& picture, uint16_t bytesPerLine, std::vector<uint8_t>& out) {
  out.assign(kHeaderSize, 0);
  out[0] = 10;  // maker mark
  out[1] = 5;   // version with a 256-colour palette
  out[2] = 1;   // run-length encoding
  out[3] = 8;   // bits per pixel
  // Window 4-11: xmin, ymin 0; xmax, ymax inclusive.
  PutWord(out, 8, static_cast<uint16_t>(picture.width - 1));
  PutWord(out, 10, static_cast<uint16_t>(picture.height - 1));
  PutWord(out, 12, kDotsPerInch);
  PutWord(out, 14, kDotsPerInch);
  // 16-63: the 16-colour palette, unused with 8 bits; 64: reserved.
  out[65] = 1;  // planes
  PutWord(out, 66, bytesPerLine);
  PutWord(out, 68, 1);  // palette of colours, not greys
}

void EncodeLine(const uint8_t* line, size_t length, std::vector<uint8_t>& out) {
  for (size_t i = 0; i < length;) {
    const uint8_t value = line[i];
    size_t run = 1;
    while (i + run < length && run < kMaxRun && line[i + run] == value) ++run;
    // A single pixel goes as itself unless it has both top bits set, which would mark a run.
    if (run > 1 || value >= kRunFlag) out.push_back(static_cast<uint8_t>(kRunFlag | run));
    out.push_back(value);
    i += run;
  }
}

}  // namespace

std::vector<uint8_t> WritePcx(const IndexedPicture& picture) {
  const auto bytesPerLine = static_cast<uint16_t>(picture.width + (picture.width & 1));
  std::vector<uint8_t> out;
  WriteHeader(picture, bytesPerLine, out);
  std::vector<uint8_t> line(bytesPerLine, 0);
  for (int y = 0; y < picture.height; ++y) {
    std::copy_n(picture.pixels.begin() + static_cast<long>(y) * picture.width, picture.width, line.begin());
    EncodeLine(line.data(), line.size(), out);
  }
  out.push_back(kPaletteMark);
  for (Rgb rgb : picture.palette) {
    out.push_back(static_cast<uint8_t>(rgb >> 16));
    out.push_back(static_cast<uint8_t>(rgb >> 8));
    out.push_back(static_cast<uint8_t>(rgb));
  }
  return out;
}

}  // namespace sirvane::tools
