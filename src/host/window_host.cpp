#include "host/window_host.h"

#include <algorithm>
#include <cmath>

#include "host/demo_hint.h"
#include "host/interrupt_watch.h"
#include "host/report_screen.h"
#include "host/run_bounds.h"
#include "host/window_module.h"
#include "platform/machine.h"

namespace sirvane {

namespace {

// The machine may run this far ahead of the sound being heard; beyond it, the host sleeps
// until the sound handed over is down to the refill mark, and the machine then renders in
// one go up to the lead again. The refill mark stays above one device buffer (about 21 ms),
// with room for a late wake-up, so the device never runs dry.
constexpr double kLeadSeconds = 0.050;
constexpr double kRefillSeconds = 0.030;
// While there is sound, the host takes control this often in show time: the sound is
// handed over, input read and the pace kept in steps this short.
constexpr ShowTime kServiceStep = 10'000 * kUnitsPerMicrosecond;
constexpr auto kFramePeriod = std::chrono::microseconds(16'667);
constexpr int kFramePeriodMs = 17;
// Silence is handed to the sound device for this long after the last sound, then no more:
// a silent machine is paced by the wall clock and wakes only for its own events.
constexpr ShowTime kSoundTail = 200'000 * kUnitsPerMicrosecond;
// Paced by the wall clock, a machine this far behind gives up catching up.
constexpr double kMaxLagSeconds = 0.1;

}  // namespace

WindowHost::WindowHost(WindowOptions options)
    : CapturingHost(options.captures), options_(std::move(options)), keys_(options_.keys) {}

WindowHost::~WindowHost() = default;

bool WindowHost::Open(int mixerRateHz) {
  std::ostream& messages = captures_.Messages();
  const LoadedWindowModule& loaded = LoadWindowModule();
  std::string error = loaded.error;
  if (loaded.module) device_ = loaded.module->create();
  if (!device_ || !device_->OpenScreen(options_.title, options_.scale, options_.fullscreen, error)) {
    messages << NoDisplayHint(options_.script, error);
    return false;
  }
  if (!device_->OpenSound(mixerRateHz, error)) {
    messages << "sirvane: no sound device (" << error << "); playing silent\n";
  }
  return true;
}

void WindowHost::ShowLastWords(Machine& machine, std::string_view report) {
  VideoState& video = machine.Video();
  PutReportOnTextScreen(video, report);
  device_->Show(RenderScreen(video));
  const std::optional<Clock::time_point> leaveAt = ScheduledLeave(machine);
  for (;;) {
    if (options_.interrupt && options_.interrupt->TakeEnd()) return;
    int waitMs = 100;
    if (leaveAt) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*leaveAt - Clock::now()).count();
      if (left <= 0) return;
      waitMs = static_cast<int>(std::min<decltype(left)>(left, waitMs));
    }
    const auto event = device_->NextEvent(waitMs);
    if (!event) continue;
    using Kind = WindowEvent::Kind;
    if (event->kind == Kind::Quit || event->kind == Kind::Interrupt || event->kind == Kind::Keys) return;
    if (event->kind == Kind::Repaint) device_->Show(RenderScreen(video));
  }
}

// When the error screen of a scripted run goes: show time runs on from the error at the wall
// clock's pace to the next scheduled key (at once when every key has been pressed) or to the
// --until bound. nullopt: only a person leaves it.
std::optional<WindowHost::Clock::time_point> WindowHost::ScheduledLeave(const Machine& machine) const {
  ShowTime at = kNever;
  if (keys_.Scheduled()) at = keys_.Exhausted() ? machine.Now() : keys_.PendingTime();
  if (options_.until) at = std::min(at, *options_.until);
  if (at == kNever) return std::nullopt;
  const ShowTime wait = std::max<ShowTime>(at - machine.Now(), 0);
  return Clock::now() + std::chrono::microseconds(wait / kUnitsPerMicrosecond);
}

// The window never waits for input: a line that has not come is asked for again at the next call.
void WindowHost::TypeInput(std::unique_ptr<TypedInput> input) { keys_.TypeFrom(std::move(input), {}); }

ShowTime WindowHost::NextDeadline() const {
  const ShowTime bound = !ended_ && options_.until ? *options_.until : kNever;
  const ShowTime service = feedingSound_ ? nextService_ : kNever;
  return std::min({keys_.NextDeadline(), captures_.NextDeadline(), bound, service});
}

void WindowHost::Reached(Machine& machine, ShowTime now) {
  EndOnSignal();
  keys_.Reached(machine, now);
  captures_.Reached(machine, now);
  if (now >= nextService_) Service(machine, now);
  if (!ended_ && options_.until && now >= *options_.until) End({0, ""});
}

void WindowHost::IdleUntil(Machine& machine, ShowTime until) {
  if (until != kNever) Service(machine, until);
}

void WindowHost::EndOnSignal() {
  if (!options_.interrupt || ended_) return;
  if (auto end = options_.interrupt->TakeEnd()) End(std::move(*end));
}

void WindowHost::End(RunEnded end) {
  if (ended_) return;
  ended_ = true;
  throw end;
}

