/*
 * Decodes a run-length coded 256-colour picture into the video segment. LoadpcxCommand turns the
 * script arguments into a PcxPlacement; LoadPcx checks the file, loads the palette and walks the
 * lines. One RunReader serves the whole picture, so DecodeLine has to consume skipped lines too,
 * or the next line would start at the wrong byte. Pixels are stored as they are read, so a file
 * that ends early leaves its first part on the screen.
 */
#include "graphics/pcx_loader.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "expression/point_readers.h"
#include "graphics/drawing_state.h"
#include "graphics/graphics_context.h"
#include "language/arguments.h"

namespace sirvane {

namespace {

constexpr uint64_t kHeaderBytes = 128;
constexpr uint64_t kPaletteBytes = 768;
constexpr uint64_t kPaletteMarkFromEnd = kPaletteBytes + 1;
constexpr size_t kReadBlockBytes = 1 << 15;

// The encoded stream from byte 128 to the end of the file, read a block at a time; runs are
// whole.
class RunReader {
 public:
  explicit RunReader(ByteSource& file) : file_(file), block_(kReadBlockBytes) {}
  // The next run: false at the end of the data.
  bool Next(uint8_t& count, uint8_t& value) {
    uint8_t byte = 0;
    if (!NextByte(byte)) return false;
    // A byte with both top bits set is a run: its low six bits are the count and the next byte the
    // value, so C5 07 gives five pixels of 7. Other bytes are one pixel of their own value.
    if ((byte & 0xC0) != 0xC0) {
      count = 1;
      value = byte;
      return true;
    }
    count = byte & 0x3F;
    return NextByte(value);
  }

 private:
  bool NextByte(uint8_t& byte) {
    // Both are 0 at the start, so the first call already reads a block.
    if (at_ == filled_) {
      filled_ = file_.ReadAt(offset_, block_);
      offset_ += filled_;
      at_ = 0;
      if (filled_ == 0) return false;
    }
    byte = block_[at_++];
    return true;
  }

