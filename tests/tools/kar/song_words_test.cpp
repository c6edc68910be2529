// Which text of a MIDI file becomes words and title: lyric events and the text of .kar files
// are sung; track names, copyright and sequencer notes never are.
#include "kar/song_words.h"

#include <gtest/gtest.h>

#include "kar/midi_file.h"
#include "kar/tempo_map.h"

namespace sirvane::testing {
namespace {

// A meta event at delta 0.
std::string Meta(uint8_t type, const std::string& text) {
  return std::string("\0\xFF", 2) + char(type) + char(text.size()) + text;
}

std::vector<uint8_t> Midi(const std::string& events) {
  const std::string track = events + std::string("\0\x90\x3C\x64\x60\x80\x3C\0\0\xFF\x2F\0", 12);
  std::string file("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0", 21);
  file += char(track.size());
  file += track;
  return {file.begin(), file.end()};
}

struct Case {
  const char* name;
  std::string events;
  std::string title;
  std::string words;  // the syllables, joined
};

TEST(KarSongWords, OnlyLyricsAndKaraokeTextAreSung) {
  const std::vector<Case> cases = {
      {"track name only", Meta(0x03, "Piano"), "", ""},
      {"sequencer notes", Meta(0x03, "Track 1") + Meta(0x01, "Created by Sequencer 2.0") + Meta(0x02, "(c) 1999"), "",
       ""},
      {"a header split by slashes", Meta(0x01, "\\version 2.18 / title = Song / composer = Someone"), "", ""},
      {"kar text",
       Meta(0x01, "@KMIDI KARAOKE FILE") + Meta(0x01, "@TTwinkle") + Meta(0x01, "@TTraditional") + Meta(0x01, "/Twin") +
           Meta(0x01, "kle"),
       "Twinkle", "Twinkle"},
      {"lyrics with the track's name as title", Meta(0x03, "Ave verum") + Meta(0x05, "A") + Meta(0x05, "ve"),
       "Ave verum", "Ave"},
  };
  for (const Case& c : cases) {
    const tools::MidiFile song = tools::ReadMidiFile(Midi(c.events));
    std::vector<std::string> warnings;
    const tools::TempoMap tempo(song, warnings);
    const tools::SongWords words = tools::ReadSongWords(song, tempo);
    EXPECT_EQ(words.title, c.title) << c.name;
    std::string sung;
    for (const tools::Syllable& s : words.syllables) sung += s.text;
    EXPECT_EQ(sung, c.words) << c.name;
  }
}

// A line too long for the screen is broken at the blanks nearest equal halves (no word left
// alone), each piece from the time of its first syllable.
TEST(KarSongWords, ALongLineIsBrokenIntoBalancedLines) {
  std::vector<tools::Syllable> syllables;
  const char* words[] = {"The ", "quick ", "brown ", "fox ", "jumps ", "over ", "the ", "la", "zy ", "dog"};
  for (int i = 0; i < 10; ++i) syllables.push_back({static_cast<double>(i), words[i], i == 0, false});
  const struct {
    size_t width;
    std::vector<std::string> lines;
    std::vector<double> times;
  } cases[] = {
      {43, {"The quick brown fox jumps over the lazy dog"}, {0}},
      {40, {"The quick brown fox", "jumps over the lazy dog"}, {0, 4}},  // not "... the lazy" and "dog"
      {16, {"The quick brown", "fox jumps over", "the lazy dog"}, {0, 3, 6}},
  };
  for (const auto& c : cases) {
    const std::vector<tools::DisplayLine> lines = tools::LayOutLines(syllables, c.width);
    ASSERT_EQ(lines.size(), c.lines.size()) << c.width;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].text, c.lines[i]) << c.width;
      EXPECT_EQ(lines[i].time, c.times[i]) << c.width;
      ASSERT_FALSE(lines[i].parts.empty());
      EXPECT_EQ(lines[i].parts.back().end, lines[i].text.size()) << "the last syllable ends the line";
    }
  }
}

// Letters outside the font: UTF-8, else the Windows code page; typographic marks become the
// nearest the font has; every letter drawn plainer or left out is named.
TEST(KarSongWords, LettersOutsideTheFontAreDrawnNearestAndNamed) {
  const struct {
    const char* text;
    const char* drawn;
    std::set<uint32_t> undrawn;
  } cases[] = {
      {"\xC3\xB3 p\xC3\xA9", "o pe", {0xF3, 0xE9}},                   // UTF-8
      {"H\xF6lle \x96 ja\x85", "Holle - ja...", {0xF6}},              // Windows-1252
      {"\x93Hi\x94 it\x92s", "\"Hi\" it`s", {}},                      // its quotes
      {"\xE2\x80\x9CWe\xE2\x80\x99re\xE2\x80\x9D", "\"We`re\"", {}},  // UTF-8 quotes
      {"\xD0\x96\xD1\x83\xD0\xBA", "", {0x416, 0x443, 0x43A}},        // Cyrillic
  };
  for (const auto& c : cases) {
    std::set<uint32_t> undrawn;
    EXPECT_EQ(tools::PrintableText(c.text, &undrawn), c.drawn) << c.text;
    EXPECT_EQ(undrawn, c.undrawn) << c.text;
  }
  EXPECT_EQ(tools::LetterName(0x416), "U+0416 \xD0\x96");
}

}  // namespace
}  // namespace sirvane::testing
