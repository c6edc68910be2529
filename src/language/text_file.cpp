#include "language/text_file.h"

namespace sirvane {

namespace {

constexpr int kCtrlZ = 26;

}  // namespace

bool TextFileReader::Open(const std::filesystem::path& path) {
  Close();
  file_.reset(std::fopen(path.c_str(), "rb"));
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

bool TextFileReader::ReadLine(std::string& line) {
  line.clear();
  int c = Get();
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = Get()) line.push_back(static_cast<char>(c));
  return true;
}

}  // namespace sirvane
