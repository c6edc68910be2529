/*
 * Turns notes and instruments into register writes on the FM chip. LoadLevels caches an
 * instrument's scaling and levels, which NoteOn and Retune combine with a velocity, while
 * ProgramChannel loads the operators themselves. Pitch goes through FreqShadow and KeyShadow, from
 * which NoteOff releases a melodic channel without changing its pitch. While RhythmMode is set,
 * channels from 6 up are percussion, and their notes start and stop by bits of RhythmShadow
 * instead of key-on.
 */
#include "sound/fm_driver.h"

#include "sound/fm_tables.h"
#include "sound/sound_context.h"
#include "sound/sound_state.h"

namespace sirvane {

namespace {

constexpr uint8_t kBanks[] = {0, 2};

uint8_t ParityBank(int channel) { return (channel & 1) ? 2 : 0; }

bool IsPercussion(const SoundCells& s, int channel) { return s.RhythmMode != 0 && channel >= 6; }

// A byte of the song's instrument records; bytes outside the image read as 0.
uint8_t InstrumentByte(const SoundCells& s, uint32_t record, int index) {
  const uint64_t at = uint64_t{record} + static_cast<uint64_t>(index);
  return at < s.SongImage.size() ? s.SongImage[static_cast<size_t>(at)] : 0;
}

uint32_t RecordOf(const SoundCells& s, int channel, uint16_t programMask) {
  return s.InstrumentBlock +
         uint32_t{static_cast<uint16_t>(s.ChannelProgram[static_cast<size_t>(channel)] & programMask)} * 16;
}

void WriteRhythmRegister(SoundContext& rt, uint8_t bank) {
  WriteFmRegister(rt, bank, 0xBD, static_cast<uint8_t>(rt.sound.RhythmShadow));
}

// The 0x20, 0x40, 0x60, 0x80 and 0xE0 groups, in the order of the record's byte pairs.
constexpr uint8_t kOperatorGroups[] = {0x20, 0x40, 0x60, 0x80, 0xE0};

// 0xBD and 0x08 first, then the operator bytes of one half (or both, interleaved) and 0xC0.
void LoadOperators(SoundContext& rt, int channel, uint32_t record, bool modulator, bool carrier,
                   uint8_t connectionBits) {
  SoundCells& s = rt.sound;
  for (uint8_t bank : kBanks) {
    WriteRhythmRegister(rt, bank);
    WriteFmRegister(rt, bank, 0x08, 0x40);
    // Each group takes one pair, modulator byte first: group 2, base 0x60, reads bytes 4 and 5.
    // Byte 10 follows the five pairs and goes to the feedback register.
    for (int group = 0; group < 5; ++group) {
      const uint8_t base = kOperatorGroups[group];
      if (modulator)
        WriteFmRegister(rt, bank, OperatorRegister(channel, false, base), InstrumentByte(s, record, 2 * group));
      if (carrier)
        WriteFmRegister(rt, bank, OperatorRegister(channel, true, base), InstrumentByte(s, record, 2 * group + 1));
    }
    const uint8_t feedbackRegister = kChannelRegisters[static_cast<size_t>(channel)].feedback;
    WriteFmRegister(rt, bank, feedbackRegister, static_cast<uint8_t>(InstrumentByte(s, record, 10) | connectionBits));
  }
}

// scaling | (63 - ((level * (velocity | 0x80)) >> 8))
uint8_t LevelValue(uint16_t scaling, uint16_t level, uint16_t velocity) {
  // Setting bit 7 keeps the factor at 128 to 255 for velocities up to 127. Level 63 gives 63 - 62
  // = 1 at velocity 127 and 63 - 31 = 32 at velocity 0; the register counts attenuation, so
  // smaller is louder.
  const uint32_t v = velocity | 0x80u;
  return static_cast<uint8_t>(scaling | static_cast<uint16_t>(63 - ((uint32_t{level} * v) >> 8)));
}

uint8_t CarrierValue(const SoundCells& s, int channel, uint16_t velocity) {
  const ChannelLevel& l = s.ChannelLevels[static_cast<size_t>(channel)];
  return LevelValue(l.carrierScaling, l.carrierLevel, velocity);
}

uint8_t ModulatorValue(const SoundCells& s, int channel, uint16_t velocity) {
  const ChannelLevel& l = s.ChannelLevels[static_cast<size_t>(channel)];
  return LevelValue(l.modulatorScaling, l.modulatorLevel, velocity);
}

void SetShadows(SoundCells& s, int channel, uint16_t fNumber, int block) {
  s.FreqShadow[static_cast<size_t>(channel)] = static_cast<uint8_t>(fNumber & 0xFF);
  // F-number 485 (0x1E5) in block 4 is kept as 0xE5 and 0x11. The key-on bit, 0x20, stays out of
  // the shadow.
  s.KeyShadow[static_cast<size_t>(channel)] = static_cast<uint8_t>((block * 4) | (fNumber >> 8));
}

// The F-number of semitone s moved by the channel's PitchShift, up or down by ShiftUp.
uint16_t ShiftedFNumber(const SoundCells& s, int channel, int semitone) {
  // PitchShift counts 128ths of a semitone step. At semitone 0, whose step is 21, a shift of 64
  // gives 1345 >> 7 = 10, so 363 becomes 373 or 353; the shift of 1 set at a song start moves
  // nothing.
  const uint16_t product = static_cast<uint16_t>(FStepTable[static_cast<size_t>(semitone)] *
                                                 uint32_t{s.PitchShift[static_cast<size_t>(channel)]});
  const uint16_t amount = static_cast<uint16_t>((uint32_t{product} + 1) >> 7);
  const uint16_t f = FNumberTable[static_cast<size_t>(semitone)];
  return static_cast<uint16_t>(s.ShiftUp ? f + amount : f - amount);
}

// Frequency and key-on bytes of a melodic channel.
void KeyOnMelodic(SoundContext& rt, int channel, int semitone, int block) {
  SoundCells& s = rt.sound;
  const uint8_t bank = ParityBank(channel);
  SetShadows(s, channel, ShiftedFNumber(s, channel, semitone), block);
  // The low byte goes first, since the second register carries the high pitch bits together with
  // the key-on bit that starts the note.
  WriteFmRegister(rt, bank, static_cast<uint8_t>(0xA0 + channel), s.FreqShadow[static_cast<size_t>(channel)]);
  WriteFmRegister(rt, bank, static_cast<uint8_t>(0xB0 + channel),
                  static_cast<uint8_t>(s.KeyShadow[static_cast<size_t>(channel)] + 0x20));
}

uint16_t RhythmBit(int channel) { return static_cast<uint16_t>(1u << (15 - channel)); }

void PercussionOn(SoundContext& rt, int channel, int semitone, int block, uint16_t velocity) {
  SoundCells& s = rt.sound;
  const uint8_t bank = ParityBank(channel);
  SetShadows(s, channel, FNumberTable[static_cast<size_t>(semitone)], block);
  const uint8_t freq = s.FreqShadow[static_cast<size_t>(channel)];
  const uint8_t key = s.KeyShadow[static_cast<size_t>(channel)];
  // Channel 11 plays on chip channel 6 with both operators, and velocity acts on its carrier. Its
  // key byte is written without key-on, because the rhythm bit starts the drum.
  if (channel == 11) {
    WriteFmRegister(rt, bank, 0x53, CarrierValue(s, channel, velocity));
    WriteFmRegister(rt, bank, 0xA6, freq);
    WriteFmRegister(rt, bank, 0xB6, key);
  } else {
    WriteFmRegister(rt, bank, ModulatorLevelRegister(channel), ModulatorValue(s, channel, velocity));
    // Of the drums from 12 up only channel 13 sets a pitch, for chip channels 8 and 7; channels
    // 12, 14 and 15 use operators of those two and sound at whatever pitch they hold.
    if (channel == 13) {
      WriteFmRegister(rt, bank, 0xA8, freq);
      WriteFmRegister(rt, bank, 0xB8, key);
      WriteFmRegister(rt, bank, 0xA7, freq);
      WriteFmRegister(rt, bank, 0xB7, key);
    }
  }
  s.RhythmShadow = static_cast<uint16_t>(s.RhythmShadow | RhythmBit(channel));
  WriteRhythmRegister(rt, bank);
}

}  // namespace

void WriteFmRegister(SoundContext& rt, uint8_t reg, uint8_t value) {
  Machine& m = rt.machine;
  InterruptsOff pair(m);
  // With BankSplit set, bank 2 and an FmBase of 0x238 give ports 0x23A and 0x23B. With it clear
  // RegisterBank is ignored, so loops over both banks repeat their writes on the same ports.
  const uint16_t base = static_cast<uint16_t>(rt.sound.FmBase + (rt.sound.BankSplit ? rt.sound.RegisterBank : 0));
  m.Out(base, reg);
  m.Pause(31);
  m.Out(static_cast<uint16_t>(base + 1), value);
  m.Pause(51);
}

void WriteFmRegister(SoundContext& rt, uint8_t bank, uint8_t reg, uint8_t value) {
  InterruptsOff choice(rt.machine);
  rt.sound.RegisterBank = bank;
  WriteFmRegister(rt, reg, value);
}

void SilenceChip(SoundContext& rt) {
  Machine& m = rt.machine;
  const uint16_t rhythm = rt.sound.RhythmShadow;
  for (uint8_t bank : kBanks) {
    // Mask 0xC0 drops the drum bits and the rhythm enable, bit 5; the write with 0xE0 at the end
    // of the pass brings the enable back without the drums. RhythmShadow itself is not changed
    // here.
    WriteFmRegister(rt, bank, 0xBD, static_cast<uint8_t>(rhythm & 0xC0));
    for (uint8_t channel = 0; channel <= 8; ++channel) {
      WriteFmRegister(rt, bank, static_cast<uint8_t>(0xA0 + channel), 0);
      m.Pause(1000);
      WriteFmRegister(rt, bank, static_cast<uint8_t>(0xB0 + channel), 0);
      m.Pause(1000);
    }
    WriteFmRegister(rt, bank, 0xB0, 0);
    m.Pause(1000);
    WriteFmRegister(rt, bank, 0xB1, 0);
    m.Pause(1000);
    WriteFmRegister(rt, bank, 0xB2, 0);
    for (int channel = 0; channel < 16; ++channel) WriteFmRegister(rt, bank, CarrierLevelRegister(channel), 0);
    WriteFmRegister(rt, bank, 0xBD, static_cast<uint8_t>(rhythm & 0xE0));
  }
}

void LoadLevels(SoundContext& rt, int channel) {
  SoundCells& s = rt.sound;
  const uint32_t record = RecordOf(s, channel, 0x3F);
  const uint8_t modulator = InstrumentByte(s, record, 2);
  const uint8_t carrier = InstrumentByte(s, record, 3);
  // The record holds attenuation, turned round here so that LevelValue can scale it by velocity:
  // carrier byte 0x8A is kept as scaling 0x80 and level 53.
  s.ChannelLevels[static_cast<size_t>(channel)] = {
      static_cast<uint16_t>(modulator & 0xC0), static_cast<uint16_t>(carrier & 0xC0),
      static_cast<uint16_t>(63 - (modulator & 0x3F)), static_cast<uint16_t>(63 - (carrier & 0x3F)),
      static_cast<uint16_t>(InstrumentByte(s, record, 10) & 0x0E)};
}

void ProgramChannel(SoundContext& rt, int channel) {
  const SoundCells& s = rt.sound;
  const uint32_t record = RecordOf(s, channel, 0x0F);
  // In rhythm mode channels 6 to 10 load nothing. A drum from 12 up has one operator, which
  // kChannelRegisters lists as both halves, so loading one half is enough.
  if (s.RhythmMode == 0 || channel < 6) {
    LoadOperators(rt, channel, record, true, true, 0);
  } else if (channel == 11) {
    LoadOperators(rt, channel, record, true, false, 1);
    LoadOperators(rt, channel, record, false, true, 1);
  } else if (channel >= 12) {
    LoadOperators(rt, channel, record, true, false, 1);
  }
}

void NoteOn(SoundContext& rt, int channel, int semitone, int block, uint16_t velocity) {
  SoundCells& s = rt.sound;
  if (IsPercussion(s, channel)) {
    PercussionOn(rt, channel, semitone, block, velocity);
    return;
  }
  const uint8_t bank = ParityBank(channel);
  WriteFmRegister(rt, bank, CarrierLevelRegister(channel), CarrierValue(s, channel, velocity));
  // With feedback bits in the record the modulator level is not written here, so velocity changes
  // only the carrier.
  if (s.ChannelLevels[static_cast<size_t>(channel)].feedback == 0)
    WriteFmRegister(rt, bank, ModulatorLevelRegister(channel), ModulatorValue(s, channel, velocity));
  KeyOnMelodic(rt, channel, semitone, block);
}

void NoteOff(SoundContext& rt, int channel) {
  SoundCells& s = rt.sound;
  const uint8_t bank = ParityBank(channel);
  if (IsPercussion(s, channel)) {
    s.RhythmShadow = static_cast<uint16_t>(s.RhythmShadow & ~RhythmBit(channel));
    WriteRhythmRegister(rt, bank);
    return;
  }
  WriteFmRegister(rt, bank, static_cast<uint8_t>(0xA0 + channel), s.FreqShadow[static_cast<size_t>(channel)]);
  WriteFmRegister(rt, bank, static_cast<uint8_t>(0xB0 + channel),
                  static_cast<uint8_t>(s.KeyShadow[static_cast<size_t>(channel)] & 0xDF));
}

void Retune(SoundContext& rt, int channel, int semitone, int block) {
  SoundCells& s = rt.sound;
  if (IsPercussion(s, channel)) return;
  WriteFmRegister(rt, ParityBank(channel), CarrierLevelRegister(channel), CarrierValue(s, channel, s.EventVelocity));
  // KeyOnMelodic works the pitch out again, so the present PitchShift and ShiftUp take effect
  // here.
  KeyOnMelodic(rt, channel, semitone, block);
}

}  // namespace sirvane
