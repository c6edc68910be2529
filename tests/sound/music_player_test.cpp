// The music player in virtual time: event timing, running status, controllers, the end of a
// song, stop and resume, the clock rate, and streams that run off their image.
#include "sound/music_player.h"

#include <gtest/gtest.h>

#include <sstream>

#include "sound/sound_state.h"
#include "sound_fixture.h"

namespace sirvane::testing {
namespace {

// Byte 3 is the carrier's level, where 0 is loudest, and byte 2 the modulator's, here fully
// attenuated; the other bytes stay 0.
const Instrument kLoud = MakeInstrument({{2, 0x3F}, {3, 0x00}});

// Another machine and runtime over the test's folder and host, whose standard error is kept.
struct QuietRun {
  // `Options` stores the address of `err`, so the machine writes its messages into this object.
  // The host is the fixture's own, so FM writes of both machines land in one list.
  QuietRun(const std::filesystem::path& folder, HostLink& host) : machine(Options(folder, err), &host), rt(machine) {}
  static MachineOptions Options(const std::filesystem::path& folder, std::ostringstream& err) {
    MachineOptions options;
    options.showFolder = folder;
    options.standardError = &err;
    return options;
  }
  // The order of these members matters: `machine` is built with a pointer to `err` and `rt` over
  // `machine`, and they are destroyed in reverse.
  std::ostringstream err;
  Machine machine;
  Runtime rt;
};

class MusicPlayerTest : public SoundTest {
 protected:
  // Starts a song made of one loud instrument and `stream`, and returns the tick it started in.
  size_t Start(const std::vector<uint8_t>& stream, uint16_t rate = 96) {
    // Each call overwrites the same file, so a test can start several songs in turn.
    WriteFile("song.cmf", MakeSong({kLoud}, stream, rate));
    RunLine("playmusic 'song'");
    // Dropping the writes made by the start itself leaves index 0 of a register's writes to the
    // song's first tick.
    ClearWrites();
    // The number of ticks taken so far is also the index of the next one. A write in that tick has
    // `TickOf` equal to the returned value, which `KeyOnTicks` turns into 1.
    return tickTimes.size();
  }
  // Ticks (counted from the start) of the key-on writes of channel `n` (0xB0 + n, key bit set).
  std::vector<size_t> KeyOnTicks(int channel, size_t startTick) const {
    std::vector<size_t> ticks;
    for (const FmWrite& w : WritesOf(static_cast<uint8_t>(0xB0 + channel)))
      if (w.value & 0x20) ticks.push_back(TickOf(w.at) + 1 - startTick);
    return ticks;
  }
  std::vector<uint8_t> ValuesOf(uint8_t reg) const {
    std::vector<uint8_t> values;
    for (const FmWrite& w : WritesOf(reg)) values.push_back(w.value);
    return values;
  }
};

TEST_F(MusicPlayerTest, EachEventPlaysItsDelayAfterItsPredecessor) {
  struct Case {
    const char* what;
    std::vector<uint8_t> stream;
    std::vector<size_t> keyOnTicks;  // 1 is the first tick after the start
  };
  // Delays add up from the first event, which is due on tick 1. The two-byte delay 0x81, 0x02 is 1
  // * 128 + 2 = 130 ticks, so its note falls on tick 131. Pressure and pitch bend wait 2 + 3
  // ticks, which gives tick 6. The 0x90 inside the system-exclusive message is data and must key
  // nothing on.
  const Case cases[] = {
      {"first event on the first tick", {0, 0xC0, 0, 0, 0x90, 60, 100, 0, 0xFF}, {1}},
      {"delays of 3 then 0", {0, 0x90, 60, 100, 3, 0x90, 62, 100, 0, 0x90, 64, 100, 0, 0xFF}, {1, 4, 4}},
      {"two-byte delay", {0, 0x90, 60, 100, 0x81, 0x02, 0x90, 62, 100, 0, 0xFF}, {1, 131}},
      {"running-status notes", {0, 0x90, 60, 100, 2, 62, 100, 2, 64, 100, 0, 0xFF}, {1, 3, 5}},
      {"controller then a note status at once", {0, 0xB0, 1, 5, 0x90, 60, 100, 0, 0xFF}, {1}},
      {"controller with its delay", {0, 0xB0, 1, 5, 4, 0x90, 60, 100, 0, 0xFF}, {5}},
      {"pressure and pitch bend keep their delays", {0, 0xD0, 9, 2, 0xE0, 0, 64, 3, 0x90, 60, 100, 0, 0xFF}, {6}},
      {"running pressure", {0, 0xD0, 9, 1, 10, 1, 0x90, 60, 100, 0, 0xFF}, {3}},
      {"system exclusive skipped through F7", {0, 0xF0, 1, 2, 0x90, 3, 0xF7, 2, 0x90, 60, 100, 0, 0xFF}, {3}},
      {"aftertouch waits for nothing", {0, 0xA0, 60, 50, 7, 0x90, 60, 100, 0, 0xFF}, {1}},
  };
  for (const Case& c : cases) {
    const size_t start = Start(c.stream);
    // 200 ticks go past the latest key-on, 131, so every case has also reached its end marker.
    RunTicks(200);
    EXPECT_EQ(KeyOnTicks(0, start), c.keyOnTicks) << c.what;
    EXPECT_EQ(rt.sound.SongEnded, 1) << c.what;
    // The tests' song reader walks the stream as the player does.
    const std::string file = MakeSong({kLoud}, c.stream);
    const CmfSong song = ReadCmf({file.begin(), file.end()});
    EXPECT_TRUE(song.ended) << c.what << ": " << song.problem;
    std::vector<size_t> readTicks;
    for (const CmfEvent& e : song.events) {
      // The reader counts ticks from 0, hence the + 1. It gives running-status events back with
      // their status, so `bytes[0]` can be tested for all of them; the one-byte system-exclusive
      // event fails the first test before `bytes[2]` is read.
      if ((e.bytes[0] >> 4) == 0x9 && (e.bytes[2] & 0x7F) != 0) readTicks.push_back(e.tick + 1);
    }
    EXPECT_EQ(readTicks, c.keyOnTicks) << c.what << " (read back)";
  }
}

TEST_F(MusicPlayerTest, NoteOffEventsReleaseTheirOwnChannel) {
  // 0x81 is a note-off on channel 1 followed by running-status note-offs; none keys anything on.
  const size_t start = Start({0, 0x91, 60, 100, 2, 0x81, 60, 64, 2, 62, 64, 2, 0x90, 64, 100, 0, 0xFF});
  RunTicks(20);
  EXPECT_EQ(KeyOnTicks(1, start), (std::vector<size_t>{1}));
  EXPECT_EQ(KeyOnTicks(0, start), (std::vector<size_t>{7}));
  const auto offs = WritesOf(0xB1);
  ASSERT_GE(offs.size(), 3u);  // key-on, two key-offs, then the end's silence
  // 0x0E is the key-on value 0x2E without the key bit 0x20; block and frequency bits stay as they
  // were.
  EXPECT_EQ(offs[1].value, 0x0E);
  EXPECT_EQ(TickOf(offs[1].at) + 1 - start, 3u);
  EXPECT_EQ(TickOf(offs[2].at) + 1 - start, 5u);
}

TEST_F(MusicPlayerTest, NotesAreLimitedTransposedAndReleasedByVelocityZero) {
  struct Case {
    const char* line;
    uint8_t note;
    uint8_t a0, b0;
  };
  // Register 0xB0 holds the key bit 0x20, the block shifted left by 2 and the top two bits of the
  // frequency number; 0xA0 holds its low byte. 686 is 0x2AE, so block 7 gives 0x20 + 0x1C + 2 =
  // 0x3E and block 3 gives 0x2E. A tune of 50 leaves notes unmoved, so 52 turns note 58 into 60.
  const Case cases[] = {
      {"set tune 50", 120, 0xAE, 0x3E},  // note 108 plays: semitone 11, block 7 (686)
      {"set tune 50", 60, 0xAE, 0x2E},
      {"set tune 52", 58, 0xAE, 0x2E},  // two semitones up
      {"set tune 0", 20, 0x6B, 0x21},   // below the map: its first entry
  };
  for (const Case& c : cases) {
    RunLine(c.line);
    Start({0, 0x90, c.note, 100, 1, 0x90, c.note, 0, 0, 0xFF});
    RunTicks(5);
    // The unary plus makes the stream print the note as a number; a `uint8_t` would print as a
    // character.
    EXPECT_EQ(ValuesOf(0xA0).front(), c.a0) << c.line << " note " << +c.note;
    const auto keys = ValuesOf(0xB0);
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[0], c.b0);
    // 0xDF clears only the key bit, so the pitch must not move while the note is released.
    EXPECT_EQ(keys[1], c.b0 & 0xDF) << "velocity 0 keys the channel off";
  }
}

TEST_F(MusicPlayerTest, PitchControllerRetunesTheLastNote) {
  // The controller comes two ticks after the note, while the channel is still keyed on.
  Start({0, 0x90, 60, 100, 2, 0xB0, 104, 64, 0, 0xFF});
  RunTicks(5);
  const auto frequencies = ValuesOf(0xA0);
  ASSERT_GE(frequencies.size(), 2u);
  EXPECT_EQ(frequencies[0], 0xAE);
  // 705 is 0x2C1, up from 686 (0x2AE). Its top two bits are still 2, so 0xB0 is written again with
  // the same 0x2E, key bit included.
  EXPECT_EQ(frequencies[1], 705 & 0xFF);
  EXPECT_EQ(ValuesOf(0xB0)[1], 0x2E);
}

TEST_F(MusicPlayerTest, RhythmControllerTurnsOnPercussion) {
  Start({0, 0xB0, 103, 1, 0, 0x9C, 60, 100, 0, 0xFF});
  RunTicks(3);
  EXPECT_EQ(ValuesOf(0xBD).front(), 0x20);
  // 0x20 is rhythm mode and 0x08 the snare's key bit. Channel 12 plays the snare, and 0xAC is
  // where its frequency would go if it were treated as a melodic channel.
  EXPECT_EQ(ValuesOf(0xBD)[1], 0x28);
  EXPECT_TRUE(WritesOf(0xAC).empty()) << "a snare note writes no frequency";
}

TEST_F(MusicPlayerTest, EndMarkerRestoresTheStandardTimer) {
  Start({0, 0x90, 60, 100, 5, 0xFF, 0x2F, 0x00}, 180);
  // The divider is the whole part of 180 / 18.2 = 9.89. It keeps `TickCount` near its usual pace
  // while interrupts come faster.
  EXPECT_EQ(rt.clocks.ClockDivider, 9);
  // The delay of 5 keeps the song running here, and two or more ticks are needed before
  // `LastTickPeriod` has an interval at the song's rate.
  RunTicks(3);
  EXPECT_EQ(LastTickPeriod(), 1193180u / 180);
  RunTicks(10);
  EXPECT_EQ(rt.sound.SongEnded, 1);
  EXPECT_EQ(rt.sound.SongRunning, 0);
  EXPECT_EQ(LastTickPeriod(), 65536u);
  EXPECT_EQ(rt.clocks.ClockDivider, 1);
  const uint16_t before = rt.clocks.TickCount;
  RunTicks(4);
  EXPECT_EQ(rt.clocks.TickCount, before + 4) << "TickCount steps on every interrupt again";

  // Resuming after the end ends the song again instead of reading past the marker.
  rt.sound.SongEnded = 0;
  ClearWrites();
  RunLine("resumemusic");
  RunTicks(3);
  EXPECT_EQ(rt.sound.SongEnded, 1);
  EXPECT_TRUE(KeyOnTicks(0, 0).empty());
}

TEST_F(MusicPlayerTest, StopKeepsThePendingEventForResume) {
  // The second note is due on tick 11, well after the stop on tick 3.
  const size_t start = Start({0, 0x90, 60, 100, 10, 0x90, 62, 100, 0, 0xFF});
  RunTicks(3);
  RunLine("stopmusic");
  // These 20 ticks would have covered the rest of the delay, so a second key-on here would mean
  // the song ran on while stopped.
  RunTicks(20);
  EXPECT_EQ(KeyOnTicks(0, start).size(), 1u);
  RunLine("resumemusic");
  const size_t resumedAt = tickTimes.size();
  RunTicks(3);
  const auto ticks = KeyOnTicks(0, start);
  ASSERT_EQ(ticks.size(), 2u);
  // `ticks` counts from 1, so adding `start` gives the index of the tick plus one; `resumedAt` is
  // the index of the first tick after the resume. What was left of the delay is not waited out.
  EXPECT_EQ(ticks[1] + start, resumedAt + 1) << "the pending event plays on the next tick";
}

TEST_F(MusicPlayerTest, ClockRateSetsDivisorDividerAndTimerStep) {
  struct Case {
    const char* tempoLine;
    uint16_t fileRate;
    uint32_t period;  // timer input ticks per interrupt
    uint16_t divider;
    float step;
  };
  // A non-zero tempo replaces the low byte of the file's rate, and 0 leaves that rate alone. With
  // rate 60 the period is 1193180 / 60 = 19886 and the divider 60 / 18.2 = 3, both cut to whole
  // numbers; the divider is at least 1.
  const Case cases[] = {
      {"set songtempo 60", 96, 19886, 3, 18.2f / 60},
      {"set songtempo 0", 96, 12428, 5, 18.2f / 96},
      {"set songtempo 0", 0, 65536, 1, 1.0f},              // no rate: the standard rate
      {"set songtempo 0", 5, 65535, 1, 18.2f / 5},         // divisor clamped to 16 bits
      {"set songtempo 300", 96, 27117, 2, 18.2f / 44},     // only the low byte, 0x2C: rate 44
      {"set songtempo 60", 0x120, 3775, 17, 18.2f / 316},  // high byte kept: rate 0x13C
  };
  for (const Case& c : cases) {
    // The tempo outlasts a song, so each case sets it explicitly, even to 0, instead of inheriting
    // the previous one.
    RunLine(c.tempoLine);
    // The delay of 100 keeps the song from ending, and the timer from being restored, before the
    // values are checked.
    Start({0, 0x90, 60, 100, 100, 0xFF}, c.fileRate);
    RunTicks(3);
    EXPECT_EQ(LastTickPeriod(), c.period) << c.tempoLine << " rate " << c.fileRate;
    EXPECT_EQ(rt.clocks.ClockDivider, c.divider);
    EXPECT_FLOAT_EQ(rt.clocks.TimerStep, c.step);
    // The count has to fit the new divider also when the song before had a larger one, as on the
    // step from 5 to 1.
    EXPECT_EQ(rt.clocks.DividerCount < c.divider, true);
  }
}

TEST_F(MusicPlayerTest, StreamsThatRunOffTheirImageEnd) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string farStream = MakeSong({kLoud}, {0, 0x90, 60, 100, 0, 0xFF});
  // Both offset bytes become 0xF6, which puts the stream at 63222 in an image of 62 bytes.
  farStream[8] = static_cast<char>(0xF6);
  farStream[9] = static_cast<char>(0xF6);
  std::string farInstruments = MakeSong({kLoud}, {0, 0xC0, 0, 0, 0x90, 60, 100, 0, 0xFF});
  // This is the high byte of the instrument offset: 0x0028 becomes 0xF028. The stream itself is
  // intact, and its program change is what asks for the record out there.
  farInstruments[7] = static_cast<char>(0xF0);
  // A first delay byte of 0x85 stands for at least 5 * 128 = 640 ticks. The 100 ticks run below
  // are too few for that, so the song has to end at the cut and not wait.
  const Case cases[] = {
      {"stream offset past the end", farStream},
      {"truncated in a note event", MakeSong({kLoud}, {0, 0x90, 60, 100, 2, 0x90, 62})},
      {"truncated in a two-byte delay", MakeSong({kLoud}, {0, 0x90, 60, 100, 0x85})},
      {"only the header", std::string("CTMF\x01\x01", 6)},
      {"instruments past the end", farInstruments},
  };
  for (const Case& c : cases) {
    WriteFile("bad.cmf", c.bytes);
    RunLine("playmusic 'bad'");
    RunTicks(100);
    EXPECT_EQ(rt.sound.SongEnded, 1) << c.what;
    EXPECT_EQ(rt.clocks.ClockDivider, 1) << c.what;
    EXPECT_EQ(LastTickPeriod(), 65536u) << c.what;
  }
}

