/*
 * Parses a text log of FM writes, and finds note starts by replaying bank 0 against the last value
 * of each register.
 */
#include "support/fm_log.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace sirvane::testing {

std::vector<FmWrite> ReadFmLog(const std::filesystem::path& log) {
  std::vector<FmWrite> writes;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    FmWrite w;
    std::string reg, value;
    // Blank or short lines are dropped. The last two fields are hex, with or without 0x.
    if (!(fields >> w.time >> w.bank >> reg >> value)) continue;
    w.reg = std::stoi(reg, nullptr, 16);
    w.value = std::stoi(value, nullptr, 16);
    writes.push_back(w);
  }
  return writes;
}

std::vector<double> KeyOnTimes(const std::vector<FmWrite>& writes) {
  std::vector<double> times;
  std::map<int, int> last;  // by register, bank 0 (both banks get the same writes)
  for (const FmWrite& w : writes) {
    if (w.bank != 0) continue;
    const int before = last[w.reg];
    if (w.reg >= 0xB0 && w.reg <= 0xB8 && (w.value & 0x20) && !(before & 0x20)) times.push_back(w.time);
    // One write can strike several drums: 0x20 followed by 0x31 newly sets bits 0 and 4, so its
    // time is added twice.
    for (int bit = 0; w.reg == 0xBD && (w.value & 0x20) && bit < 5; ++bit) {
      if ((w.value & (1 << bit)) && !(before & (1 << bit))) times.push_back(w.time);
    }
    last[w.reg] = w.value;
  }
  return times;
}

}  // namespace sirvane::testing
