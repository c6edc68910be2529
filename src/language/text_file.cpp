/*
 * Reads a text file line by line through a stdio stream, by DOS rules. ReadLine needs an open file
 * and takes its characters from Get, which joins CR LF and stops at Ctrl-Z; the tail of an
 * overlong line is skipped in blocks that heed the same marks.
 */
#include "language/text_file.h"

#include <cstring>
#include <vector>

namespace sirvane {

namespace {

constexpr char kCtrlZ = 26;
constexpr size_t kSkipBlockBytes = 1 << 16;

}  // namespace

bool TextFileReader::Open(UniqueFd fd) {
  Close();
  if (fd.IsOpen()) file_.reset(fdopen(fd.Get(), "rb"));
  // The stream now closes the descriptor, so fd must give it up or it would be closed twice.
  if (file_) fd.Release();
  return IsOpen();
}

void TextFileReader::Close() {
  file_.reset();
  ended_ = false;
}

int TextFileReader::Get() {
  if (ended_) return EOF;
  const int c = std::getc(file_.get());
  if (c == kCtrlZ) {
    ended_ = true;
    return EOF;
  }
  if (c != '\r') return c;
  const int next = std::getc(file_.get());
  if (next == '\n') return '\n';
  if (next != EOF) std::ungetc(next, file_.get());
  return c;
}

bool TextFileReader::ReadLine(std::string& line, size_t kept) {
  line.clear();
  int c = Get();
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = Get()) {
    // Here c is one character too many: with kept 3, "abc" ends normally, while "abcd" loses its d
    // and skips on.
    if (line.size() == kept) {
      SkipRestOfLine();
      break;
    }
    line.push_back(static_cast<char>(c));
  }
  return true;
}

// Up to the LF or a Ctrl-Z, a block at a time: a CR is dropped with the rest either way.
void TextFileReader::SkipRestOfLine() {
  std::vector<char> block(kSkipBlockBytes);
  while (const size_t count = std::fread(block.data(), 1, block.size(), file_.get())) {
    const char* end = block.data() + count;
    const char* lf = static_cast<const char*>(std::memchr(block.data(), '\n', count));
    const char* ctrlZ = static_cast<const char*>(std::memchr(block.data(), kCtrlZ, lf ? lf - block.data() : count));
    const char* stop = ctrlZ ? ctrlZ : lf;
    if (stop == nullptr) continue;
    if (stop == ctrlZ) ended_ = true;
    // Goes back to just after the mark: with 10 bytes read and the mark at index 3, 6 bytes back,
    // so the next read starts at index 4.
    fseeko(file_.get(), -static_cast<off_t>(end - stop - 1), SEEK_CUR);
    return;
  }
}

}  // namespace sirvane
