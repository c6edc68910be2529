#include "web/web_host.h"

#include <emscripten.h>

#include <algorithm>

#include "host/run_bounds.h"
#include "platform/machine.h"

namespace sirvane {

namespace {

// The machine may run this far ahead of the sound heard; beyond it the page sleeps until the
// sound handed over is down to the refill mark, and the machine then renders in one go up to
// the lead again (fewer, longer sleeps). The refill mark stays above a late turn of the
// page's event loop plus the worklet's report, so the sound never runs dry.
constexpr double kLeadSeconds = 0.075;
constexpr double kRefillSeconds = 0.045;
// While paced, the host takes control this often in show time: keys are taken, the sound
// handed over and the pace kept in steps this short.
constexpr ShowTime kServiceStep = 10'000 * kUnitsPerMicrosecond;
// Sound is handed to the page in pieces of at least this many frames (about 10 ms).
constexpr size_t kSoundPieceFrames = 512;

}  // namespace

// The page's sound: `frames` stereo 16-bit frames at `rateHz`, copied out of the heap.
EM_JS(void, HandSoundToPage, (const int16_t* samples, size_t frames, int rateHz), {
  if (Module.onSound) Module.onSound(HEAP16.slice(samples >> 1, (samples >> 1) + frames * 2), rateHz);
});

WebHost::WebHost(WebHostOptions options)
    : options_(std::move(options)),
      bound_(options_.until.value_or(options_.paced ? kNever : kDefaultHeadlessBound)),
      boundStatus_(options_.until || options_.paced ? 0 : kStatusTimeBound),
      keys_(options_.keys),
      captures_(options_.screenshots) {}

ShowTime WebHost::NextDeadline() const {
  const ShowTime service = options_.paced && !ended_ ? nextService_ : kNever;
  return std::min({keys_.NextDeadline(), captures_.NextDeadline(), ended_ ? kNever : bound_, service});
}

void WebHost::Reached(Machine& machine, ShowTime now) {
  keys_.Reached(machine, now);
  captures_.Reached(machine, now);
  if (ended_) return;
  if (options_.paced && now >= nextService_) Service(machine, now);
  if (now >= bound_) End(BoundEnd(boundStatus_, bound_));
}

void WebHost::IdleUntil(Machine& machine, ShowTime until) {
  if (!options_.paced || ended_) return;
  if (until == kNever) {  // interrupts off: nothing comes but a key
    FlushSound();
    WebPacing::Sleep(0.010);
    pacing_.Slept();
    TakePressedKeys(machine);
    return;
  }
  Service(machine, until);
}

// Takes the keys pressed, hands over the sound and keeps the pace up to `target`.
void WebHost::Service(Machine& machine, ShowTime target) {
  nextService_ = std::max(target, machine.Now()) + kServiceStep;
  TakePressedKeys(machine);
  Pace(machine, target);
}

void WebHost::TakePressedKeys(Machine& machine) {
  if (pressed_.empty()) return;
  const ShowTime now = machine.Now();
  for (uint16_t word : pressed_) keys_.Add({{now, word}});
  pressed_.clear();
  keys_.Reached(machine, now);
}

// When show time `target` lies more than the lead ahead of the sound heard, sleeps until it is
// down to the refill mark, waking early when a key comes (the machine then wakes for it).
void WebHost::Pace(Machine& machine, ShowTime target) {
  machine.RenderSoundToNow();
  FlushSound();
  const int rate = machine.SampleRateHz();
  for (bool waited = false;; waited = true) {
    const double ahead = pacing_.SecondsAhead(machine.Now(), target, rate);
    if (ahead <= (waited ? kRefillSeconds : kLeadSeconds)) break;
    WebPacing::Sleep(ahead - kRefillSeconds);
    pacing_.Slept();
    if (!pressed_.empty()) {
      TakePressedKeys(machine);
      return;
    }
  }
  pacing_.YieldIfDue();
}

void WebHost::WaitingForKey(Machine& machine, const std::string& where) {
  (void)machine;
  if (options_.paced || ended_ || !keys_.Exhausted()) return;
  ended_ = true;
  throw NoKeyLeftEnd(where);
}

void WebHost::OnAudio(const int16_t* interleavedStereo, size_t frames, int sampleRateHz) {
  sampleRateHz_ = sampleRateHz;
  sound_.insert(sound_.end(), interleavedStereo, interleavedStereo + 2 * frames);
  if (sound_.size() >= 2 * kSoundPieceFrames) FlushSound();
}

void WebHost::FlushSound() {
  if (sound_.empty()) return;
  const size_t frames = sound_.size() / 2;
  HandSoundToPage(sound_.data(), frames, sampleRateHz_);
  pacing_.Handed(frames);
  sound_.clear();
}

void WebHost::Finish(Machine& machine, std::ostream& messages) {
  FlushSound();
  captures_.Finish(machine, messages);
}

void WebHost::End(RunEnded end) {
  ended_ = true;
  throw end;
}

}  // namespace sirvane
