// The host of the browser page. Unpaced (the page's test entry) it runs free like the
// headless host: keys from a schedule, screenshots and the FM log kept, a time bound.
// Paced (the page a viewer plays) it keeps show time with the sound the page plays, as the
// window does, takes keys from the page, and hands over the sound.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/key_feeder.h"
#include "platform/host_link.h"
#include "platform/run_ended.h"
#include "web/web_captures.h"
#include "web/web_pacing.h"

namespace sirvane {

struct WebHostOptions {
  bool paced = false;
  bool sound = false;             // paced: the page plays the sound (else the wall clock keeps the pace)
  std::optional<ShowTime> until;  // nothing: unpaced, the default bound (status 124); paced, none
  std::vector<ScheduledKey> keys;
  std::vector<std::optional<ShowTime>> screenshots;  // nothing: "end"
};

class WebHost : public HostLink {
 public:
  explicit WebHost(WebHostOptions options);

  // A key pressed on the page: it arrives at the machine's next platform call.
  void PressKey(uint16_t keyWord) { pressed_.push_back(keyWord); }
  // The page has played this many frames of the sound handed to it.
  void SoundPlayed(double frames) { pacing_.Played(frames); }

  ShowTime NextDeadline() const override;
  void Reached(Machine& machine, ShowTime now) override;
  void IdleUntil(Machine& machine, ShowTime until) override;
  void WaitingForKey(Machine& machine, const std::string& where) override;
  void OnText(ShowTime now, std::string_view commandWord, std::string_view text) override {
    captures_.OnText(now, commandWord, text);
  }
  void OnFmWrite(ShowTime now, int bank, uint8_t reg, uint8_t value) override {
    captures_.OnFmWrite(now, bank, reg, value);
  }
  void BeforeModeSet(Machine& machine, uint8_t newMode) override {
    (void)newMode;
    captures_.BeforeModeSet(machine);
  }
  bool WantsAudio() const override { return options_.paced && options_.sound; }
  bool NeedsExactSound() const override { return false; }
  void OnAudio(const int16_t* interleavedStereo, size_t frames, int sampleRateHz) override;

  // After the run: the "end" screenshots and the sound still held back.
  void Finish(Machine& machine, std::ostream& messages);
  const WebCaptures& Captures() const { return captures_; }

 private:
  void TakePressedKeys(Machine& machine);
  void Service(Machine& machine, ShowTime target);
  void Pace(Machine& machine, ShowTime target);
  void FlushSound();
  [[noreturn]] void End(RunEnded end);

  WebHostOptions options_;
  ShowTime bound_;
  int boundStatus_;
  KeyFeeder keys_;
  std::vector<uint16_t> pressed_;
  WebCaptures captures_;
  WebPacing pacing_;
  std::vector<int16_t> sound_;  // stereo frames not yet handed to the page
  int sampleRateHz_ = 0;
  ShowTime nextService_ = 0;
  bool ended_ = false;
};

}  // namespace sirvane
