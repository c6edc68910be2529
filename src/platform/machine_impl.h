// The state of one Machine and the clock and interrupt logic its services share.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/folder_listings.h"
#include "platform/interval_timer.h"
#include "platform/machine.h"
#include "platform/sound_card.h"
#include "platform/warning_limiter.h"

namespace sirvane {

struct Machine::Impl {
  Impl(Machine& self, MachineOptions options, HostLink* host);

  // --- Clock. Every platform call begins with EnterCall; time passes only through Elapse.
  void EnterCall();                // the host is told, due and latched interrupts are delivered
  void Elapse(ShowTime duration);  // time passes; each event inside it is served at its own time
  void ServiceNow();               // at `now`: the host told of a new time, latched and due interrupts
  ShowTime HostStop() const;       // the host's next deadline after now, or kNever
  ShowTime PauseDuration(uint32_t counts);
  void TakeTimerInterrupt();
  void RunHandler();
  bool CanDeliver() const { return interruptsEnabled && !inHandler; }

  Machine& self;
  MachineOptions options;
  HostLink* host;

  ShowTime now = 0;
  ShowTime reachedAt = -1;               // the last time the host was told
  unsigned __int128 pauseRemainder = 0;  // of counts * kUnitsPerSecond / loopRate

  bool interruptsEnabled = true;
  bool inHandler = false;
  bool latched = false;  // one interrupt held while it could not be delivered
  TickVector tickVector;
  std::string keyWait;  // where the show waits for a key; empty: it does not

  IntervalTimer timer;
  SoundCard sound;
  BiosKeyboard keyboard;
  VideoState video;
  LimitedErrorStream standardError;
  FolderListings listings;  // of the show's folders, for names matched ignoring case
  std::function<std::string()> placeOfWarnings;
};

}  // namespace sirvane
