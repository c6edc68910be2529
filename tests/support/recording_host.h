// A host for machine tests: scheduled deadlines and keys, and everything the machine hands out.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/host_link.h"
#include "platform/machine.h"

namespace sirvane::testing {

struct FmWrite {
  ShowTime at;
  int bank;
  uint8_t reg;
  uint8_t value;
  bool operator==(const FmWrite&) const = default;
};

class RecordingHost : public HostLink {
 public:
  // Actions run when show time reaches their time (a key push, a throw).
  std::multimap<ShowTime, std::function<void(Machine&)>> schedule;
  std::vector<ShowTime> reached;
  std::vector<ShowTime> idleTargets;
  std::vector<FmWrite> fmWrites;
  std::vector<int16_t> audio;  // interleaved stereo
  int audioRateHz = 0;
  bool exactSound = true;  // false: as the window, which may leave a chip at rest unrendered

  void At(ShowTime t, std::function<void(Machine&)> action) { schedule.emplace(t, std::move(action)); }

  ShowTime NextDeadline() const override { return schedule.empty() ? kNever : schedule.begin()->first; }
  void Reached(Machine& machine, ShowTime now) override {
    reached.push_back(now);
    while (!schedule.empty() && schedule.begin()->first <= now) {
      auto action = std::move(schedule.begin()->second);
      schedule.erase(schedule.begin());
      action(machine);
    }
  }
  void IdleUntil(Machine&, ShowTime until) override { idleTargets.push_back(until); }
  void OnFmWrite(ShowTime now, int bank, uint8_t reg, uint8_t value) override {
    fmWrites.push_back({now, bank, reg, value});
  }
  bool NeedsExactSound() const override { return exactSound; }
  void OnAudio(const int16_t* frames, size_t count, int rateHz) override {
    audio.insert(audio.end(), frames, frames + 2 * count);
    audioRateHz = rateHz;
  }
};

}  // namespace sirvane::testing
