// A show's words with their times, written as LRC, SubRip (.srt) or Advanced SubStation (.ass).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/placed_text.h"
#include "platform/show_time.h"

namespace sirvane {

struct LyricLine {
  ShowTime start = 0;
  ShowTime end = 0;
  std::string text;
  PlacedText place;
};

enum class LyricsFormat { kLrc, kSrt, kAss };

// The format a file name asks for by its extension (case ignored); nothing for another one.
std::optional<LyricsFormat> LyricsFormatOf(std::string_view fileName);

// The whole file; lines in the order they started.
std::string FormatLyrics(const std::vector<LyricLine>& lines, LyricsFormat format);

}  // namespace sirvane
