// Standard error as the show program writes it, with a loop's repeated warnings held back.
#pragma once

#include <cstddef>
#include <map>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace sirvane {

// Passes every line on to `target` as it is completed. A line of our own ("sirvane: ...")
// is written at most kShownRepeats times with the same words (numbers in it may differ);
// Finish then says once how many more there were. The show's own lines all pass, but for
// those written through ShowMessage.
class WarningLimiter : public std::streambuf {
 public:
  static constexpr size_t kShownRepeats = 10;

  explicit WarningLimiter(std::ostream& target, bool placeShowMessages = true)
      : target_(target), placeShowMessages_(placeShowMessages) {}
  // A message of the show's own about the line at `where` ("FILE:LINE"): the first time at
  // that line, the message word for word, then "sirvane: WHERE: LINE"; later ones there are
  // counted for Finish. With no place (or placing turned off) the message alone, every time.
  void ShowMessage(std::string_view message, std::string_view where, std::string_view lineText);
  // The unfinished line, then one line per held-back kind of warning and per line whose
  // show messages repeated.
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

  struct ShowRepeats {
    std::string where, message;
    size_t count = 0;
  };

  void EndLine();
  void Put(std::string_view text);

  std::ostream& target_;
  bool placeShowMessages_;
  std::string line_;
  std::map<std::string, Repeats> repeats_;                      // by the words of the warning
  std::vector<ShowRepeats> showRepeats_;                        // in the order first seen
  std::map<std::string, size_t, std::less<>> showRepeatIndex_;  // by line, text and message
};

// The stream the show program writes its standard error to.
class LimitedErrorStream : public std::ostream {
 public:
  explicit LimitedErrorStream(std::ostream& target, bool placeShowMessages = true)
      : std::ostream(&limiter_), limiter_(target, placeShowMessages) {}
  void Finish() { limiter_.Finish(); }
  void ShowMessage(std::string_view message, std::string_view where, std::string_view lineText) {
    limiter_.ShowMessage(message, where, lineText);
  }

 private:
  WarningLimiter limiter_;
};

}  // namespace sirvane