// Hands over the sound, reads input, keeps the pace up to `target` and presents the screen.
void WindowHost::Service(Machine& machine, ShowTime target) {
  nextService_ = std::max(target, machine.Now()) + kServiceStep;
  if (ended_) return;  // the shutdown runs at full speed
  machine.RenderSoundToNow();
  EndOnSignal();
  PresentIfDue(machine);
  if (!Pace(machine, target)) ReadEventsIfDue(machine);  // a wait reads the input; without one, read it here
  PresentIfDue(machine);
}

// Reads the window's events, at most once a frame period. True when a key came.
bool WindowHost::ReadEventsIfDue(Machine& machine) {
  const Clock::time_point now = Clock::now();
  if (now < lastEvents_ + kFramePeriod) return false;
  lastEvents_ = now;
  bool keyCame = false;
  while (const auto event = device_->NextEvent(0)) keyCame |= HandleEvent(machine, *event);
  return keyCame;
}

bool WindowHost::HandleEvent(Machine& machine, const WindowEvent& event) {
  const ShowTime now = machine.Now();
  switch (event.kind) {
    case WindowEvent::Kind::Quit: End({0, ""}); break;
    case WindowEvent::Kind::Interrupt: End(SignalEnd(SIGINT)); break;
    default: break;
  }
  for (const uint16_t word : event.keyWords) keys_.Add({{now, word}});
  if (event.keyWords.empty()) return false;
  keys_.Reached(machine, now);
  return true;
}

// How far show time `target` lies ahead of what is heard (or of the wall clock).
double WindowHost::SecondsAhead(Machine& machine, ShowTime target) {
  const ShowTime now = machine.Now();
  const double queued = device_->QueuedSoundSeconds();
  if (queued > 0) {
    anchored_ = false;  // the wall clock takes over from where the sound runs out
    return queued + ToSeconds(target - now);
  }
  const Clock::time_point wall = Clock::now();
  if (!anchored_) {
    anchorShow_ = now;
    anchorWall_ = wall;
    anchored_ = true;
  }
  const double ahead = ToSeconds(target - anchorShow_) - std::chrono::duration<double>(wall - anchorWall_).count();
  if (ahead < -kMaxLagSeconds) {
    anchorShow_ = target;
    anchorWall_ = wall;
    return 0;
  }
  return ahead;
}

// When show time `target` is more than the lead ahead, sleeps, waking for input, until the
// sound handed over is down to the refill mark (without sound: until `target` is due).
// True when it waited. A long wait sleeps in the window's event queue, so a key wakes it at
// once; short ones (a song's ticks) sleep plainly and read the events once a frame period,
// which keeps the many short waits of a playing song cheap.
bool WindowHost::Pace(Machine& machine, ShowTime target) {
  const double lead = feedingSound_ ? kLeadSeconds : 0;
  const double refill = feedingSound_ ? kRefillSeconds + ToSeconds(target - machine.Now()) : 0;
  for (bool waited = false;; waited = true) {
    const double ahead = SecondsAhead(machine, target);
    if (ahead <= (waited ? refill : lead)) return waited;
    int waitMs = std::clamp(static_cast<int>(std::ceil((ahead - refill) * 1000)), 1, 100);
    if (lookPending_) waitMs = std::min(waitMs, MillisecondsToNextFrame());
    bool keyCame = false;
    if (waitMs >= kFramePeriodMs) {
      const auto event = device_->NextEvent(waitMs);
      keyCame = event && HandleEvent(machine, *event);
      lastEvents_ = Clock::now();
    } else {
      device_->Sleep(waitMs);
      keyCame = ReadEventsIfDue(machine);
    }
    if (keyCame && target > machine.Now()) return true;  // the machine wakes for the key
    PresentIfDue(machine);
  }
}

// Looks at the screen at most once a frame period, and only when the machine has run since
// the last look (nothing draws without taking show time) or the window needs repainting;
// a changed screen is shown at once.
void WindowHost::PresentIfDue(Machine& machine) {
  if (machine.Now() != lookedAt_ || device_->NeedsRepaint()) lookPending_ = true;
  if (!lookPending_ || MillisecondsToNextFrame() > 0) return;
  lookPending_ = false;
  lookedAt_ = machine.Now();
  lastLook_ = Clock::now();
  const VideoState& video = machine.Video();
  if (watch_.Changed(video) || device_->NeedsRepaint()) device_->Show(RenderScreen(video));
}

int WindowHost::MillisecondsToNextFrame() const {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(lastLook_ + kFramePeriod - Clock::now());
  return std::max(0, static_cast<int>(left.count()));
}

void WindowHost::OnAudio(const int16_t* interleavedStereo, size_t frames, int sampleRateHz) {
  CapturingHost::OnAudio(interleavedStereo, frames, sampleRateHz);
  if (!device_ || !device_->SoundIsOpen()) return;
  const bool sound = std::any_of(interleavedStereo, interleavedStereo + 2 * frames, [](int16_t s) { return s != 0; });
  if (sound) lastSoundAt_ = renderedTo_;
  renderedTo_ += static_cast<ShowTime>(frames) * kUnitsPerSecond / sampleRateHz;
  feedingSound_ = renderedTo_ - lastSoundAt_ <= kSoundTail;
  if (feedingSound_) {
    device_->PushSound(interleavedStereo, frames);
  } else {
    device_->StopSoundWhenDrained();
  }
}

}  // namespace sirvane
