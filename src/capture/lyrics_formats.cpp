#include "capture/lyrics_formats.h"

#include <algorithm>
#include <cstdio>

namespace sirvane {

namespace {

struct Clock {
  long hours, minutes, seconds, milliseconds;
};

Clock ClockOf(ShowTime t) {
  const long ms = static_cast<long>((t + kUnitsPerSecond / 2000) / (kUnitsPerSecond / 1000));
  return {ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000};
}

std::string Printed(const char* format, auto... values) {
  char text[64];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// [mm:ss.xx], minutes running on past an hour.
std::string LrcTime(ShowTime t) {
  const Clock c = ClockOf(t);
  return Printed("[%02ld:%02ld.%02ld]", c.hours * 60 + c.minutes, c.seconds, c.milliseconds / 10);
}

std::string SrtTime(ShowTime t) {
  const Clock c = ClockOf(t);
  return Printed("%02ld:%02ld:%02ld,%03ld", c.hours, c.minutes, c.seconds, c.milliseconds);
}

std::string AssTime(ShowTime t) {
  const Clock c = ClockOf(t);
  return Printed("%ld:%02ld:%02ld.%02ld", c.hours, c.minutes, c.seconds, c.milliseconds / 10);
}

// Square brackets start time and tag fields ("[00:12.00]", "[ar:...]") wherever a reader
// looks for them: they are written as their full-width forms, as the ASS braces are.
std::string LrcText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '[') {
      out += "\xEF\xBC\xBB";
    } else if (c == ']') {
      out += "\xEF\xBC\xBD";
    } else {
      out += c;
    }
  }
  return out;
}

std::string Lrc(const std::vector<LyricLine>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    out += LrcTime(lines[i].start) + LrcText(lines[i].text) + "\n";
    // LRC has no end times: a line ends when the next begins, or at an empty line.
    const bool gap = i + 1 == lines.size() || lines[i + 1].start > lines[i].end;
    if (gap) out += LrcTime(lines[i].end) + "\n";
  }
  return out;
}

std::string Srt(const std::vector<LyricLine>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    out += std::to_string(i + 1) + "\n" + SrtTime(lines[i].start) + " --> " + SrtTime(lines[i].end) + "\n" +
           lines[i].text + "\n\n";
  }
  return out;
}

// Braces start override codes and a backslash an escape: they are written as their full-width
// forms, which read the same and which the renderers draw as they are.
std::string AssText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '{') {
      out += "\xEF\xBD\x9B";
    } else if (c == '}') {
      out += "\xEF\xBD\x9D";
    } else if (c == '\\') {
      out += "\xEF\xBC\xBC";
    } else {
      out += c;
    }
  }
  return out;
}

std::string Ass(const std::vector<LyricLine>& lines) {
  std::string out =
      "[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 200\n\n"
      "[V4+ Styles]\n"
      "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
      "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, "
      "MarginR, MarginV, Encoding\n"
      "Style: Default,Monospace,14,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,1,0,7,0,0,0,1\n\n"
      "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";
  for (const LyricLine& line : lines) {
    out += "Dialogue: 0," + AssTime(line.start) + "," + AssTime(line.end) + ",Default,,0,0,0,,{\\pos(" +
           std::to_string(line.place.x) + "," + std::to_string(line.place.y) + ")}" + AssText(line.text) + "\n";
  }
  return out;
}

}  // namespace

std::optional<LyricsFormat> LyricsFormatOf(std::string_view fileName) {
  const size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string extension(fileName.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (extension == "lrc") return LyricsFormat::kLrc;
  if (extension == "srt") return LyricsFormat::kSrt;
  if (extension == "ass") return LyricsFormat::kAss;
  return std::nullopt;
}

std::string FormatLyrics(const std::vector<LyricLine>& lines, LyricsFormat format) {
  switch (format) {
    case LyricsFormat::kLrc: return Lrc(lines);
    case LyricsFormat::kSrt: return Srt(lines);
    case LyricsFormat::kAss: return Ass(lines);
  }
  return {};
}

}  // namespace sirvane
