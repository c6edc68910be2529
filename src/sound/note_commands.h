// The commands "playnote" (one FM note on channel 0) and "playvoice" (a raw voice file).
#pragma once

#include <cstdint>

#include "platform/byte_source.h"
#include "sound/sound_context.h"

namespace sirvane {

// One note on channel 0 for 1,000 x 1,000 counts; note 1 to 18, block 0 to 7 and velocity
// 0 to 127, each clamped to those ends.
void PlaySingleNote(SoundContext& rt, int16_t note, int16_t block, int16_t velocity);
// The bytes to the voice port, each followed by speed * 10 + 2 counts; level 0 to 8.
void PlayVoice(SoundContext& rt, ByteSource& voice, int16_t speed, int16_t level);

void PlayNoteCommand(SoundContext& rt);
// A voice file that cannot be opened ends the run (status 4) through the normal shutdown.
void PlayVoiceCommand(SoundContext& rt);

}  // namespace sirvane
