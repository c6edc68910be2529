#include "capture/lyrics_capture.h"

#include <algorithm>
#include <optional>

namespace sirvane {

namespace {

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void LyricsCapture::OnText(ShowTime now, const PlacedText& place, std::string_view text) {
  const std::string_view words = Trimmed(text);
  // The same words drawn again while they are on the screen are the same line, whose turn has
  // come: a karaoke screen shows the next line ahead and draws it again, in another colour or on
  // the row being sung, when it is sung.
  const auto again = std::find_if(shown_.begin(), shown_.end(), [&](size_t i) { return lines_[i].text == words; });
  const std::optional<size_t> same = again == shown_.end() ? std::nullopt : std::optional<size_t>(*again);
  std::erase_if(shown_, [&](size_t index) {
    if (index == same || !lines_[index].place.Overlaps(place)) return false;
    lines_[index].end = now;
    return true;
  });
  if (same) {
    lines_[*same].start = now;
    lines_[*same].place = place;
  } else if (!words.empty()) {  // blanks only wipe what they cover
    shown_.push_back(lines_.size());
    lines_.push_back({now, now, std::string(words), place});
  }
}

void LyricsCapture::OnCleared(ShowTime now) {
  for (size_t index : shown_) lines_[index].end = now;
  shown_.clear();
}

std::vector<LyricLine> LyricsCapture::Finish(ShowTime now) {
  OnCleared(now);
  std::vector<LyricLine> lines = lines_;
  std::stable_sort(lines.begin(), lines.end(),
                   [](const LyricLine& a, const LyricLine& b) { return a.start < b.start; });
  return lines;
}

}  // namespace sirvane
