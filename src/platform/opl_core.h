// An OPL emulator core from AdPlug's library, driven as one OPL2 chip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace sirvane {

enum class OplCore;

class OplEmulator {
 public:
  virtual ~OplEmulator() = default;
  virtual void Write(uint8_t reg, uint8_t value) = 0;
  // Renders `frames` frames of interleaved stereo.
  virtual void Generate(int16_t* stereo, size_t frames) = 0;
  // Every operator's envelope has run out: the chip makes no sound until a key is struck.
  virtual bool EnvelopesEnded() const = 0;
};

std::unique_ptr<OplEmulator> MakeNukedEmulator(int rateHz);
std::unique_ptr<OplEmulator> MakeMameEmulator(int rateHz);
std::unique_ptr<OplEmulator> MakeWoodyEmulator(int rateHz);
std::unique_ptr<OplEmulator> MakeOplEmulator(OplCore core, int rateHz);

// The emulator cores one can choose, the default first: what --opl takes, its help, the tests
// and the benchmarks all read this one list.
struct OplCoreRow {
  OplCore core;
  std::string_view name;  // the --opl word
  std::string_view description;
  std::unique_ptr<OplEmulator> (*make)(int rateHz);
};
std::span<const OplCoreRow> OplCores();
const OplCoreRow* FindOplCore(std::string_view name);  // null for a name that is none
std::string OplCoreNames();                            // "nuked (default), mame, woody"

// Copies a mono block to both channels of `stereo`, in place (mono in the first half).
void SpreadMonoToStereo(int16_t* stereo, size_t frames);

}  // namespace sirvane
