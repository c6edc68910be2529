// The host with a window and sound: show time paced to the sound device (or the wall
// clock), the screen presented at about 60 Hz, keys from the keyboard and the schedule.
#pragma once

#include <chrono>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture/screen_watch.h"
#include "host/capturing_host.h"
#include "host/key_feeder.h"
#include "host/window_device.h"
#include "platform/host_link.h"
#include "platform/run_ended.h"

namespace sirvane {

class InterruptWatch;

struct WindowOptions {
  int scale = 3;  // the window is 320x240 times this
  bool fullscreen = false;
  std::string title = "Sirvane";
  std::optional<ShowTime> until;  // end with status 0; nothing: no bound
  std::vector<ScheduledKey> keys;
  CaptureOptions captures;
  InterruptWatch* interrupt = nullptr;  // SIGINT (Ctrl+C in the terminal), SIGTERM, SIGHUP end the run
  std::optional<std::string> script;    // as the command line names it, for the hint when no window opens
};

class WindowHost : public CapturingHost {
 public:
  explicit WindowHost(WindowOptions options);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Opens the window, then the sound device for the mixer's rate. Without a display it
  // says so and returns false; without a sound device it says so once and runs silent.
  bool Open(int mixerRateHz);

  // Keys typed after the schedule's (text from standard input).
  // Types standard input, read a line at a time as the run reaches it (see KeyFeeder).
  void TypeInput(std::unique_ptr<TypedInput> input);

  // After the run: puts the report of the error that stopped the show on the text screen and
  // keeps it up until a key is pressed or the window closed (or Ctrl+C in the terminal). A
  // run driven by --keys or --until leaves it as the next scheduled key or the bound comes.
  void ShowLastWords(Machine& machine, std::string_view report);

  ShowTime NextDeadline() const override;
  void Reached(Machine& machine, ShowTime now) override;
  void IdleUntil(Machine& machine, ShowTime until) override;
  void OnAudio(const int16_t* interleavedStereo, size_t frames, int sampleRateHz) override;
  bool NeedsExactSound() const override { return captures_.RecordsSound(); }

 private:
  using Clock = std::chrono::steady_clock;

  void Service(Machine& machine, ShowTime target);
  bool HandleEvent(Machine& machine, const WindowEvent& event);  // true: a key came
  bool ReadEventsIfDue(Machine& machine);
  bool Pace(Machine& machine, ShowTime target);
  double SecondsAhead(Machine& machine, ShowTime target);
  void PresentIfDue(Machine& machine);
  int MillisecondsToNextFrame() const;
  std::optional<Clock::time_point> ScheduledLeave(const Machine& machine) const;
  void EndOnSignal();      // a signal that came ends the run
  void End(RunEnded end);  // throws it, once

  WindowOptions options_;
  std::unique_ptr<WindowDevice> device_;  // from the window module, once open
  ScreenWatch watch_;
  KeyFeeder keys_;
  ShowTime nextService_ = 0;
  Clock::time_point lastLook_{};    // when the screen was last looked at
  ShowTime lookedAt_ = -1;          // the show time it was looked at
  bool lookPending_ = false;        // the machine has run since, or the window needs a repaint
  Clock::time_point lastEvents_{};  // when the window's events were last read
  // Wall-clock pacing when there is no sound device: show time `anchorShow_` fell on
  // `anchorWall_`.
  ShowTime anchorShow_ = 0;
  Clock::time_point anchorWall_{};
  bool anchored_ = false;
  // Sound is handed to the device from its first sound until a while after its last.
  bool feedingSound_ = false;
  ShowTime renderedTo_ = 0;             // show time of the sound rendered so far
  ShowTime lastSoundAt_ = kNever / -2;  // long before the start
  bool ended_ = false;
};

}  // namespace sirvane
