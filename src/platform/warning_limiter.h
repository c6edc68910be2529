// Standard error as the show program writes it, with a loop's repeated warnings held back.
#pragma once

#include <cstddef>
#include <map>
#include <ostream>
#include <streambuf>
#include <string>

namespace sirvane {

// Passes every line on to `target` as it is completed. A line of our own ("sirvane: ...")
// is written at most kShownRepeats times with the same words (numbers in it may differ);
// Finish then says once how many more there were. The show's own lines all pass.
class WarningLimiter : public std::streambuf {
 public:
  static constexpr size_t kShownRepeats = 10;

  explicit WarningLimiter(std::ostream& target) : target_(target) {}
  // The unfinished line, then one line per held-back kind of warning.
  void Finish();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize count) override;
  int sync() override;

 private:
  struct Repeats {
    size_t count = 0;
    std::string first;  // the first line held back, without the prefix
  };

  void EndLine();

  std::ostream& target_;
  std::string line_;
  std::map<std::string, Repeats> repeats_;  // by the words of the warning
};

// The stream the show program writes its standard error to.
class LimitedErrorStream : public std::ostream {
 public:
  explicit LimitedErrorStream(std::ostream& target) : std::ostream(&limiter_), limiter_(target) {}
  void Finish() { limiter_.Finish(); }

 private:
  WarningLimiter limiter_;
};

}  // namespace sirvane
