// The seconds of a MIDI song's pulses, from its tempo changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kar/midi_file.h"

namespace sirvane::tools {

class TempoMap {
 public:
  // Reads the tempo events of `song`; a tempo of 0 cannot be played and is left out, with a
  // note in `warnings`.
  TempoMap(const MidiFile& song, std::vector<std::string>& warnings);

  double Seconds(uint64_t pulse) const;

 private:
  struct Change {
    uint64_t pulse = 0;
    double seconds = 0;          // when it takes effect
    double secondsPerPulse = 0;  // from then on
  };
  std::vector<Change> changes_;  // the first at pulse 0
};

}  // namespace sirvane::tools
