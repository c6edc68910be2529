// Real MIDI and karaoke songs made into shows and played: every note the converter keeps sounds on
// its tick, and every line of words is drawn on the time of its syllable. The expected times come
// from a walk of each file written for this test alone, sharing nothing with the converter.
// (libsmf 1.3 was tried for this walk: it cuts the first track of three of these files short at
// a long copyright event and so loses their tempo.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "common/utf8_text.h"
#include "kar/fm_arranger.h"
#include "kar/gm_bank.h"
#include "kar/karaoke_show.h"
#include "kar/song_words.h"
#include "kar/tool.h"
#include "support/fm_log.h"
#include "support/sirvane_run.h"
#include "tools/tool_files.h"

namespace sirvane::testing {
namespace {

constexpr uint16_t kClockRate = 140;  // the converter's default
constexpr double kScriptTimerUnit = 1 / 18.2;
constexpr double kWriteSeconds = 85e-6;  // one FM register write with the driver's pauses

struct Expected {
  std::vector<double> noteOns;
  std::vector<std::pair<double, std::string>> words;  // lyric or text events with letters
};

// Every event of every track as (pulse, status, bytes), read with running status.
struct RawEvent {
  uint64_t pulse;
  int status;  // 0xFF for meta events, with `type`
  int type;
  std::vector<uint8_t> data;
};

std::vector<RawEvent> ReadEvents(const std::vector<uint8_t>& f, int& division) {
  std::vector<RawEvent> events;
  division = (f[12] << 8) | f[13];
  size_t at = 14;
  while (at + 8 <= f.size()) {
    const size_t end =
        std::min(f.size(), at + 8 + ((f[at + 4] << 24) | (f[at + 5] << 16) | (f[at + 6] << 8) | f[at + 7]));
    size_t i = at + 8;
    uint64_t pulse = 0;
    int running = 0;
    const auto number = [&] {
      uint64_t n = 0;
      while (i < end) {
        const uint8_t b = f[i++];
        n = (n << 7) | (b & 0x7F);
        if (!(b & 0x80)) break;
      }
      return n;
    };
    while (i < end) {
      pulse += number();
      if (i >= end) break;
      int status = f[i] & 0x80 ? f[i++] : running;
      if (status == 0xFF) {
        const int type = f[i++];
        const uint64_t length = number();
        events.push_back({pulse, status, type, {f.begin() + i, f.begin() + std::min(end, i + length)}});
        i += length;
      } else if (status == 0xF0 || status == 0xF7) {
        i += number();
      } else {
        running = status;
        const int count = (status & 0xE0) == 0xC0 ? 1 : 2;
        events.push_back({pulse, status, 0, {f.begin() + i, f.begin() + std::min(end, i + count)}});
        i += count;
      }
    }
    at = end;
  }
  std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.pulse < b.pulse; });
  return events;
}

// The words as a show with letters of its own tells them: UTF-8, the apostrophe as U+2019.
std::string OwnLettersText(const std::string& raw) {
  std::string text;
  for (const uint32_t point : tools::CodePoints(raw)) text += tools::Utf8(point == '\'' ? 0x2019 : point);
  return text;
}

Expected WalkTheFile(const std::filesystem::path& file, bool ownLetters) {
  int division = 0;
  const std::vector<RawEvent> events = ReadEvents(ReadBytes(file), division);
  Expected expected;
  const bool hasLyrics =
      std::any_of(events.begin(), events.end(), [](auto& e) { return e.status == 0xFF && e.type == 5; });
  double seconds = 0, perPulse = 0.5 / division;
  uint64_t pulse = 0;
  for (const RawEvent& e : events) {
    seconds += (e.pulse - pulse) * perPulse;
    pulse = e.pulse;
    if (e.status == 0xFF && e.type == 0x51 && e.data.size() == 3) {
      const int microseconds = (e.data[0] << 16) | (e.data[1] << 8) | e.data[2];
      if (microseconds > 0) perPulse = microseconds * 1e-6 / division;
    }
    if ((e.status & 0xF0) == 0x90 && e.data.size() == 2 && e.data[1] > 0) expected.noteOns.push_back(seconds);
    if (e.status == 0xFF && e.type == (hasLyrics ? 5 : 1) && !e.data.empty() && e.data[0] != '@') {
      const std::string raw(e.data.begin(), e.data.end());
      expected.words.emplace_back(seconds, ownLetters ? OwnLettersText(raw) : tools::PrintableText(raw));
    }
  }
  std::sort(expected.noteOns.begin(), expected.noteOns.end());
  return expected;
}

struct Played {
  double start = -1;                                  // the song start: register 1 set to 0x20
  std::vector<double> keyOns;                         // melodic key-ons and rhythm strikes
  std::vector<double> writes;                         // every register write on bank 0
  std::vector<std::pair<double, std::string>> drawn;  // print1 and print2 lines of the transcript
};

