/*
 * Serves a file's bytes by offset through a C stream that takes over the descriptor; the size is
 * read once at opening and limits later reads.
 */
#include "platform/show_file_reader.h"

#include <sys/stat.h>

namespace sirvane {

ShowFileReader::ShowFileReader(UniqueFd fd) {
  if (fd.IsOpen()) file_.reset(fdopen(fd.Get(), "rb"));
  // The stream now closes the descriptor, so fd must let go of it.
  if (file_) fd.Release();
  struct stat status {};
  if (file_ && fstat(fileno(file_.get()), &status) == 0) size_ = static_cast<uint64_t>(status.st_size);
}

size_t ShowFileReader::ReadAt(uint64_t offset, std::span<uint8_t> into) {
  if (!file_ || offset >= size_) return 0;
  if (fseeko(file_.get(), static_cast<off_t>(offset), SEEK_SET) != 0) return 0;
  return std::fread(into.data(), 1, into.size(), file_.get());
}

std::vector<uint8_t> ShowFileReader::ReadFirst(uint64_t limit) {
  std::vector<uint8_t> bytes(static_cast<size_t>(std::min(limit, size_)));
  bytes.resize(ReadAt(0, bytes));
  return bytes;
}

}  // namespace sirvane
