#include "capture/wav_format_chunk.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace sirvane {

namespace {

// libsndfile's downgraded RF64 header: RIFF, WAVE, a JUNK chunk kept for the ds64 chunk, the
// extensible format chunk (40 bytes), fact (4 bytes), then data.
constexpr size_t kFormatAt = 44;
constexpr size_t kFactAt = 92;
constexpr size_t kDataAt = 104;
constexpr uint16_t kExtensible = 0xFFFE;
constexpr uint16_t kPcm = 1;

uint32_t Le32(const uint8_t* at) { return at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24; }
uint16_t Le16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
void PutLe32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
bool Is(const uint8_t* at, const char* id) { return std::memcmp(at, id, 4) == 0; }

bool IsExtensibleRiff(const std::array<uint8_t, kDataAt + 8>& h) {
  return Is(&h[0], "RIFF") && Is(&h[8], "WAVE") && Is(&h[12], "JUNK") && Is(&h[kFormatAt], "fmt ") &&
         Le32(&h[kFormatAt + 4]) == 40 && Le16(&h[kFormatAt + 8]) == kExtensible && Is(&h[kFactAt], "fact") &&
         Le32(&h[kFactAt + 4]) == 4 && Is(&h[kDataAt], "data");
}

}  // namespace

void UsePlainFormatChunk(int fd) {
  std::array<uint8_t, kDataAt + 8> header{};
  if (pread(fd, header.data(), header.size(), 0) != static_cast<ssize_t>(header.size())) return;
  if (!IsExtensibleRiff(header)) return;
  // The 16 bytes of the plain chunk are the first 16 of the extensible one: format tag,
  // channels, rate, bytes a second, block size, bits a sample.
  std::array<uint8_t, kDataAt - kFormatAt> plain{};
  std::memcpy(&plain[0], "fmt ", 4);
  PutLe32(&plain[4], 16);
  std::memcpy(&plain[8], &header[kFormatAt + 8], 16);
  plain[8] = static_cast<uint8_t>(kPcm);
  plain[9] = 0;
  std::memcpy(&plain[24], "JUNK", 4);
  PutLe32(&plain[28], static_cast<uint32_t>(plain.size() - 32));
  // The rest of the JUNK body stays zero.
  const ssize_t written = pwrite(fd, plain.data(), plain.size(), kFormatAt);
  (void)written;  // a failed rewrite leaves libsndfile's header, which is valid too
}

}  // namespace sirvane
