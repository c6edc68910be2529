// Sound card set-up: finding the FM chip's port, the output level, stereo and mono.
#pragma once

#include <cstdint>

#include "sound/sound_context.h"

namespace sirvane {

// Probes 0x238, 0x258 and 0x278 for an FM chip; the first that answers becomes FmBase.
void DetectCard(SoundContext& rt);

// The set key "volume": level n & 0x7F, at most 8, through OutputLevelTable to the level port.
void SetOutputLevel(SoundContext& rt, int16_t value);

// The set keys "stereo" (BankSplit clear) and "mono" (BankSplit set).
void SetStereo(SoundContext& rt);
void SetMono(SoundContext& rt);

}  // namespace sirvane