TEST_F(MusicPlayerTest, AStreamEndsWhereThePlayersSixteenBitOffsetsEnd) {
  // Notes a tick apart from offset 57 of a 68,057-byte file: about 16,370 lie in the first 64 KiB.
  std::vector<uint8_t> stream = {0};
  for (int i = 0; i < 17000; ++i) stream.insert(stream.end(), {0x90, 60, 100, 1});
  Start(stream);
  RunTicks(16300);
  EXPECT_EQ(rt.sound.SongRunning, 1);
  RunTicks(200);
  EXPECT_EQ(rt.sound.SongEnded, 1) << "the stream ends at offset 65536, not at the end of the file";
  EXPECT_EQ(LastTickPeriod(), 65536u);
}

TEST_F(MusicPlayerTest, MissingSongsPlayNothing) {
  QuietRun quiet(folder, host);
  Runtime& fresh = quiet.rt;
  const std::ostringstream& err = quiet.err;
  fresh.script.LineBuffer = "playmusic 'nothing'";
  // The command bodies are called directly, without the main loop's line setup, so the cursor is
  // placed by hand just behind the 9 letters of "playmusic". It is set again before each body that
  // reads the name.
  fresh.args.ArgumentCursor = 9;
  fresh.bodies.commands[static_cast<size_t>(Command::Playmusic)](fresh);
  fresh.args.ArgumentCursor = 9;
  fresh.bodies.commands[static_cast<size_t>(Command::Playmidi)](fresh);
  fresh.bodies.commands[static_cast<size_t>(Command::Resumemusic)](fresh);
  fresh.bodies.commands[static_cast<size_t>(Command::Startmusic)](fresh);
  EXPECT_EQ(fresh.sound.SongRunning, 0);
  EXPECT_EQ(fresh.clocks.ClockDivider, 1);
  EXPECT_NE(err.str().find("sirvane: cannot open song file nothing.cmf"), std::string::npos) << err.str();

  // A file without the CMF mark is played as it is, with a warning.
  std::string unmarked = MakeSong({kLoud}, {0, 0x90, 60, 100, 0, 0xFF}, 96);
  // Only the first letter of the mark is damaged; offsets, instrument and stream stay valid, so
  // the song can still be played.
  unmarked[0] = 'X';
  WriteFile("unmarked.cmf", unmarked);
  fresh.script.LineBuffer = "playmusic 'unmarked'";
  fresh.args.ArgumentCursor = 9;
  fresh.bodies.commands[static_cast<size_t>(Command::Playmusic)](fresh);
  EXPECT_EQ(fresh.sound.SongRunning, 1);
  EXPECT_NE(
      err.str().find("sirvane: song file unmarked.cmf: not a CMF song (no \"CTMF\" at its start); played as it is"),
      std::string::npos)
      << err.str();

  // A song that is playing goes on from the start of its stream when a missing one is started.
  const size_t start = Start({0, 0x90, 60, 100, 0, 0xFF});
  // No tick has passed since the start, so the song's only note is still to come and must sound
  // exactly once.
  RunLine("playmusic 'absent'");
  RunTicks(3);
  EXPECT_EQ(KeyOnTicks(0, start).size(), 1u);
}

