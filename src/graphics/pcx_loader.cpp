#include "graphics/pcx_loader.h"

#include <array>
#include <string>

#include "expression/point_readers.h"
#include "graphics/drawing_state.h"
#include "language/arguments.h"
#include "language/runtime.h"

namespace sirvane {

namespace {

constexpr size_t kHeaderBytes = 128;
constexpr size_t kPaletteBytes = 768;
constexpr size_t kPaletteMarkFromEnd = kPaletteBytes + 1;

// The encoded stream from byte 128 to the end of the file; runs are whole.
class RunReader {
 public:
  explicit RunReader(std::span<const uint8_t> data) : data_(data) {}
  // The next run: false at the end of the data.
  bool Next(uint8_t& count, uint8_t& value) {
    if (at_ >= data_.size()) return false;
    const uint8_t byte = data_[at_++];
    if ((byte & 0xC0) != 0xC0) {
      count = 1;
      value = byte;
      return true;
    }
    if (at_ >= data_.size()) return false;
    count = byte & 0x3F;
    value = data_[at_++];
    return true;
  }

 private:
  std::span<const uint8_t> data_;
  size_t at_ = 0;
};

void LoadPalette(Runtime& rt, std::span<const uint8_t> palette) {
  std::array<Rgb6, 256> colours;
  for (size_t i = 0; i < colours.size(); ++i) {
    colours[i] = {static_cast<uint8_t>(palette[3 * i] >> 2), static_cast<uint8_t>(palette[3 * i + 1] >> 2),
                  static_cast<uint8_t>(palette[3 * i + 2] >> 2)};
  }
  rt.machine.BiosLoadPalette(0, 256, colours.data());
}

// Decodes one source line of bytesPerLine pixels or more; when drawn, the kept pixels go to
// consecutive bytes from rowStart. False when the data ended inside the line.
bool DecodeLine(Runtime& rt, RunReader& runs, uint16_t bytesPerLine, const PcxPlacement& p, bool drawn,
                uint16_t rowStart) {
  auto& segment = rt.machine.Video().segment;
  uint16_t written = 0;
  uint32_t produced = 0;
  while (produced < bytesPerLine) {
    uint8_t count = 0, value = 0;
    if (!runs.Next(count, value)) {
      rt.machine.SpendOnVideoBytes(written);
      return false;
    }
    for (uint32_t index = produced; drawn && index < produced + count; ++index) {
      if (index >= p.width || index % static_cast<uint32_t>(p.scaleX) != static_cast<uint32_t>(p.scaleX - 1)) continue;
      segment[static_cast<uint16_t>(rowStart + written)] = value;
      ++written;
    }
    produced += count;
  }
  rt.machine.SpendOnVideoBytes(written);
  return true;
}

}  // namespace

bool LoadPcx(Runtime& rt, std::span<const uint8_t> file, const PcxPlacement& p) {
  if (file.size() < kHeaderBytes || file[0] != 10 || file[1] != 5) return false;
  if (file.size() < kPaletteMarkFromEnd || file[file.size() - kPaletteMarkFromEnd] != 12) return false;
  const uint16_t bytesPerLine = static_cast<uint16_t>(file[66] | (file[67] << 8));
  LoadPalette(rt, file.last(kPaletteBytes));
  if (p.scaleX <= 0 || p.scaleY <= 0) return true;
  RunReader runs(file.subspan(kHeaderBytes));
  uint16_t rowStart = p.target;
  for (uint32_t line = 0; line < p.height; ++line) {
    const bool drawn = line % static_cast<uint32_t>(p.scaleY) == static_cast<uint32_t>(p.scaleY - 1);
    if (!DecodeLine(rt, runs, bytesPerLine, p, drawn, rowStart)) break;  // the file ended: stop there
    if (drawn) rowStart = static_cast<uint16_t>(rowStart + kScreenPitch);
  }
  return true;
}

void LoadpcxCommand(Runtime& rt) {
  rt.script.LineHandled = 1;
  ReadText(rt, rt.args.ArgumentWord);
  const std::string name = rt.args.ArgumentWord;
  ReadFirstPoint(rt);
  ReadRadiusPair(rt);
  ReadInteger(rt);
  PcxPlacement placement;
  placement.target = static_cast<uint16_t>(rt.args.FirstX + kScreenPitch * rt.args.FirstY);
  rt.drawing.VideoMemory = placement.target;
  if (rt.args.IntegerResult != 9) return;
  const auto file = rt.machine.ReadFile(name);
  if (!file) return;
  placement.width = static_cast<uint16_t>(rt.args.RadiusX);
  placement.height = static_cast<uint16_t>(rt.args.RadiusY);
  placement.scaleX = rt.drawing.ScaleX;
  placement.scaleY = rt.drawing.ScaleY;
  LoadPcx(rt, *file, placement);
}

}  // namespace sirvane
