// The fill masks of the shapes, the two-pass mixed colours, and reading a fill number.
#pragma once

#include <array>
#include <cstdint>

#include "graphics/graphics_context.h"

namespace sirvane {

inline constexpr int16_t kFillCount = 24;
using FillMask = std::array<uint8_t, 8>;  // top row first; a 1 bit paints

// Indexed by the fill number; fill 0 is the all-zero mask (an outline for the shapes).
extern const std::array<FillMask, kFillCount> FillMasks;

struct FillPass {
  int16_t fill;
  int16_t colour;
};

struct MixedColour {
  int16_t colour;
  std::array<FillPass, 2> passes;  // the second paints through its mask over the first
};

// The mixed colour of a colour number, or nullptr when it is a plain colour.
const MixedColour* FindMixedColour(int16_t colour);

// GfxSetFillMask with the entry of a fill number from 0 to 23.
void SetFillMask(GraphicsContext& rt, int16_t fill);

// A fill number from a script: one outside 0 to 23 is warned about and taken as 0.
int16_t CheckedFill(GraphicsContext& rt, int16_t fill);

// ReadInteger and SkipSeparators, the value passed through CheckedFill.
int16_t ReadFill(GraphicsContext& rt);

}  // namespace sirvane
