// sirvane-song: the CMF it writes, read back the way the player walks it.
#include "song/tool.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/cmf_file.h"
#include "tools/tool_files.h"

namespace sirvane::testing {
namespace {

// Eleven register bytes; tests that declare it first select it as "program 0".
constexpr const char* kPiano = "instrument piano 01 11 4F 00 F1 D2 53 74 00 00 06\n";

// Compiles one notation text in a fresh folder and reads the CMF back. A failed status is recorded
// but does not stop the test, so most callers also assert song.ended before they look at events.
CmfSong Compile(const std::string& notation) {
  ToolFolder folder;
  folder.Write("in.song", notation);
  const ToolResult result = folder.Run(tools::RunSongTool, "in.song", "out.cmf");
  EXPECT_EQ(result.status, 0) << result.err;
  return ReadCmf(folder.Read("out.cmf"));
}

// Controller 3 with value 0 on channel 0, the event the tool puts in when a delay cannot be
// written in one piece.
bool IsFiller(const CmfEvent& event) { return event.bytes == std::vector<uint8_t>{0xB0, 0x03, 0x00}; }

// Event ticks count from the start of the song, so dropping the fillers leaves the times of the
// others right, and tests can list just the events the notation asked for.
std::vector<CmfEvent> WithoutFillers(const CmfSong& song) {
  std::vector<CmfEvent> events;
  for (const auto& event : song.events) {
    if (!IsFiller(event)) events.push_back(event);
  }
  return events;
}

// The reader walks real songs to the ends their makers documented, and those songs use the same
// header layout as the tool: instruments at 40, the stream right after 16 bytes an instrument.
TEST(SongTool, ReaderWalksRealSongsToTheirEnds) {
  const std::filesystem::path folder = SIRVANE_TESTDATA_DIR "/cmf";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no CMF test data";
  struct Case {
    const char* file;
    uint32_t endTick;
    size_t noteOns;
  };
  for (const Case& c : {Case{"2.CMF", 13754, 2562}, Case{"michaeld.cmf", 21444, 3073}}) {
    const CmfSong song = ReadCmf(ReadBytes(folder / c.file));
    ASSERT_TRUE(song.ended) << c.file << ": " << song.problem;
    EXPECT_EQ(song.endTick, c.endTick) << c.file;
    size_t noteOns = 0;
    // Counts status bytes 0x90 to 0x9F on any channel. Velocity 0 is left out because it ends a
    // note.
    for (const auto& event : song.events) noteOns += (event.bytes[0] & 0xF0) == 0x90 && event.bytes[2] > 0;
    EXPECT_EQ(noteOns, c.noteOns) << c.file;
    EXPECT_EQ(song.Word(4), 0x0101) << c.file;
    EXPECT_EQ(song.Word(6), 40) << c.file;
    // Word 36 is the number of instruments, so two of them put the stream at 40 + 32 = 72.
    EXPECT_EQ(song.Word(8), 40 + 16 * song.Word(36)) << c.file;
  }
}

TEST(SongTool, WritesTheHeaderAndInstrumentRecords) {
  // The bass is declared second but used first; its record must still follow the piano's, in order
  // of declaration.
  const CmfSong song = Compile(std::string("ticks-per-quarter 24\nclock-rate 120\n") + kPiano +
                               "instrument bass 21 31 12 00 A1 B2 C3 D4 01 02 0E\n"
                               "channel 2\nprogram bass\nc3\nchannel 7\nprogram piano\nr e4\n");
  ASSERT_TRUE(song.ended) << song.problem;
  EXPECT_EQ(std::string(song.file.begin(), song.file.begin() + 4), "CTMF");
  // Word 38 is the tempo in quarters a minute: 120 ticks a second at 24 ticks a quarter are 5
  // quarters a second, or 300. Words 14 to 18 are 0, as the song has no title, composer or
  // remarks.
  const std::vector<std::pair<size_t, uint16_t>> words = {{4, 0x0101}, {6, 40}, {8, 72}, {10, 24}, {12, 120},
                                                          {14, 0},     {16, 0}, {18, 0}, {36, 2},  {38, 300}};
  for (const auto& [offset, value] : words) EXPECT_EQ(song.Word(offset), value) << "word at " << offset;
  // Bytes 20 to 35 hold a flag per channel, 1 where the song uses it.
  for (int channel = 0; channel < 16; ++channel) {
    EXPECT_EQ(song.file[20 + channel], channel == 2 || channel == 7) << "channel " << channel;
  }
  // The second record, at 40 + 16. Its 11 bytes from the notation are filled up with zeros to 16.
  const std::vector<uint8_t> bass(song.file.begin() + 56, song.file.begin() + 72);
  EXPECT_EQ(bass,
            (std::vector<uint8_t>{0x21, 0x31, 0x12, 0x00, 0xA1, 0xB2, 0xC3, 0xD4, 0x01, 0x02, 0x0E, 0, 0, 0, 0, 0}));
  EXPECT_EQ(song.file[72], 0x00) << "the delay before the first event";
}

TEST(SongTool, MergesChannelsIntoOneTimeOrderedStream) {
  const CmfSong song = Compile(std::string("rhythm on\n") + kPiano +
                               "channel 0\nprogram piano\nvelocity 90\nc4/8 r/8 d#4@70\nshift down 20\n"
                               "channel 12\nprogram 0\nrepeat 2\nn36/t12 r/t12\nend\n"
                               "channel 0\nshift up 5\n");
  ASSERT_TRUE(song.ended) << song.problem;
  // A quarter is 48 ticks here, so c4/8 ends at 24 and the rest at 48. d#4 has no length and gets
  // a quarter, not the eighth before it. The second "channel 0" block goes on at tick 96, where
  // the first stopped. Notes end as 0x9n with velocity 0, and within a tick channel 0 comes before
  // channel 12.
  const std::vector<std::pair<uint32_t, std::vector<uint8_t>>> expected = {
      {0, {0xB0, 103, 1}}, {0, {0xC0, 0}},        {0, {0x90, 60, 90}},   {0, {0xCC, 0}},      {0, {0x9C, 36, 100}},
      {12, {0x9C, 36, 0}}, {24, {0x90, 60, 0}},   {24, {0x9C, 36, 100}}, {36, {0x9C, 36, 0}}, {48, {0x90, 63, 70}},
      {96, {0x90, 63, 0}}, {96, {0xB0, 105, 20}}, {96, {0xB0, 104, 5}},
  };
  const auto events = WithoutFillers(song);
  ASSERT_EQ(events.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(events[i].tick, expected[i].first) << "event " << i;
    EXPECT_EQ(events[i].bytes, expected[i].second) << "event " << i;
  }
  EXPECT_EQ(song.endTick, 96u);
}

TEST(SongTool, HoldsTiedNotesThroughShiftsUntilTheNextNote) {
  const CmfSong song = Compile(
      std::string(kPiano) + "channel 1\nprogram 0\ng4/4~\nshift up 64\n~/8~\nshift up 0\n~/8 a4/t10~ c4/t10 e4/t5~\n");
  ASSERT_TRUE(song.ended) << song.problem;
  // The tied g4 sounds once, from 0 to 48 + 24 + 24 = 96, with both shifts sent while it is held.
  // The tie after a4 meets another pitch, so a4 ends at 106, just before c4 starts in the same
  // tick. The tie on e4 has nothing after it and ends with the song at 121.
  const std::vector<std::pair<uint32_t, std::vector<uint8_t>>> expected = {
      {0, {0xC1, 0}},       {0, {0x91, 67, 100}},   {48, {0xB1, 104, 64}}, {72, {0xB1, 104, 0}},
      {96, {0x91, 67, 0}},  {96, {0x91, 69, 100}},  {106, {0x91, 69, 0}},  {106, {0x91, 60, 100}},
      {116, {0x91, 60, 0}}, {116, {0x91, 64, 100}}, {121, {0x91, 64, 0}},
  };
  const auto events = WithoutFillers(song);
  ASSERT_EQ(events.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(events[i].tick, expected[i].first) << "event " << i;
    EXPECT_EQ(events[i].bytes, expected[i].second) << "event " << i;
  }
  EXPECT_EQ(song.endTick, 121u);
}

// Long gaps take two delay bytes, longer ones a do-nothing controller; after a controller a delay
// never starts with 0x90-0x9F, which the player would take for a note event.
TEST(SongTool, EncodesEveryGapSoThePlayerWaitsExactlyThatLong) {
  // The values sit on the edges of the delay coding. 127 is the most one byte holds and 16383 the
  // most two hold. From 2048 to 4095 the first of two bytes is 0x90 to 0x9F: 2048 is 0x90 0x00.
  // 20431 is 16383 + 4048, so the part left after a full delay falls in that range again, right
  // behind a filler.
  for (const uint32_t gap : {1u, 127u, 128u, 2047u, 2048u, 3000u, 4095u, 4096u, 16383u, 16384u, 20431u, 40000u}) {
    for (const bool afterController : {false, true}) {
      // The shift puts a controller event at tick 10, so the gap follows a controller there and a
      // note's end otherwise.
      const CmfSong song = Compile(std::string(kPiano) + "channel 3\nprogram 0\nc4/t10\n" +
                                   (afterController ? "shift up 1\n" : "") + "r/t" + std::to_string(gap) + " d4/t10\n");
      ASSERT_TRUE(song.ended) << gap << ": " << song.problem;
      const auto events = WithoutFillers(song);
      ASSERT_FALSE(events.empty());
      EXPECT_EQ(events.back().bytes, (std::vector<uint8_t>{0x93, 62, 0})) << gap;
      // The last two events are the start and end of d4, so the one before last shows how long the
      // player really waited.
      EXPECT_EQ(events[events.size() - 2].tick, 10 + gap) << gap << (afterController ? " after a controller" : "");
      EXPECT_EQ(song.endTick, 20 + gap) << gap;
    }
  }
}

// The rest comes before "program 0", so the very first event carries a delay of 300, and the
// program change must wait too and not move up to tick 0.
TEST(SongTool, ASongThatBeginsWithARestStartsOnTime) {
  const CmfSong song = Compile(std::string(kPiano) + "channel 0\nr/t300\nprogram 0\nc4/t5\n");
  ASSERT_TRUE(song.ended) << song.problem;
  const auto events = WithoutFillers(song);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].tick, 300u);
  EXPECT_EQ(events[0].bytes, (std::vector<uint8_t>{0xC0, 0}));
  EXPECT_EQ(song.endTick, 305u);
}

