#include "host/headless_host.h"

#include <algorithm>

#include "host/interrupt_watch.h"
#include "host/run_bounds.h"

namespace sirvane {

namespace {

// Ctrl+C is looked for on every so many platform calls: a system call each time would cost.
constexpr unsigned kCallsPerInterruptPoll = 4096;

}  // namespace

HeadlessHost::HeadlessHost(HeadlessOptions options)
    : bound_(options.until.value_or(kDefaultHeadlessBound)),
      boundStatus_(options.until ? 0 : kStatusTimeBound),
      interrupt_(options.interrupt),
      wantsAudio_(!options.captures.wav.empty()),
      keys_(std::move(options.keys)),
      captures_(std::move(options.captures)) {}

ShowTime HeadlessHost::NextDeadline() const {
  return std::min({keys_.NextDeadline(), captures_.NextDeadline(), ended_ ? kNever : bound_});
}

void HeadlessHost::Reached(Machine& machine, ShowTime now) {
  keys_.Reached(machine, now);
  captures_.Reached(machine, now);
  if (ended_) return;
  if (interrupt_ && ++callsSincePoll_ >= kCallsPerInterruptPoll) {
    callsSincePoll_ = 0;
    if (interrupt_->Taken()) {
      ended_ = true;
      throw InterruptedEnd();
    }
  }
  if (now >= bound_) {
    ended_ = true;
    throw BoundEnd(boundStatus_, bound_);
  }
}

void HeadlessHost::OnText(ShowTime now, std::string_view commandWord, std::string_view text) {
  captures_.OnText(now, commandWord, text);
}

void HeadlessHost::OnFmWrite(ShowTime now, int bank, uint8_t reg, uint8_t value) {
  captures_.OnFmWrite(now, bank, reg, value);
}

void HeadlessHost::BeforeModeSet(Machine& machine, uint8_t newMode) {
  (void)newMode;
  captures_.BeforeModeSet(machine);
}

void HeadlessHost::OnAudio(const int16_t* interleavedStereo, size_t frames, int sampleRateHz) {
  (void)sampleRateHz;
  captures_.OnAudio(interleavedStereo, frames);
}

}  // namespace sirvane