// With no song named and none ever loaded, "startmusic" looks for no file and leaves the chip alone;
// once a song has been played it starts that one again.
TEST_F(MusicPlayerTest, StartWithNoSongEverLoadedDoesNothing) {
  QuietRun quiet(folder, host);
  Runtime& fresh = quiet.rt;
  const std::ostringstream& err = quiet.err;
  // Cleared after the second machine is built, so that the list can only hold what "startmusic"
  // writes.
  ClearWrites();
  fresh.bodies.commands[static_cast<size_t>(Command::Startmusic)](fresh);
  // The command counts as handled even though it had nothing to do.
  EXPECT_EQ(fresh.script.LineHandled, 1);
  EXPECT_EQ(err.str(), "");
  EXPECT_TRUE(host.fmWrites.empty()) << "the chip is not silenced";

  WriteFile("song.cmf", MakeSong({kLoud}, {0, 0x90, 60, 100, 0, 0xFF}));
  fresh.script.LineBuffer = "playmusic 'song'";
  fresh.args.ArgumentCursor = 9;
  fresh.bodies.commands[static_cast<size_t>(Command::Playmusic)](fresh);
  fresh.bodies.commands[static_cast<size_t>(Command::Nomusic)](fresh);
  ASSERT_EQ(fresh.sound.SongRunning, 0);
  fresh.bodies.commands[static_cast<size_t>(Command::Startmusic)](fresh);
  EXPECT_EQ(fresh.sound.SongRunning, 1) << "the loaded song starts again";
  EXPECT_EQ(err.str(), "") << "no file is looked for";
}

