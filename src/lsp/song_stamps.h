// The checker's measured songs kept from one check to the next, each forgotten when its file
// changes on disk.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "checker/line_checker.h"

namespace sirvane {

class KeptSongs {
 public:
  // The songs measured so far whose files are as they were when measured.
  SongCache& Fresh();

 private:
  struct Stamp {
    std::filesystem::file_time_type written{};
    uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp StampOf(const std::string& file);

  SongCache songs_;
  std::map<std::string, Stamp> stamps_;
};

}  // namespace sirvane
