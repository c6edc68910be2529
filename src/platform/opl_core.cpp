#include "platform/opl_core.h"

#include "platform/machine.h"

namespace sirvane {

std::unique_ptr<OplEmulator> MakeOplEmulator(OplCore core, int rateHz) {
  switch (core) {
    case OplCore::Mame: return MakeMameEmulator(rateHz);
    case OplCore::Woody: return MakeWoodyEmulator(rateHz);
    case OplCore::Nuked: break;
  }
  return MakeNukedEmulator(rateHz);
}

void SpreadMonoToStereo(int16_t* stereo, size_t frames) {
  for (size_t i = frames; i-- > 0;) {
    stereo[2 * i] = stereo[i];
    stereo[2 * i + 1] = stereo[i];
  }
}

}  // namespace sirvane
