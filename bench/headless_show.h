// What the benchmarks share: a scratch show folder, and a whole show run headless.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/headless_host.h"
#include "interpreter/program.h"
#include "interpreter/runtime.h"

namespace sirvane {

// A folder of its own for the life of one benchmark.
class BenchFolder {
 public:
  explicit BenchFolder(const std::string& purpose)
      : folder_(std::filesystem::temp_directory_path() / ("sirvane-" + purpose + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  // A file read in place, through a link.
  void Link(const std::string& name, const std::filesystem::path& target) const {
    std::filesystem::create_symlink(target, folder_ / name);
  }
  const std::filesystem::path& Path() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// Runs `script` of `folder` for `seconds` of show time, its messages dropped; returns the
// lines interpreted.
inline double RunHeadlessShow(const std::filesystem::path& folder, const std::string& script, double seconds,
                              bool allowOutsideFiles = false) {
  HeadlessOptions options;
  options.until = FromSeconds(seconds);
  HeadlessHost host(std::move(options));
  std::ostringstream messages;
  MachineOptions machineOptions;
  machineOptions.showFolder = folder;
  machineOptions.allowOutsideFiles = allowOutsideFiles;
  machineOptions.standardOutput = &messages;
  machineOptions.standardError = &messages;
  Machine machine(machineOptions, &host);
  Runtime rt(machine);
  // The step after every line counts the lines in a cell no benchmark's script touches.
  rt.bodies.tapRecording = +[](Runtime& r) { r.vars.DoubleVariables[25] += 1.0; };
  RunProgram(rt, script);
  return rt.vars.DoubleVariables[25];
}

}  // namespace sirvane