  ByteSource& file_;
  std::vector<uint8_t> block_;
  uint64_t offset_ = kHeaderBytes;
  size_t at_ = 0;
  size_t filled_ = 0;
};

void LoadPalette(GraphicsContext& rt, std::span<const uint8_t> palette) {
  std::array<Rgb6, 256> colours;
  for (size_t i = 0; i < colours.size(); ++i) {
    // The file holds 8-bit levels and the BIOS takes 6-bit ones: 255 becomes 63.
    colours[i] = {static_cast<uint8_t>(palette[3 * i] >> 2), static_cast<uint8_t>(palette[3 * i + 1] >> 2),
                  static_cast<uint8_t>(palette[3 * i + 2] >> 2)};
  }
  rt.machine.BiosLoadPalette(0, 256, colours.data());
}

// Decodes one source line of bytesPerLine pixels or more; when drawn, every scaleX-th of its
// first `width` pixels goes to consecutive bytes from rowStart. False when the data ended
// inside the line.
bool DecodeLine(GraphicsContext& rt, RunReader& runs, uint16_t bytesPerLine, const PcxPlacement& p, bool drawn,
                uint16_t rowStart) {
  auto& segment = rt.machine.Video().segment;
  const uint32_t kept = drawn ? p.width : 0;
  const uint32_t scaleX = static_cast<uint32_t>(p.scaleX);
  uint32_t phase = 0;  // pixels since the last one drawn
  uint16_t written = 0;
  uint32_t produced = 0;
  while (produced < bytesPerLine) {
    uint8_t count = 0, value = 0;
    if (!runs.Next(count, value)) {
      rt.machine.SpendOnVideoBytes(written);
      return false;
    }
    // Pixels past the width, and those of a line that is not drawn, are decoded but not stored.
    const uint32_t end = std::min(produced + count, kept);
    for (uint32_t index = produced; index < end; ++index) {
      // The last pixel of each group is the one drawn: with scaleX 2 these are pixels 1, 3, 5
      // counted from 0, so a width of 10 writes 5 bytes.
      if (++phase < scaleX) continue;
      phase = 0;
      // The cast wraps the offset within 64 KB.
      segment[static_cast<uint16_t>(rowStart + written)] = value;
      ++written;
    }
    // The part of a run beyond bytesPerLine is dropped, not carried into the next line.
    produced += count;
  }
  rt.machine.SpendOnVideoBytes(written);
  return true;
}

}  // namespace

std::string PcxProblem(ByteSource& file) {
  const uint64_t size = file.Size();
  if (size < kHeaderBytes) return "not a PCX picture (" + std::to_string(size) + " bytes, shorter than its header)";
  std::array<uint8_t, 2> mark{};
  if (file.ReadAt(0, mark) != mark.size() || mark[0] != 10 || mark[1] != 5) {
    return "not a 256-colour version-5 PCX picture (no version-5 PCX header)";
  }
  uint8_t paletteMark = 0;
  // The size is tested first because the subtraction is unsigned and would wrap on a file shorter
  // than 769 bytes.
  if (size < kPaletteMarkFromEnd || file.ReadAt(size - kPaletteMarkFromEnd, {&paletteMark, 1}) != 1 ||
      paletteMark != 12) {
    return "not a 256-colour version-5 PCX picture (no 256-colour palette at its end)";
  }
  return "";
}

bool LoadPcx(GraphicsContext& rt, ByteSource& file, const PcxPlacement& p) {
  if (!PcxProblem(file).empty()) return false;
  std::array<uint8_t, kHeaderBytes> header{};
  std::array<uint8_t, kPaletteBytes> palette{};
  // Both reads come before the first change to the machine, so a failure here leaves the screen
  // and palette alone.
  if (file.ReadAt(0, header) != header.size() || file.ReadAt(file.Size() - kPaletteBytes, palette) != palette.size()) {
    return false;
  }
  const uint16_t bytesPerLine = static_cast<uint16_t>(header[66] | (header[67] << 8));
  LoadPalette(rt, palette);
  // A zero or negative scale draws nothing, but the palette is loaded by now and the call still
  // succeeds.
  if (p.scaleX <= 0 || p.scaleY <= 0) return true;
  RunReader runs(file);
  const uint32_t scaleY = static_cast<uint32_t>(p.scaleY);
  uint32_t phase = 0;  // lines since the last one drawn
  uint16_t rowStart = p.target;
  for (uint32_t line = 0; line < p.height; ++line) {
    const bool drawn = ++phase == scaleY;
    if (drawn) phase = 0;
    if (!DecodeLine(rt, runs, bytesPerLine, p, drawn, rowStart)) break;  // the file ended: stop there
    // Only drawn lines move the target down, so the shrunken picture has no gaps.
    if (drawn) rowStart = static_cast<uint16_t>(rowStart + kScreenPitch);
  }
  return true;
}

bool LoadPcx(GraphicsContext& rt, std::span<const uint8_t> file, const PcxPlacement& p) {
  MemoryBytes bytes(file);
  return LoadPcx(rt, bytes, p);
}

void LoadpcxCommand(GraphicsContext& rt) {
  rt.script.LineHandled = 1;
  ReadText(rt, rt.args.ArgumentWord);
  const std::string name = rt.args.ArgumentWord;
  ReadFirstPoint(rt);
  ReadRadiusPair(rt);
  ReadInteger(rt);
  PcxPlacement placement;
  placement.target = static_cast<uint16_t>(rt.args.FirstX + kScreenPitch * rt.args.FirstY);
  // Stored before the mode is looked at, so the other modes still set the target offset.
  rt.drawing.VideoMemory = placement.target;
  if (rt.args.IntegerResult != kLoadingPictureMode) return;
  const std::unique_ptr<ShowFileReader> file = rt.machine.OpenFile("picture", name);
  if (!file) return;
  // LoadPcx makes the same check but returns only false; asking here gives the reason for the
  // warning.
  if (const std::string problem = PcxProblem(*file); !problem.empty()) {
    rt.machine.WarnAboutFile(FileFailure::Use, "picture", name, problem);
    return;
  }
  placement.width = static_cast<uint16_t>(rt.args.RadiusX);
  placement.height = static_cast<uint16_t>(rt.args.RadiusY);
  placement.scaleX = rt.drawing.ScaleX;
  placement.scaleY = rt.drawing.ScaleY;
  LoadPcx(rt, *file, placement);
}

}  // namespace sirvane
