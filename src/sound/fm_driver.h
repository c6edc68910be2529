// The FM driver: register writes to the OPL2 chip and the channel operations built on them.
#pragma once

#include <cstdint>

#include "sound/sound_context.h"

namespace sirvane {

// Register number to FmBase (+ RegisterBank when BankSplit is set), pause 31 counts,
// value to the next port, pause 51 counts; never split by the tick handler.
void WriteFmRegister(SoundContext& rt, uint8_t reg, uint8_t value);
// The same after selecting `bank` (0 or 2) as RegisterBank; choice and pair are one unsplit step.
void WriteFmRegister(SoundContext& rt, uint8_t bank, uint8_t reg, uint8_t value);

// Keys every channel off and silences every carrier, on both banks.
void SilenceChip(SoundContext& rt);

// ChannelLevels[n] from the record of ChannelProgram[n] & 0x3F; writes nothing.
void LoadLevels(SoundContext& rt, int channel);
// Loads the chip's channel from the record of ChannelProgram[n] & 0x0F, on both banks.
void ProgramChannel(SoundContext& rt, int channel);

void NoteOn(SoundContext& rt, int channel, int semitone, int block, uint16_t velocity);
void NoteOff(SoundContext& rt, int channel);
// Re-tunes (and keys on again) a melodic channel, with EventVelocity as its velocity.
void Retune(SoundContext& rt, int channel, int semitone, int block);

}  // namespace sirvane
