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
  // The start of a line on the screen drawn again over it is the line being sung syllable by
  // syllable: the first such drawing is its turn, the others (up to the whole line) change nothing.
  const auto sung = std::find_if(shown_.begin(), shown_.end(), [&](size_t i) {
    const LyricLine& line = lines_[i];
    const bool part = words.size() < line.text.size() || (singing_[i] && words.size() == line.text.size());
    return !words.empty() && part && line.text.starts_with(words) && line.place.x == place.x && line.place.y == place.y;
  });
  if (sung != shown_.end()) {
    if (!turned_[*sung]) lines_[*sung].start = now;
    turned_[*sung] = true;
    singing_[*sung] = words.size() < lines_[*sung].text.size();
    return;
  }
  // The same words drawn again while they are on the screen are the same line, whose turn has
  // come: a karaoke screen shows the next line ahead and draws it again, in another colour or on
  // the row being sung, when it is sung (its own place first). A line whose turn has come is not
  // drawn again for it, so the same words drawn once more (a chorus, repeated words, shown ahead
  // while the line before is still on the screen) are a line of their own.
  const auto find = [&](bool samePlace) {
    const auto at = std::find_if(shown_.begin(), shown_.end(), [&](size_t i) {
      return lines_[i].text == words && (lines_[i].place == place) == samePlace && !turned_[i];
    });
    return at == shown_.end() ? std::nullopt : std::optional<size_t>(*at);
  };
  const std::optional<size_t> same = find(true) ? find(true) : find(false);
  std::erase_if(shown_, [&](size_t index) {
    if (index == same || !lines_[index].place.Overlaps(place)) return false;
    lines_[index].end = now;
    return true;
  });
  if (same) {
    lines_[*same].start = now;
    lines_[*same].place = place;
    turned_[*same] = true;
  } else if (!words.empty()) {  // blanks only wipe what they cover
    shown_.push_back(lines_.size());
    lines_.push_back({now, now, std::string(words), place});
    turned_.push_back(false);
    singing_.push_back(false);
    caption_.push_back(false);
  }
}

void LyricsCapture::OnCleared(ShowTime now) {
  // A caption: on the screen up to now, drawn once, while a line drawn after it came and went.
  for (size_t index : shown_) {
    caption_[index] = !turned_[index] && std::any_of(lines_.begin(), lines_.end(), [&](const LyricLine& later) {
      return later.start > lines_[index].start && later.end > later.start;
    });
    lines_[index].end = now;
  }
  shown_.clear();
}

std::vector<LyricLine> LyricsCapture::Finish(ShowTime now) {
  OnCleared(now);
  std::vector<LyricLine> lines;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (!caption_[i]) lines.push_back(lines_[i]);
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](const LyricLine& a, const LyricLine& b) { return a.start < b.start; });
  return lines;
}

}  // namespace sirvane
