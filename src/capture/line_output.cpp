#include "capture/line_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "platform/whole_file.h"

namespace sirvane {

LineOutput::~LineOutput() { Close(); }

void LineOutput::Open(RunOutputs& outputs, std::string option, std::string what, const std::filesystem::path& path,
                      std::ostream* sink) {
  Close();
  if (!sink && path.empty()) return;
  outputs_ = &outputs;
  id_ = outputs.Claim(std::move(option), std::move(what), path, OutputTarget::FileOrStandardOutput);
  if (sink) {
    sink_ = sink;
  } else if (outputs.IsStandardOutput(id_)) {
    fd_ = STDOUT_FILENO;
  } else {
    fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    ownsFd_ = fd_ >= 0;
    path_ = path;
    wholeLines_ = 0;
    if (fd_ < 0) outputs.Failed(id_, "create", std::strerror(errno));
  }
}

void LineOutput::Write(std::string_view line) {
  if (sink_) {
    *sink_ << line;
    if (!*sink_) {
      outputs_->Failed(id_, "write", "the stream failed");
      sink_ = nullptr;
    }
    return;
  }
  if (fd_ < 0) return;
  if (fd_ == STDOUT_FILENO) std::fflush(stdout);  // after the show's own messages written so far
  if (WriteAll(fd_, line)) {
    wholeLines_ += line.size();
  } else {
    Fail(errno);
  }
}

void LineOutput::Fail(int error) {
  // A file keeps its whole lines only: a line cut by a full disk goes (a pipe keeps what it
  // took). A file that got no whole line at all is removed rather than left empty.
  const bool cut = ownsFd_ && ftruncate(fd_, static_cast<off_t>(wholeLines_)) == 0;
  const bool removed = cut && wholeLines_ == 0 && unlink(path_.c_str()) == 0;
  outputs_->Failed(id_, "write", std::strerror(error),
                   removed ? "the file is removed; the run goes on without it"
                   : cut   ? "it keeps the lines before; the run goes on without it"
                           : "the run goes on without it");
  Close();
}

void LineOutput::Close() {
  if (ownsFd_ && close(fd_) != 0 && outputs_) outputs_->Failed(id_, "write", std::strerror(errno));
  fd_ = -1;
  ownsFd_ = false;
  sink_ = nullptr;
}

}  // namespace sirvane
