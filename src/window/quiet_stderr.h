// Keeps libraries' own complaints off the terminal while they probe for devices.
#pragma once

namespace sirvane {

// Sends standard error to /dev/null while it lives. Audio and display back ends print
// their probing failures there, which would bury the one message that matters.
class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

}  // namespace sirvane