Played ReadRun(const std::filesystem::path& fmLog, const std::filesystem::path& transcript) {
  Played played;
  const std::vector<FmWrite> writes = ReadFmLog(fmLog);
  for (const FmWrite& w : writes) {
    if (w.bank != 0) continue;
    played.writes.push_back(w.time);
    if (w.reg == 0x01 && w.value == 0x20 && played.start < 0) played.start = w.time;
  }
  played.keyOns = KeyOnTimes(writes);
  std::ifstream words(transcript);
  for (std::string line; std::getline(words, line);) {
    std::istringstream fields(line);
    double time;
    std::string command, text;
    fields >> time >> command;
    std::getline(fields >> std::ws, text);
    if (command == "print1" || command == "print2") played.drawn.emplace_back(time, text);
  }
  return played;
}

int SummaryNumber(const std::string& summary, const std::string& pattern) {
  std::smatch match;
  if (!std::regex_search(summary, match, std::regex(pattern))) return -1;
  return std::stoi(match[1]);
}

class RealSong : public ::testing::TestWithParam<const char*> {};

TEST_P(RealSong, NotesSoundOnTheirTicksAndWordsOnTheirSyllables) {
  const std::filesystem::path song = std::filesystem::path(SIRVANE_TESTDATA_DIR) / "midi" / GetParam();
  if (!std::filesystem::exists(song)) GTEST_SKIP() << "no MIDI test data";
  if (tools::DefaultBankFiles().empty() || !std::filesystem::exists(tools::DefaultBankFiles().back())) {
    GTEST_SKIP() << "no freedoom bank";
  }
  ToolFolder folder;
  std::ostringstream out, err;
  ASSERT_EQ(tools::RunKarTool({song.string(), "-o", (folder.Path() / "show").string()}, out, err), 0) << err.str();
  const std::string command = std::string(SIRVANE_EXECUTABLE) + " --headless --fm-log " +
                              (folder.Path() / "fm.log").string() + " --transcript " +
                              (folder.Path() / "words.txt").string() + " " + (folder.Path() / "show/main").string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  const RunResult check = RunSirvane({"--check", "show/main"}, folder.Path());
  EXPECT_EQ(check.status, 0) << check.err;
  EXPECT_EQ(check.out, "no errors or warnings in 1 script\n") << "the converted show checks clean";

  const Expected expected = WalkTheFile(song, std::filesystem::exists(folder.Path() / "show" / tools::kLettersFile));
  const Played played = ReadRun(folder.Path() / "fm.log", folder.Path() / "words.txt");
  ASSERT_GE(played.start, 0);
  const double tick = tools::TickSeconds(kClockRate);
  // Tick k of the song plays on interrupt k + 1 after the start.
  const auto tickOf = [&](double seconds) { return std::llround(seconds / tick) + tools::kLeadInTicks + 1; };

  // A key-on sounds on the interrupt of its note's tick, later only by the register writes the
  // handler was busy with since then (a tick that loads many instruments runs past the next
  // interrupt) and at most one more tick; never earlier, so no lateness builds up.
  std::multiset<double> wanted;
  for (double t : expected.noteOns) wanted.insert(played.start + tick * tickOf(t));
  const auto busySeconds = [&](double from, double to) {
    const auto first = std::lower_bound(played.writes.begin(), played.writes.end(), from);
    const auto last = std::upper_bound(played.writes.begin(), played.writes.end(), to);
    return static_cast<double>(last - first) * kWriteSeconds;
  };
  int unmatched = 0;
  for (double t : played.keyOns) {
    const auto due = wanted.upper_bound(t);
    if (due == wanted.begin() || t - *std::prev(due) > busySeconds(*std::prev(due), t) + tick) {
      ++unmatched;
    } else {
      wanted.erase(std::prev(due));
    }
  }
  EXPECT_EQ(unmatched, 0) << "key-ons on no note's tick";
  const std::string summary = out.str();
  const int playedNotes = SummaryNumber(summary, R"(notes\s+(\d+) played)");
  const int dropped = SummaryNumber(summary, R"((\d+) dropped)");
  EXPECT_EQ(static_cast<int>(played.keyOns.size()), playedNotes) << summary;
  EXPECT_EQ(playedNotes + dropped, static_cast<int>(expected.noteOns.size())) << summary;

  // Each line is drawn twice: first as the next line, then when it is sung.
  const int lines = SummaryNumber(summary, R"(words\s+(\d+) lines)");
  int onTime = 0;
  for (const auto& [time, text] : played.drawn) {
    for (const auto& [wordTime, word] : expected.words) {
      const std::string start = word.substr(
          word.find_first_not_of(" /\\") == std::string::npos ? word.size() : word.find_first_not_of(" /\\"));
      if (start.empty() || text.compare(0, std::min(start.size(), text.size()), start.substr(0, text.size())) != 0) {
        continue;
      }
      if (std::abs(time - (played.start + tick * tickOf(wordTime))) <= kScriptTimerUnit / 2 + tick) {
        ++onTime;
        break;
      }
    }
  }
  EXPECT_GE(onTime, lines) << "lines drawn on the time of a syllable they start with";
}

INSTANTIATE_TEST_SUITE_P(TestData, RealSong,
                         ::testing::Values("twinkle.kar", "Schubert_Standchen.mid", "haendel_hallelujah.mid",
                                           "lindaamiga.mid", "mozart_aveverum.mid", "test.mid"),
                         [](const auto& info) { return std::regex_replace(info.param, std::regex("[^A-Za-z]"), ""); });

}  // namespace
}  // namespace sirvane::testing
