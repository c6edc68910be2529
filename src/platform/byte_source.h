// Bytes read by offset, from an open show file or from memory, so loaders can stream.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

namespace sirvane {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t Size() const = 0;
  // Up to into.size() bytes from `offset`; the count read (less only at the end).
  virtual size_t ReadAt(uint64_t offset, std::span<uint8_t> into) = 0;
};

class MemoryBytes final : public ByteSource {
 public:
  explicit MemoryBytes(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  uint64_t Size() const override { return bytes_.size(); }
  size_t ReadAt(uint64_t offset, std::span<uint8_t> into) override {
    if (offset >= bytes_.size()) return 0;
    const size_t count = std::min<uint64_t>(into.size(), bytes_.size() - offset);
    std::memcpy(into.data(), bytes_.data() + offset, count);
    return count;
  }

 private:
  std::span<const uint8_t> bytes_;
};

}  // namespace sirvane
