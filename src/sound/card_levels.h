// The two card levels, sent to the sound card's command port, and the Ins and Del keys that move them.
#pragma once
#include "sound/sound_context.h"

namespace sirvane {

// 0x41, CardLevelA, 0x42, CardLevelB to the command port, with a pause of 200 counts
// between the bytes.
void SendCardLevels(SoundContext& rt);

// Ins: each level up by 10 while below 245; Del: each down by 10 while above 10. After a
// pause of a few milliseconds the levels are sent.
void RaiseCardLevels(SoundContext& rt);
void LowerCardLevels(SoundContext& rt);

}  // namespace sirvane
