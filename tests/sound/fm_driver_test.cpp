// The FM driver's register writes: levels, key bytes, banks, programs and rhythm mode.
#include "sound/fm_driver.h"

#include <gtest/gtest.h>

#include "sound/sound_state.h"
#include "sound_fixture.h"

namespace sirvane::testing {
namespace {

struct RegisterValue {
  uint8_t reg;
  uint8_t value;
};

class FmDriverTest : public SoundTest {
 protected:
  // Instrument records at the start of the song image, program p on channel n.
  void LoadProgram(const std::vector<Instrument>& records, int channel, uint16_t program) {
    // The records are laid end to end and InstrumentBlock is set to 0, so program p is found p
    // records into the image. The writes made while loading are dropped at the end, leaving a test
    // only those it causes itself.
    rt.sound.SongImage.clear();
    for (const Instrument& r : records) rt.sound.SongImage.insert(rt.sound.SongImage.end(), r.begin(), r.end());
    rt.sound.InstrumentBlock = 0;
    rt.sound.ChannelProgram[static_cast<size_t>(channel)] = program;
    LoadLevels(rt, channel);
    ProgramChannel(rt, channel);
    ClearWrites();
  }
  // Time and bank are left out, so a program sent to both banks appears as the same list twice.
  std::vector<RegisterValue> Written() const {
    std::vector<RegisterValue> out;
    for (const FmWrite& w : host.fmWrites) out.push_back({w.reg, w.value});
    return out;
  }
};

// The vector comparison and GoogleTest's printer find these two by argument-dependent lookup, so
// they must stay in the namespace of RegisterValue.
bool operator==(const RegisterValue& a, const RegisterValue& b) { return a.reg == b.reg && a.value == b.value; }
// The unary plus turns the byte into an int; without it the stream would print a character.
void PrintTo(const RegisterValue& r, std::ostream* os) { *os << std::hex << "0x" << +r.reg << "=0x" << +r.value; }

TEST_F(FmDriverTest, NoteOnWritesLevelsFrequencyAndKeyByte) {
  struct Case {
    uint8_t carrierByte;
    uint8_t feedbackByte;
    int semitone, block;
    uint16_t velocity;
    std::vector<RegisterValue> expected;
  };
  // The factor 228 is 128 + velocity, so velocity 0 still sounds: 63 - ((63 * 128) >> 8) = 32. The
  // key byte is 0x20 for key on, the block shifted left by two and the top bits of the frequency
  // number: semitone 11 is 686 = 0x2AE, which in block 3 gives 0xAE and 0x20 | 0x0C | 2 = 0x2E.
  const Case cases[] = {
      // carrier 63 - ((63 * 228) >> 8) = 7; the modulator (level 0 from byte 2 = 0x3F) gets 63.
      {0x00, 0x00, 11, 3, 100, {{0x43, 7}, {0x40, 63}, {0xA0, 0xAE}, {0xB0, 0x2E}}},
      {0x00, 0x00, 0, 0, 127, {{0x43, 1}, {0x40, 63}, {0xA0, 0x6B}, {0xB0, 0x21}}},
      {0x00, 0x00, 0, 0, 0, {{0x43, 32}, {0x40, 63}, {0xA0, 0x6B}, {0xB0, 0x21}}},
      // key scaling bits are kept; feedback bits leave the modulator alone.
      {0xC0, 0x06, 5, 7, 127, {{0x43, 0xC1}, {0xA0, 0xE5}, {0xB0, 0x3D}}},
  };
  for (const Case& c : cases) {
    LoadProgram({MakeInstrument({{2, 0x3F}, {3, c.carrierByte}, {10, c.feedbackByte}})}, 0, 0);
    NoteOn(rt, 0, c.semitone, c.block, c.velocity);
    EXPECT_EQ(Written(), c.expected) << "semitone " << c.semitone << " velocity " << c.velocity;
    ClearWrites();
    NoteOff(rt, 0);
    // Note-off sends the same frequency again with only the key bit cleared, 0x2E to 0x0E, so the
    // pitch holds during the release.
    EXPECT_EQ(Written(), (std::vector<RegisterValue>{c.expected[c.expected.size() - 2],
                                                     {0xB0, static_cast<uint8_t>(c.expected.back().value & 0xDF)}}));
  }
}

TEST_F(FmDriverTest, BankFollowsChannelParityOnlyWhenSplit) {
  struct Case {
    int16_t bankSplit;
    int channel;
    int bank;
  };
  for (const Case& c : {Case{0, 3, 0}, Case{1, 3, 2}, Case{1, 2, 0}, Case{0, 2, 0}}) {
    rt.sound.BankSplit = c.bankSplit;
    ClearWrites();
    NoteOn(rt, c.channel, 0, 0, 64);
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(host.fmWrites.empty());
    for (const FmWrite& w : host.fmWrites) EXPECT_EQ(w.bank, c.bank) << "channel " << c.channel;
  }
}

TEST_F(FmDriverTest, ProgramLoadsChipFromLowFourBitsAndLevelsFromSix) {
  // Program 18 is 0x12: its low four bits choose record 2 for the chip registers, its low six bits
  // record 18 for the levels. Nineteen records are needed for both to exist.
  std::vector<Instrument> records(19, MakeInstrument({}));
  records[2] = MakeInstrument({{0, 0x21}, {1, 0x22}, {2, 0x23}, {3, 0x24}, {10, 0x0A}});
  records[18] = MakeInstrument({{2, 0x80 | 0x10}, {3, 0x40 | 0x05}, {10, 0x04}});
  LoadProgram(records, 0, 18);
  const ChannelLevel& levels = rt.sound.ChannelLevels[0];
  // The top two bits of a level byte are the key scaling and the low six an attenuation, stored
  // inverted as a loudness: 0x90 splits into 0x80 and 63 - 16 = 47.
  EXPECT_EQ(levels.modulatorScaling, 0x80);
  EXPECT_EQ(levels.carrierScaling, 0x40);
  EXPECT_EQ(levels.modulatorLevel, 63 - 0x10);
  EXPECT_EQ(levels.carrierLevel, 63 - 0x05);
  EXPECT_EQ(levels.feedback, 0x04);

  rt.sound.ChannelProgram[0] = 18;
  ProgramChannel(rt, 0);
  // Record bytes alternate between the modulator and the carrier three registers above it, and
  // byte 10 goes last to 0xC0. The level bytes are sent as stored, not scaled by a velocity.
  const std::vector<RegisterValue> oneBank = {{0xBD, 0},    {0x08, 0x40}, {0x20, 0x21}, {0x23, 0x22}, {0x40, 0x23},
                                              {0x43, 0x24}, {0x60, 0},    {0x63, 0},    {0x80, 0},    {0x83, 0},
                                              {0xE0, 0},    {0xE3, 0},    {0xC0, 0x0A}};
  std::vector<RegisterValue> bothBanks = oneBank;
  bothBanks.insert(bothBanks.end(), oneBank.begin(), oneBank.end());
  EXPECT_EQ(Written(), bothBanks);
}

TEST_F(FmDriverTest, RecordsOutsideTheImageReadAsZero) {
  LoadProgram({MakeInstrument({}, 0x3F)}, 0, 9);  // record 9 lies past the one record there
  // A zero level byte means no attenuation, which inverts to 63.
  EXPECT_EQ(rt.sound.ChannelLevels[0].carrierLevel, 63);
  ProgramChannel(rt, 0);
  // Register 0x08 is skipped because it is set to 0x40, a value that does not come from the
  // record.
  for (const FmWrite& w : host.fmWrites)
    if (w.reg != 0x08) {
      EXPECT_EQ(w.value, 0) << std::hex << +w.reg;
    }
}

TEST_F(FmDriverTest, RhythmProgramsLoadOperatorHalves) {
  rt.sound.RhythmMode = 1;
  rt.sound.RhythmShadow = 0x20;
  const Instrument record =
      MakeInstrument({{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 0x0E}});
  LoadProgram({record}, 12, 0);
  ProgramChannel(rt, 12);
  // Channel 12 drives a single operator at offset 0x14, so it takes only the even bytes of the
  // record, 1, 3, 5, 7 and 9. The low bit of byte 10 is forced on: 0x0E is written as 0x0F.
  const std::vector<RegisterValue> snareHalf = {{0xBD, 0x20}, {0x08, 0x40}, {0x34, 1}, {0x54, 3},
                                                {0x74, 5},    {0x94, 7},    {0xF4, 9}, {0xC7, 0x0F}};
  std::vector<RegisterValue> both = snareHalf;
  both.insert(both.end(), snareHalf.begin(), snareHalf.end());
  EXPECT_EQ(Written(), both);

  ClearWrites();
  rt.sound.ChannelProgram[7] = 0;
  ProgramChannel(rt, 7);
  EXPECT_TRUE(host.fmWrites.empty()) << "channels 6 to 10 are not loaded in rhythm mode";

  ClearWrites();
  rt.sound.ChannelProgram[11] = 0;
  ProgramChannel(rt, 11);
  ASSERT_EQ(host.fmWrites.size(), 32u);  // modulator half, then carrier half, each on both banks
  // A half takes eight writes on each bank. Index 2 is the first operator register after 0xBD and
  // 0x08, index 18 the same place sixteen writes on, and index 23 the last write of the carrier
  // half on its first bank.
  EXPECT_EQ(host.fmWrites[2].reg, 0x30);
  EXPECT_EQ(host.fmWrites[18].reg, 0x33);
  EXPECT_EQ(host.fmWrites[23].value, 0x0F);
}

TEST_F(FmDriverTest, PercussionNotesSetAndClearRhythmBits) {
  struct Case {
    int channel;
    uint8_t bit;
    std::vector<uint8_t> frequencyRegisters;
  };
  // The first register sets the drum's level. Channels 11 and 13 set a frequency too, and 13 sets
  // it for chip channel 7 as well as 8; the other three send none.
  const Case cases[] = {
      {11, 0x10, {0x53, 0xA6, 0xB6}},
      {12, 0x08, {0x54}},
      {13, 0x04, {0x52, 0xA8, 0xB8, 0xA7, 0xB7}},
      {14, 0x02, {0x55}},
      {15, 0x01, {0x51}},
  };
  for (const Case& c : cases) {
    rt.sound.RhythmMode = 1;
    // 0x20 keeps rhythm mode on in register 0xBD. The drum bits are added to this shadow and taken
    // away again, so it has to be there before the first note.
    rt.sound.RhythmShadow = 0x20;
    ClearWrites();
    NoteOn(rt, c.channel, 11, 3, 100);
    ASSERT_EQ(host.fmWrites.size(), c.frequencyRegisters.size() + 1) << "channel " << c.channel;
    for (size_t i = 0; i < c.frequencyRegisters.size(); ++i) EXPECT_EQ(host.fmWrites[i].reg, c.frequencyRegisters[i]);
    EXPECT_EQ(host.fmWrites.back().reg, 0xBD);
    EXPECT_EQ(host.fmWrites.back().value, 0x20 | c.bit);
    if (c.channel == 11) {
      // 0x0E is block 3 and the top frequency bits without 0x20: the drum is started by its bit in
      // 0xBD, not by the channel's key bit.
      EXPECT_EQ(host.fmWrites[2].value, 0x0E) << "key bit stays clear";
    }
    ClearWrites();
    NoteOff(rt, c.channel);
    ASSERT_EQ(host.fmWrites.size(), 1u);
    EXPECT_EQ(host.fmWrites[0].reg, 0xBD);
    EXPECT_EQ(host.fmWrites[0].value, 0x20);
  }
}

// The key register is 0xB0 plus the channel, and 0xB0 + 13 is 0xBD. The ordinary key byte 0x2E for
// semitone 11 in block 3 therefore lands in the rhythm register.
TEST_F(FmDriverTest, MelodicChannelThirteenKeysThroughTheRhythmRegister) {
  NoteOn(rt, 13, 11, 3, 100);
  ASSERT_FALSE(host.fmWrites.empty());
  EXPECT_EQ(host.fmWrites.back().reg, 0xBD);
  EXPECT_EQ(host.fmWrites.back().value, 0x2E);
}

// A shift of 64 moves the number by (39 * 64 + 1) >> 7 = 19, giving 705 upward and 667 downward; a
// shift of 1 gives 40 >> 7 = 0 and changes nothing.
TEST_F(FmDriverTest, PitchShiftMovesTheFrequencyUpOrDown) {
  struct Case {
    uint16_t shift;
    int16_t up;
    uint16_t fNumber;
  };
  // semitone 11: 686 +- ((39 * shift) mod 65536 + 1) >> 7
  for (const Case& c : {Case{1, 1, 686}, Case{64, 1, 705}, Case{64, 0, 667}, Case{127, 0, 648}}) {
    rt.sound.PitchShift[0] = c.shift;
    rt.sound.ShiftUp = c.up;
    ClearWrites();
    Retune(rt, 0, 11, 3);
    ASSERT_EQ(host.fmWrites.size(), 3u);
    EXPECT_EQ(host.fmWrites[1].value, c.fNumber & 0xFF) << c.shift;
    // The key bit is set here, so retuning does not release a sounding note. The 12 is block 3
    // shifted left by two.
    EXPECT_EQ(host.fmWrites[2].value, 0x20 | 12 | (c.fNumber >> 8)) << c.shift;
  }
}

}  // namespace
}  // namespace sirvane::testing
