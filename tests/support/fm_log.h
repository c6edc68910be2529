// An FM register log read back: every write with its time, and the key-ons it strikes.
#pragma once

#include <filesystem>
#include <vector>

namespace sirvane::testing {

struct FmWrite {
  double time = 0;
  int bank = 0;  // 0 or 2
  int reg = 0;
  int value = 0;
};

std::vector<FmWrite> ReadFmLog(const std::filesystem::path& log);

// The times of the melodic key-ons (key bit of 0xB0-0xB8 set) and the rhythm strikes (a drum bit
// of 0xBD set in rhythm mode) on bank 0, in order.
std::vector<double> KeyOnTimes(const std::vector<FmWrite>& writes);

}  // namespace sirvane::testing
