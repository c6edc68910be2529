// Small .kar files for the karaoke tests: header lines, then one text event a second over a held note.
#pragma once

#include <string>
#include <vector>

namespace sirvane::testing {

// At 120 beats a minute (96 pulses a quarter): the "@" header lines with the title and the
// artist, then a text event a second from half a second in, over a note held to the end.
inline std::string KarSong(const std::vector<std::string>& texts, const std::string& title = "Rounds",
                           const std::string& artist = "Anon") {
  const auto text = [](char delta, const std::string& t) {
    return std::string(1, delta) + "\xFF\x01" + char(t.size()) + t;
  };
  std::string track = text(0, "@KMIDI KARAOKE FILE") + text(0, "@T" + title) + text(0, "@T" + artist) +
                      std::string("\0\xC0\0\0\x90\x3C\x64", 7);
  for (const std::string& t : texts) track += text('\x60', t) + std::string("\x60\xFF\x06\x01x", 5);
  track += std::string("\x60\x80\x3C\0\0\xFF\x2F\0", 8);
  std::string file("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0", 20);
  return file + char(track.size() >> 8) + char(track.size() & 0xFF) + track;
}

}  // namespace sirvane::testing
