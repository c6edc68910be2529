/*
 * A stream buffer that gathers output into lines and passes them to a target stream, holding back
 * warnings that repeat. Lines with the program's own prefix are counted by their words with digits
 * ignored, while show messages are counted by exact place, line text and message. Finish writes
 * the totals of both and starts the counts afresh.
 */
#include "platform/warning_limiter.h"

#include <string_view>

namespace sirvane {

namespace {

constexpr std::string_view kOwnPrefix = "sirvane: ";

// The words of a warning: every run of digits (a line number, a value) counts as one "#".
std::string WordsOf(std::string_view line) {
  std::string words;
  for (size_t i = 0; i < line.size(); ++i) {
    const bool digit = line[i] >= '0' && line[i] <= '9';
    if (!digit) {
      words += line[i];
    } else if (i == 0 || line[i - 1] < '0' || line[i - 1] > '9') {
      words += '#';
    }
  }
  return words;
}

}  // namespace

WarningLimiter::int_type WarningLimiter::overflow(int_type c) {
  // End-of-file is no character to store; any other value tells the stream that the call
  // succeeded.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  line_ += ch;
  if (ch == '\n') EndLine();
  return c;
}

std::streamsize WarningLimiter::xsputn(const char* s, std::streamsize count) {
  for (std::streamsize i = 0; i < count; ++i) overflow(traits_type::to_int_type(s[i]));
  return count;
}

int WarningLimiter::sync() {
  // An unfinished line stays in line_, because it can be judged only once its newline arrives.
  target_.flush();
  return 0;
}

void WarningLimiter::EndLine() {
  const std::string_view text(line_);
  if (text.starts_with(kOwnPrefix)) {
    Repeats& seen = repeats_[WordsOf(text)];
    if (++seen.count > kShownRepeats) {
      // Keeps the first warning held back as the example for Finish, without its prefix and final
      // newline.
      if (seen.first.empty()) seen.first = text.substr(kOwnPrefix.size(), text.size() - kOwnPrefix.size() - 1);
      line_.clear();
      return;
    }
  }
  target_ << line_;
  line_.clear();
}

void WarningLimiter::Put(std::string_view text) { xsputn(text.data(), static_cast<std::streamsize>(text.size())); }

void WarningLimiter::ShowMessage(std::string_view message, std::string_view where, std::string_view lineText) {
  if (!placeShowMessages_ || where.empty()) {
    Put(message);
    Put("\n");
    return;
  }
  std::string key;
  key.append(where).append(1, '\n').append(lineText).append(1, '\n').append(message);
  // The map holds positions in showRepeats_, so Finish can report in order of first appearance.
  const auto [at, first] = showRepeatIndex_.try_emplace(std::move(key), showRepeats_.size());
  if (!first) {
    ++showRepeats_[at->second].count;
    return;
  }
  showRepeats_.push_back({std::string(where), std::string(message)});
  Put(message);
  Put("\n");
  // This line carries the prefix, so EndLine limits it like other warnings: places that differ
  // only in their numbers share one count.
  Put(kOwnPrefix);
  Put(where);
  Put(": ");
  Put(lineText);
  Put("\n");
}

void WarningLimiter::Finish() {
  // A last line without a newline is written as it is, uncounted.
  if (!line_.empty()) target_ << line_ << '\n';
  line_.clear();
  for (const ShowRepeats& seen : showRepeats_) {
    // The first showing is not counted, so zero means there was no repeat.
    if (seen.count == 0) continue;
    target_ << kOwnPrefix << seen.where << ": \"" << seen.message << "\" " << seen.count
            << (seen.count == 1 ? " more time\n" : " more times\n");
  }
  showRepeats_.clear();
  showRepeatIndex_.clear();
  for (const auto& [words, seen] : repeats_) {
    if (seen.count <= kShownRepeats) continue;
    // Unlike the count above, this one includes the warnings shown, so they are subtracted.
    target_ << kOwnPrefix << (seen.count - kShownRepeats) << " more warnings like \"" << seen.first << "\"\n";
  }
  repeats_.clear();
  target_.flush();
}

}  // namespace sirvane
