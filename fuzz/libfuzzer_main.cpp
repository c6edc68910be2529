// The libFuzzer entry of one target, named at build time by SIRVANE_FUZZ_TARGET.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const sirvane::fuzz::FuzzTarget* target = sirvane::fuzz::FindFuzzTarget(SIRVANE_FUZZ_TARGET);
  if (target == nullptr) {
    std::fprintf(stderr, "no fuzz target named %s\n", SIRVANE_FUZZ_TARGET);
    std::abort();
  }
  target->run({data, size});
  return 0;
}
