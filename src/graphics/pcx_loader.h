// "loadpcx": a 256-colour PCX picture decoded straight into video memory, palette first.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "graphics/graphics_context.h"
#include "platform/byte_source.h"

namespace sirvane {

inline constexpr int16_t kLoadingPictureMode = 9;  // the one mode of "loadpcx" that loads the picture

struct PcxPlacement {
  uint16_t target = 0;  // video offset of the first drawn row
  uint16_t width = 0;   // source pixels kept per line
  uint16_t height = 0;  // source lines decoded
  int16_t scaleX = 1;   // every scaleX-th pixel of a line is drawn
  int16_t scaleY = 1;   // every scaleY-th line is drawn
};

// Why the loader would refuse the file ("" when it takes it): its header and palette mark.
std::string PcxProblem(ByteSource& file);

// Checks the file as PcxProblem does; when it passes, loads the palette and decodes the lines
// into the video segment as they are read. False (and nothing changed) when a check fails.
bool LoadPcx(GraphicsContext& rt, ByteSource& file, const PcxPlacement& placement);
bool LoadPcx(GraphicsContext& rt, std::span<const uint8_t> file, const PcxPlacement& placement);

void LoadpcxCommand(GraphicsContext& rt);  // "loadpcx"

}  // namespace sirvane
