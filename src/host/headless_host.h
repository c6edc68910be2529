// The host without a window or sound device: virtual time runs free, keys come from a
// schedule, and the run ends at a time bound.
#pragma once

#include <optional>
#include <vector>

#include "host/capturing_host.h"
#include "host/key_feeder.h"
#include "host/run_progress.h"
#include "platform/host_link.h"
#include "platform/run_ended.h"

namespace sirvane {

class InterruptWatch;

struct HeadlessOptions {
  std::optional<ShowTime> until;  // end with status 0; nothing: the default bound, status 124
  std::vector<ScheduledKey> keys;
  CaptureOptions captures;
  InterruptWatch* interrupt = nullptr;  // SIGINT (Ctrl+C), SIGTERM, SIGHUP end the run
  std::ostream* progress = nullptr;     // where the progress line goes; nullptr: nowhere
};

class HeadlessHost : public CapturingHost {
 public:
  explicit HeadlessHost(HeadlessOptions options);

  // Keys typed after the schedule's (text from standard input).
  // Types standard input, read a line at a time as the run reaches it (see KeyFeeder).
  void TypeInput(std::unique_ptr<TypedInput> input);
  ShowTime NextDeadline() const override;
  void Reached(Machine& machine, ShowTime now) override;
  // With no key left to come, a wait for one ends the run (status 124).
  void WaitingForKey(Machine& machine, const std::string& where) override;
  bool WantsAudio() const override { return captures_.RecordsSound(); }
  // After the run: the progress line goes, then the captures are completed.
  void Finish(Machine& machine) {
    progress_.Stop();
    CapturingHost::Finish(machine);
  }

 private:
  void ShowProgress(ShowTime now);
  [[noreturn]] void End(RunEnded end);

  ShowTime bound_;
  int boundStatus_;
  InterruptWatch* interrupt_;
  KeyFeeder keys_;
  RunProgress progress_;
  bool ended_ = false;
  unsigned callsSincePoll_ = 0;
  ShowTime lastPoll_ = 0;
};

}  // namespace sirvane
