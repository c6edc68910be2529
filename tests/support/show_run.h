// Runs the show program in-process on a script in a scratch folder, with the headless host.
#pragma once

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "host/key_schedule.h"
#include "interpreter/program.h"
#include "interpreter/runtime.h"
#include "support/scratch_folder.h"

namespace sirvane::testing {

class ShowRun {
 public:
  void Write(const std::string& name, const std::string& bytes) const { folder_.Write(name, bytes); }
  // A folder in the show folder, where a script may name a file.
  void MakeFolder(const std::string& name) const { folder_.MakeFolder(name); }

  // Keys at their show times; text typed one key every 30 ms from `start`.
  void Press(double seconds, uint16_t keyWord) { keys_.push_back({FromSeconds(seconds), keyWord}); }
  void Press(const std::vector<ScheduledKey>& keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }
  void Type(double start, const std::string& text) {
    size_t skipped = 0;
    for (const auto& key : TypedTextKeys(text, FromSeconds(start), skipped)) keys_.push_back(key);
  }

  // Starts the program (keyboard mode without a name) and runs it to its end or to `until`
  // seconds of show time; `prepare` may change the runtime first. Returns the exit status.
  template <typename Prepare>
  int Run(const std::optional<std::string>& scriptName, double until, Prepare prepare) {
    HeadlessOptions options;
    options.until = FromSeconds(until);
    options.keys = keys_;
    std::stable_sort(options.keys.begin(), options.keys.end(),
                     [](const ScheduledKey& a, const ScheduledKey& b) { return a.time < b.time; });
    options.captures.transcriptSink = &transcript;
    options.captures.messages = &err;
    host_.emplace(std::move(options));
    MachineOptions machineOptions;
    machineOptions.showFolder = folder_.Path();
    machineOptions.standardOutput = &out;
    machineOptions.standardError = &err;
    machine_.emplace(machineOptions, &*host_);
    rt_.emplace(*machine_);
    prepare(*rt_);
    const int status = RunProgram(*rt_, scriptName);
    host_->Finish(*machine_);
    return status;
  }
  int Run(const std::optional<std::string>& scriptName, double until = 60.0) {
    return Run(scriptName, until, [](Runtime&) {});
  }

  Runtime& rt() { return *rt_; }
  Machine& machine() { return *machine_; }

  std::ostringstream out, err, transcript;

 private:
  ScratchFolder folder_;
  std::vector<ScheduledKey> keys_;
  std::optional<HeadlessHost> host_;
  std::optional<Machine> machine_;
  std::optional<Runtime> rt_;
};

}  // namespace sirvane::testing
