// Follows the words a show draws with the print family: a line lasts from when it is drawn (or
// drawn again, its turn come, while it is on the screen) until a text drawn over its place
// replaces it or the screen is cleared. A caption (a title, a hint of the keys) is no lyric: it
// stands, drawn once, until the screen is cleared, while later lines come and go.
#pragma once

#include <string_view>
#include <vector>

#include "capture/lyrics_formats.h"

namespace sirvane {

class LyricsCapture {
 public:
  void OnText(ShowTime now, const PlacedText& place, std::string_view text);
  void OnCleared(ShowTime now);
  // The lines in the order they began (the last time they were drawn), those still on the screen ending at `now`.
  std::vector<LyricLine> Finish(ShowTime now);

 private:
  std::vector<LyricLine> lines_;
  std::vector<bool> turned_;   // by line: drawn again, its turn come
  std::vector<bool> singing_;  // by line: sung syllable by syllable, not yet to its end
  std::vector<bool> caption_;  // by line: no lyric (see above)
  std::vector<size_t> shown_;  // the lines on the screen, by index into lines_
};

}  // namespace sirvane
