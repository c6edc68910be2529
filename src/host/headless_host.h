// The host without a window or sound device: virtual time runs free, keys come from a
// schedule, and the run ends at a time bound.
#pragma once

#include <optional>
#include <vector>

#include "host/captures.h"
#include "host/key_feeder.h"
#include "platform/host_link.h"

namespace sirvane {

class InterruptWatch;

struct HeadlessOptions {
  std::optional<ShowTime> until;   // end with status 0; nothing: the default bound, status 124
  std::vector<ScheduledKey> keys;
  CaptureOptions captures;
  InterruptWatch* interrupt = nullptr;  // Ctrl+C ends the run with status 130
};

class HeadlessHost : public HostLink {
 public:
  explicit HeadlessHost(HeadlessOptions options);

  // Keys typed after the schedule's (text from standard input).
  void AddKeys(const std::vector<ScheduledKey>& keys) { keys_.Add(keys); }
  // After the run: completes the captures.
  void Finish(Machine& machine) { captures_.Finish(machine); }

  ShowTime NextDeadline() const override;
  void Reached(Machine& machine, ShowTime now) override;
  void OnText(ShowTime now, std::string_view commandWord, std::string_view text) override;
  void OnFmWrite(ShowTime now, int bank, uint8_t reg, uint8_t value) override;
  void BeforeModeSet(Machine& machine, uint8_t newMode) override;
  bool WantsAudio() const override { return wantsAudio_; }
  void OnAudio(const int16_t* interleavedStereo, size_t frames, int sampleRateHz) override;

 private:
  ShowTime bound_;
  int boundStatus_;
  InterruptWatch* interrupt_;
  bool wantsAudio_;  // declared before captures_: read from the options before they move
  KeyFeeder keys_;
  Captures captures_;
  bool ended_ = false;
  unsigned callsSincePoll_ = 0;
};

}  // namespace sirvane
