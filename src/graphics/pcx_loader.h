// "loadpcx": a 256-colour PCX picture decoded straight into video memory, palette first.
#pragma once

#include <cstdint>
#include <span>

namespace sirvane {

struct Runtime;

struct PcxPlacement {
  uint16_t target = 0;  // video offset of the first drawn row
  uint16_t width = 0;   // source pixels kept per line
  uint16_t height = 0;  // source lines decoded
  int16_t scaleX = 1;   // every scaleX-th pixel of a line is drawn
  int16_t scaleY = 1;   // every scaleY-th line is drawn
};

// Whether the loader takes the file: a version-5 PCX header and the mark of a 256-colour
// palette before the last 768 bytes.
bool PcxAcceptable(std::span<const uint8_t> file);

// Checks the file's header and palette mark; when they pass, loads the palette and decodes
// the lines into the video segment. False (and nothing changed) when a check fails.
bool LoadPcx(Runtime& rt, std::span<const uint8_t> file, const PcxPlacement& placement);

void LoadpcxCommand(Runtime& rt);  // "loadpcx"

}  // namespace sirvane
