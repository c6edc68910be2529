/*
 * Points the standard error descriptor at /dev/null and puts a saved duplicate back on
 * destruction, flushing before each switch so buffered text goes where it was meant to.
 */
#include "window/quiet_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace sirvane {

QuietStandardError::QuietStandardError() : saved_(dup(STDERR_FILENO)) {
  std::cerr.flush();
  std::fflush(stderr);
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) {
    dup2(null, STDERR_FILENO);
    close(null);
  }
}

QuietStandardError::~QuietStandardError() {
  std::fflush(stderr);
  if (saved_ >= 0) {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
}

}  // namespace sirvane
