// An open show file, read in blocks by offset.
#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/byte_source.h"
#include "platform/unique_fd.h"

namespace sirvane {

class ShowFileReader final : public ByteSource {
 public:
  // Reads the file open as `fd`; check IsOpen().
  explicit ShowFileReader(UniqueFd fd);
  bool IsOpen() const { return file_ != nullptr; }
  uint64_t Size() const override { return size_; }
  size_t ReadAt(uint64_t offset, std::span<uint8_t> into) override;
  // The first `limit` bytes of the file, or all of it when it is shorter, in one read.
  std::vector<uint8_t> ReadFirst(uint64_t limit);

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };

  std::unique_ptr<std::FILE, Closer> file_;
  uint64_t size_ = 0;
};

}  // namespace sirvane
