// The part both hosts share: the machine's outputs go to the run's captures.
#pragma once

#include "capture/captures.h"
#include "platform/host_link.h"

namespace sirvane {

class CapturingHost : public HostLink {
 public:
  explicit CapturingHost(CaptureOptions options) : captures_(std::move(options)) {}

  // Before the run: creates the files that must exist from its start; false after a message.
  bool StartCaptures(int soundRateHz) { return captures_.Start(soundRateHz); }
  // After the run: completes the captures (a failure is in the run's RunOutputs).
  void Finish(Machine& machine) { captures_.Finish(machine); }

  void OnText(ShowTime now, std::string_view commandWord, std::string_view text) override {
    captures_.OnText(now, commandWord, text);
  }
  void OnFmWrite(ShowTime now, int bank, uint8_t reg, uint8_t value) override {
    captures_.OnFmWrite(now, bank, reg, value);
  }
  bool WantsTrace() const override { return captures_.Traces(); }
  void OnTrace(ShowTime now, std::string_view source, int line, std::string_view text) override {
    captures_.OnTrace(now, source, line, text);
  }
  void OnPlacedText(ShowTime now, const PlacedText& place, std::string_view text) override {
    captures_.OnPlacedText(now, place, text);
  }
  void OnScreenCleared(ShowTime now) override { captures_.OnScreenCleared(now); }
  void BeforeModeSet(Machine& machine, uint8_t newMode) override {
    (void)newMode;
    captures_.BeforeModeSet(machine);
  }
  void OnAudio(const int16_t* interleavedStereo, size_t frames, int sampleRateHz) override {
    (void)sampleRateHz;
    captures_.OnAudio(interleavedStereo, frames);
  }

 protected:
  Captures captures_;
};

}  // namespace sirvane
