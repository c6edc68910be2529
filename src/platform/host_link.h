// What the machine asks of its host: pacing, key arrivals, captures, and the outputs it carries out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/placed_text.h"
#include "platform/show_time.h"

namespace sirvane {

class Machine;

class HostLink {
 public:
  virtual ~HostLink() = default;

  // Earliest show time at which the host wants control (a scheduled key, a screenshot,
  // the time bound); kNever when there is none. The machine never advances past it
  // without calling Reached first.
  virtual ShowTime NextDeadline() const { return kNever; }

  // Called at every platform call and whenever show time has advanced. The host may push
  // keys into the BIOS buffer, take screenshots, pace to real time, poll its window, and
  // throw RunEnded (once) to end the run.
  virtual void Reached(Machine& machine, ShowTime now) = 0;

  // A busy wait has nothing to do until `until` (the next interrupt, or kNever). A window
  // host waits here for real time or input without using the CPU.
  virtual void IdleUntil(Machine& machine, ShowTime until) {
    (void)machine;
    (void)until;
  }

  // The show waits for a key at `where` (a script location) and none is in the BIOS buffer.
  // A host that has no key left to give may end the run here.
  virtual void WaitingForKey(Machine& machine, const std::string& where) {
    (void)machine;
    (void)where;
  }

  // Outputs.
  virtual void OnText(ShowTime now, std::string_view commandWord, std::string_view text) {
    (void)now;
    (void)commandWord;
    (void)text;
  }
  // A text of the print family, with its place on the screen; and a screen cleared.
  virtual void OnPlacedText(ShowTime now, const PlacedText& place, std::string_view text) {
    (void)now;
    (void)place;
    (void)text;
  }
  virtual void OnScreenCleared(ShowTime now) { (void)now; }
  virtual void OnFmWrite(ShowTime now, int bank, uint8_t reg, uint8_t value) {
    (void)now;
    (void)bank;
    (void)reg;
    (void)value;
  }
  // The line trace: whether the host keeps one, and one event of it (a script line with its
  // file and number, an interrupt or a key taken; `line` is 0 when there is none).
  virtual bool WantsTrace() const { return false; }
  virtual void OnTrace(ShowTime now, std::string_view source, int line, std::string_view text) {
    (void)now;
    (void)source;
    (void)line;
    (void)text;
  }
  // Called before a video mode set replaces the screen (so "end" screenshots keep the last
  // graphics frame).
  virtual void BeforeModeSet(Machine& machine, uint8_t newMode) {
    (void)machine;
    (void)newMode;
  }
  // Whether the host takes the mixer's output at all; when not, the chips are not rendered
  // (a headless run without a recording runs much faster).
  virtual bool WantsAudio() const { return true; }
  // Whether every sample must be exactly as the chips make it (a recording). When not, a
  // chip at rest is left unrendered until its next register write.
  virtual bool NeedsExactSound() const { return true; }
  // Stereo 16-bit frames rendered by the mixer, in show-time order.
  virtual void OnAudio(const int16_t* interleavedStereo, size_t frames, int sampleRateHz) {
    (void)interleavedStereo;
    (void)frames;
    (void)sampleRateHz;
  }
};

}  // namespace sirvane