TEST_F(MusicPlayerTest, CueSwitchesTheStreamOfARunningSong) {
  Start({0, 0x90, 60, 100, 3, 0x90, 60, 100, 0, 0xFF});
  // This stream leaves out the usual leading delay byte: a cue starts at the first byte, while a
  // fresh start skips it.
  WriteFile("other.cmf", MakeSong({kLoud}, {0x90, 62, 100, 0, 0xFF}));
  RunTicks(1);
  RunLine("playmidi 'other'");
  RunTicks(6);
  EXPECT_EQ(ValuesOf(0xA0).front(), 0xAE);
  // Note 62 has frequency number 385, low byte 0x81. Without the switch the second write would be
  // 0xAE again, as the first song repeats note 60.
  EXPECT_EQ(ValuesOf(0xA0)[1], 385 & 0xFF) << "the cued stream's first byte is an event";
}

TEST_F(MusicPlayerTest, WaitsReturnWhenNothingCanEndThem) {
  // No song has been started yet, so a wait for its end could never finish; a failure here would
  // hang the test.
  RunLine("wait_music_end");
  EXPECT_EQ(rt.script.LineHandled, 1);

  Start({0, 0x90, 60, 100, 10, 0xFF});
  RunLine("wait_music_end");
  EXPECT_EQ(rt.sound.SongEnded, 1);

  Start({0, 0x90, 60, 100, 100, 0xFF});
  // The key is queued before the wait begins. With 100 ticks of song left, `SongEnded` still being
  // 0 shows that the key ended the wait.
  machine.Keyboard().Push(0x1C0D);
  RunLine("wait_key_music");
  EXPECT_EQ(rt.script.LastKey, 0x1C0D);
  EXPECT_EQ(rt.sound.SongEnded, 0);
}

