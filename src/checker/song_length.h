// How long a song plays, measured by playing it through the music player with no sound.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace sirvane {

inline constexpr double kTimerPointsPerSecond = 18.2;  // ScriptTimer gains this much a second of song

struct SongLength {
  uint16_t clockRate = 0;  // the music clock rate, after any "songtempo" override
  float scriptTimer = 0;   // ScriptTimer when the song ends, in the units "waittimer" waits for
  bool ends = true;        // false: still playing after an hour of ticks
  double seconds = 0;      // how long it plays
  bool ranOff = false;     // it ended where its stream ran off the part of the file the player reads

  bool operator==(const SongLength&) const = default;
};

// Plays song file `name` (as a show names it, ".cmf" included) of the show in `showFolder`
// tick by tick, from "cleartimer", until its end (or an hour of its ticks); nothing when the
// file cannot be opened.
std::optional<SongLength> MeasureSong(const std::filesystem::path& showFolder, const std::string& name,
                                      uint16_t songTempo);

}  // namespace sirvane