TEST(SongTool, ReadsNotesLengthsAndVelocities) {
  struct Case {
    const char* token;
    uint8_t pitch;
    uint32_t ticks;
    uint8_t velocity;
  };
  // Pitch is (octave + 1) * 12 plus the semitone: c4 is 60, c-1 is 0 and g9 is 127, the ends of
  // the range. Length is 192 / n ticks, and a dot adds half: "/4." is 48 + 24 = 72. "t7" gives
  // ticks directly, and velocity is 100 unless "@" sets it.
  const Case cases[] = {
      {"c4", 60, 48, 100},        {"c#4", 61, 48, 100},   {"db4/8", 61, 24, 100},  {"b3/2", 59, 96, 100},
      {"bb3/1", 58, 192, 100},    {"c-1/16", 0, 12, 100}, {"g9/4.", 127, 72, 100}, {"n100/t7@1", 100, 7, 1},
      {"A4/8.@127", 69, 36, 127}, {"e5/64", 76, 3, 100},
  };
  for (const Case& c : cases) {
    const CmfSong song = Compile(std::string(kPiano) + "channel 5\nprogram 0\n" + c.token + "\n");
    const auto events = WithoutFillers(song);
    // Program change, note start, note end. The note starts at tick 0, so the tick of its end is
    // its length.
    ASSERT_EQ(events.size(), 3u) << c.token;
    EXPECT_EQ(events[1].bytes, (std::vector<uint8_t>{0x95, c.pitch, c.velocity})) << c.token;
    EXPECT_EQ(events[2].bytes, (std::vector<uint8_t>{0x95, c.pitch, 0})) << c.token;
    EXPECT_EQ(events[2].tick, c.ticks) << c.token;
  }
}

}  // namespace
}  // namespace sirvane::testing
