// A capture written one line at a time (transcript, FM log, trace, lyrics): each line reaches
// the file as it comes, so `tail -f` follows it and a run killed outright loses no line
// before the kill. "-" is standard output. A failure is reported once through RunOutputs and
// the lines after it are dropped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string_view>

#include "capture/run_outputs.h"

namespace sirvane {

class LineOutput {
 public:
  LineOutput() = default;
  ~LineOutput();
  LineOutput(const LineOutput&) = delete;
  LineOutput& operator=(const LineOutput&) = delete;

  // Creates `path` (nothing when it is empty) or takes `sink` instead (a test's stream).
  void Open(RunOutputs& outputs, std::string option, std::string what, const std::filesystem::path& path,
            std::ostream* sink = nullptr);
  bool IsOpen() const { return fd_ >= 0 || sink_ != nullptr; }
  void Write(std::string_view line);
  void Close();  // a failure to close is reported like one to write

 private:
  void Fail(int error);

  RunOutputs* outputs_ = nullptr;
  OutputId id_ = 0;
  int fd_ = -1;
  bool ownsFd_ = false;
  std::filesystem::path path_;  // of the file fd_ writes
  uint64_t wholeLines_ = 0;     // bytes of the file's whole lines
  std::ostream* sink_ = nullptr;
};

}  // namespace sirvane