TEST_F(MusicPlayerTest, NoMusicStopsAndRestartsTheTickCount) {
  Start({0, 0x90, 60, 100, 100, 0xFF}, 180);
  // Seven ticks stop in the middle of a divider cycle of 9, so the tick count is checked after an
  // unfinished cycle.
  RunTicks(7);
  RunLine("nomusic");
  EXPECT_EQ(rt.sound.CardReady, 0);
  EXPECT_EQ(rt.clocks.ClockDivider, 1);
  const uint16_t before = rt.clocks.TickCount;
  RunTicks(2);
  EXPECT_EQ(rt.clocks.TickCount, before + 2);
  // "nomusic" leaves a period of 0xFFFF, one less than the 65536 set when a song ends by itself.
  EXPECT_EQ(LastTickPeriod(), 0xFFFFu);
}

TEST_F(MusicPlayerTest, LongMusicNamesAreKeptWhole) {
  // The name has 30 characters, 34 with the extension that the command adds.
  const std::string name = "a_music_name_of_thirty_chars__";
  WriteFile(name + ".cmf", MakeSong({kLoud}, {0, 0x90, 60, 100, 0, 0xFF}));
  RunLine("loadmusic '" + name + "'");
  EXPECT_EQ(rt.sound.MusicName, name + ".cmf");
  RunLine("startmusic");
  RunTicks(2);
  EXPECT_FALSE(WritesOf(0xA0).empty());
}

}  // namespace
}  // namespace sirvane::testing
