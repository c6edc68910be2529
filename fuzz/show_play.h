// Plays a fuzzed show in-process, in a fresh show folder holding the built demo show, a voice
// file and a folder below; each play writes its own files there and runs headless.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/key_schedule.h"

namespace sirvane::fuzz {

struct ShowPlay {
  std::string script;                                      // the script, played as "f" (f.qap); empty: keyboard mode
  std::vector<std::pair<std::string, std::string>> files;  // name and bytes, written beside it
  std::vector<ScheduledKey> keys;
  std::string typed;  // typed from 0.1 s of show time on
  double untilSeconds = 1.0;
};

void Play(const ShowPlay& play);

}  // namespace sirvane::fuzz
