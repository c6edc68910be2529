/*
 * Keeps the selectable emulator cores in one table, which serves lookup by name, the printed list
 * of names and construction by enum value. The first row is the default: its name is marked so,
 * and its factory also serves an enum value that no row holds.
 */
#include "platform/opl_core.h"

#include "platform/machine.h"

namespace sirvane {

namespace {

constexpr OplCoreRow kCores[] = {
    {OplCore::Nuked, "nuked", "Nuked OPL3, exact to the chip's cycles", MakeNukedEmulator},
    {OplCore::Mame, "mame", "the MAME YM3812 core", MakeMameEmulator},
    {OplCore::Woody, "woody", "the woody OPL emulator", MakeWoodyEmulator},
};

}  // namespace

std::span<const OplCoreRow> OplCores() { return kCores; }

const OplCoreRow* FindOplCore(std::string_view name) {
  for (const OplCoreRow& row : kCores) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

std::string OplCoreNames() {
  std::string names;
  for (const OplCoreRow& row : kCores) {
    names += names.empty() ? std::string(row.name) + " (default)" : ", " + std::string(row.name);
  }
  return names;
}

std::unique_ptr<OplEmulator> MakeOplEmulator(OplCore core, int rateHz) {
  for (const OplCoreRow& row : kCores) {
    if (row.core == core) return row.make(rateHz);
  }
  return kCores[0].make(rateHz);
}

void SpreadMonoToStereo(int16_t* stereo, size_t frames) {
  // Runs from the last frame down because frame i is written at 2i and 2i + 1: {a, b} puts b at 2
  // and 3, then a at 0 and 1. Going upwards would overwrite b before it was read.
  for (size_t i = frames; i-- > 0;) {
    stereo[2 * i] = stereo[i];
    stereo[2 * i + 1] = stereo[i];
  }
}

}  // namespace sirvane
