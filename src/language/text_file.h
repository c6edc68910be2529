// The one text file of "openfile": read line by line, as a DOS text stream.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/unique_fd.h"

namespace sirvane {

class TextFileReader {
 public:
  // Closes the file open before, if any, and reads the one open as `fd` (a regular file the
  // machine opened); false when it cannot be read.
  bool Open(UniqueFd fd);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

  // The next line, without its LF: its first `kept` characters, the rest of the line read
  // and dropped. A CR before an LF is dropped and a Ctrl-Z byte ends the text. False when
  // the text had ended before the line (`line` is then empty).
  bool ReadLine(std::string& line, size_t kept);

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };

  int Get();  // the next character of the text, or EOF
  void SkipRestOfLine();

  std::unique_ptr<std::FILE, Closer> file_;
  bool ended_ = false;  // a Ctrl-Z was read
};

}  // namespace sirvane
