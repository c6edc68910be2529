// "playnote", "playvoice", "initmusic", the accepted no-ops and the card's "set" keys.
#include <gtest/gtest.h>

#include "platform/run_ended.h"
#include "sound/fm_driver.h"
#include "sound/sound_state.h"
#include "sound_fixture.h"

namespace sirvane::testing {
namespace {

class NoteCommandsTest : public SoundTest {
 protected:
  // Channel 0 loaded with a loud carrier (level byte 0), as a song's program change leaves it.
  void LoadLoudChannelZero() {
    const Instrument record = MakeInstrument({{2, 0x3F}, {3, 0x00}});
    // The image is just the 16-byte record without a song header, so program 0 is found at its
    // very start.
    rt.sound.SongImage.assign(record.begin(), record.end());
    rt.sound.ChannelProgram[0] = 0;
    LoadLevels(rt, 0);
  }
  // Bank and time are left out, so tests can compare plain register and value pairs in the order
  // they were written.
  std::vector<std::pair<uint8_t, uint8_t>> Writes() const {
    std::vector<std::pair<uint8_t, uint8_t>> out;
    for (const FmWrite& w : host.fmWrites)
      if (w.reg != 0x04) out.push_back({w.reg, w.value});  // leave out the probe's timer resets
    return out;
  }
};

TEST_F(NoteCommandsTest, PlayNoteKeysChannelZeroForItsPause) {
  LoadLoudChannelZero();
  RunLine("playnote 12,3,100");
  using W = std::vector<std::pair<uint8_t, uint8_t>>;
  // The carrier level comes first, then the modulator's, then the frequency and the key bit. The
  // key-off repeats the frequency and writes 0xB0 without 0x20.
  EXPECT_EQ(Writes(), (W{{0x43, 7}, {0x40, 63}, {0xA0, 0xAE}, {0xB0, 0x2E}, {0xA0, 0xAE}, {0xB0, 0x0E}}));
  const auto keys = WritesOf(0xB0);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_GE(keys[1].at - keys[0].at, kUnitsPerSecond) << "1,000 x 1,000 counts";
  EXPECT_EQ(rt.script.LineHandled, 1);
  EXPECT_EQ(rt.sound.CardReady, 1);
  EXPECT_EQ(rt.sound.FmBase, 0x388) << "no probe port answers on this machine";
}

TEST_F(NoteCommandsTest, PlayNoteClampsToTheTables) {
  struct Case {
    const char* line;
    uint8_t carrier, a0, b0;
  };
  // The expected levels fit 32 - velocity / 4 in whole numbers: 127 gives 1, 100 gives 7, 5 gives
  // 31 and 0 gives 32. Entry 17 is 970, or 0x3CA, which in block 3 makes 0xCA and 0x20 + 0x0C + 3
  // = 0x2F.
  const Case cases[] = {
      {"playnote 0,0,127", 1, 0x6B, 0x21},   // below C sharp: the first entry
      {"playnote 40,3,127", 1, 0xCA, 0x2F},  // above the table: entry 17 (970)
      {"playnote 12,9,127", 1, 0xAE, 0x3E},  // block 7 at most
      {"playnote 12,3,300", 1, 0xAE, 0x2E},  // velocity 127 at most
      {"playnote 12,3,-5", 31, 0xAE, 0x2E},  // "-" is a separator: velocity 5
      {"playnote 12,3,a", 32, 0xAE, 0x2E},   // no number: velocity 0
  };
  for (const Case& c : cases) {
    LoadLoudChannelZero();
    // Cleared after the levels are loaded, so that `w[0]` is the first write of the command
    // itself.
    ClearWrites();
    RunLine(c.line);
    const auto w = Writes();
    ASSERT_GE(w.size(), 4u) << c.line;
    EXPECT_EQ(w[0].second, c.carrier) << c.line;
    // `w[1]` is the modulator level, which these cases do not vary, so the check goes on to the
    // frequency at index 2.
    EXPECT_EQ(w[2].second, c.a0) << c.line;
    EXPECT_EQ(w[3].second, c.b0) << c.line;
  }
}

TEST_F(NoteCommandsTest, PlayNoteBeforeAnySongIsInaudible) {
  RunLine("playnote 12,3,100");
  ASSERT_FALSE(Writes().empty());
  // 63 is the most attenuation the level field can hold, so even velocity 100 is not heard while
  // no instrument is loaded.
  EXPECT_EQ(Writes()[0], (std::pair<uint8_t, uint8_t>{0x43, 63}));
}

TEST_F(NoteCommandsTest, PlayVoiceSendsTheFileAtItsSpeed) {
  // The script lines say "voice.raw", so the file must be found whatever the case of its name. Its
  // three bytes are the factor 3 in the bounds below.
  WriteFile("Voice.raw", std::string("\x10\x80\xF0", 3));
  struct Case {
    const char* line;
    ShowTime atLeast, below;
  };
  // The length of one turn of the delay loop, in show time units.
  const ShowTime counts = kUnitsPerSecond / kDefaultLoopRate;
  // The lower bounds fit 10 times the first argument plus 2 loop counts for each byte: 102 for 10
  // and 2 for 0.
  const Case cases[] = {
      {"playvoice 'voice.raw' 10, 12", 3 * 102 * counts, 3 * 110 * counts},
      {"playvoice 'voice.raw' 0, -3", 3 * 2 * counts, 3 * 10 * counts},
  };
  for (const Case& c : cases) {
    const ShowTime start = machine.Now();
    RunLine(c.line);
    const ShowTime spent = machine.Now() - start;
    EXPECT_EQ(rt.script.LineHandled, 1);
    EXPECT_GE(spent, c.atLeast) << c.line;
    // The extra 20 microseconds leave room for time spent outside the delay loops.
    EXPECT_LT(spent, c.below + 20 * kUnitsPerMicrosecond) << c.line;
  }
}

TEST_F(NoteCommandsTest, PlayVoiceOfAMissingFileEndsTheRunWithStatusFour) {
  try {
    // The exception leaves through `RunLine`, so `FAIL` is reached only if the command returns
    // normally.
    RunLine("playvoice 'nothere.raw' 1, 8");
    FAIL() << "the run goes on";
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.exitStatus, 4);
    EXPECT_NE(ended.message.find("sirvane: "), std::string::npos);
    EXPECT_NE(ended.message.find("nothere.raw"), std::string::npos);
  }
}

TEST_F(NoteCommandsTest, VolumeStoresItsLevel) {
  struct Case {
    const char* line;
    uint8_t level;
  };
  // The results fit keeping the low seven bits and capping them at 8: 130 is 0x82 and gives 2,
  // while -1 gives 127 and so 8.
  for (const Case& c : {Case{"set volume 3", 3}, Case{"set volume 20", 8}, Case{"set volume 8", 8},
                        Case{"set volume 130", 2}, Case{"set volume -1", 8}}) {
    RunLine(c.line);
    EXPECT_EQ(rt.sound.OutputLevel, c.level) << c.line;
  }
}

TEST_F(NoteCommandsTest, MonoSplitsChannelsOverTwoBanks) {
  RunLine("set mono");
  EXPECT_EQ(rt.sound.BankSplit, 1);
  const Instrument record = MakeInstrument({{2, 0x3F}});
  rt.sound.SongImage.assign(record.begin(), record.end());
  ClearWrites();
  ProgramChannel(rt, 1);
  // Three slots let the bank number serve as the index; the two halves of the split are banks 0
  // and 2.
  int perBank[3] = {0, 0, 0};
  for (const FmWrite& w : host.fmWrites) ++perBank[w.bank];
  EXPECT_EQ(perBank[0], perBank[2]) << "instruments load on both banks";

  // An even and an odd channel are tried: 2 must write to bank 0 alone and 3 to bank 2 alone.
  for (int channel : {2, 3}) {
    ClearWrites();
    NoteOn(rt, channel, 0, 0, 64);
    for (const FmWrite& w : host.fmWrites) EXPECT_EQ(w.bank, channel == 3 ? 2 : 0);
  }
  RunLine("set stereo");
  EXPECT_EQ(rt.sound.BankSplit, 0);
}

TEST_F(NoteCommandsTest, InitMusicKeepsTheBaseWhenNoProbeAnswers) {
  // The value differs from the 0x388 that a fresh runtime ends up with, so a reset to the default
  // would be noticed.
  rt.sound.FmBase = 0x258;  // as a probe that answered earlier left it
  RunLine("initmusic");
  EXPECT_EQ(rt.sound.FmBase, 0x258);
  EXPECT_EQ(rt.sound.CardReady, 1);
}

TEST_F(NoteCommandsTest, AcceptedAndRejectedWords) {
  struct Case {
    const char* line;
    int16_t handled;
  };
  // `RunLine` already fails on a word that is not in the command table, so a 0 here belongs to a
  // known command that leaves the line unhandled.
  for (const Case& c : {Case{"stopvoice", 1}, Case{"resumevoice", 1}, Case{"on_status", 1}, Case{"say 'hello'", 0},
                        Case{"female", 0}, Case{"sayslow+", 0}, Case{"checktempo", 1}}) {
    RunLine(c.line);
    EXPECT_EQ(rt.script.LineHandled, c.handled) << c.line;
  }
  EXPECT_EQ(rt.sound.TempoKeysEnabled, 1);
}

}  // namespace
}  // namespace sirvane::testing
