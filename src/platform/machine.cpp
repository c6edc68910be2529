#include "platform/machine.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <utility>

#include "platform/machine_impl.h"
#include "platform/ports.h"

namespace sirvane {
namespace {

// Restores the interrupt state around a handler, also when RunEnded passes through it.
class HandlerScope {
 public:
  HandlerScope(bool& inHandler, bool& interruptsEnabled)
      : inHandler_(inHandler), interruptsEnabled_(interruptsEnabled), wasEnabled_(interruptsEnabled) {
    inHandler_ = true;
    interruptsEnabled_ = false;
  }
  ~HandlerScope() {
    inHandler_ = false;
    interruptsEnabled_ = wasEnabled_;
  }
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;

 private:
  bool& inHandler_;
  bool& interruptsEnabled_;
  bool wasEnabled_;
};

}  // namespace

Machine::Impl::Impl(Machine& self, MachineOptions options, HostLink* host)
    : self(self),
      options(std::move(options)),
      host(host),
      tickVector([] {}),  // the vector found at start only ends the interrupt
      sound(this->options.opl, this->options.sampleRateHz),
      standardError(this->options.standardError ? *this->options.standardError : std::cerr,
                    this->options.placeShowMessages) {
  video.textCells.fill(kBlankTextCell);  // the text screen at start is blank, as after a mode set
}

void Machine::Impl::EnterCall() {
  if (host) {
    reachedAt = now;
    host->Reached(self, now);
  }
  ServiceNow();
}

ShowTime Machine::Impl::HostStop() const {
  const ShowTime deadline = host ? host->NextDeadline() : kNever;
  return deadline > now ? deadline : kNever;
}

void Machine::Impl::ServiceNow() {
  for (;;) {
    if (host && reachedAt != now) {  // time has advanced (to a deadline, a tick, the end of a cost)
      reachedAt = now;
      host->Reached(self, now);
    } else if (latched && CanDeliver()) {
      latched = false;
      RunHandler();
    } else if (timer.NextDue() <= now) {
      TakeTimerInterrupt();
    } else {
      return;
    }
  }
}

void Machine::Impl::TakeTimerInterrupt() {
  timer.Fire();
  sound.RenderTo(now, host);
  if (CanDeliver()) {
    RunHandler();
  } else {
    if (self.Tracing()) self.Trace("(interrupt)", 0, latched ? "timer, lost: one is already held" : "timer, held");
    latched = true;  // the controller holds one; further ones are lost
  }
}

void Machine::Impl::RunHandler() {
  if (self.Tracing()) self.Trace("(interrupt)", 0, "timer");
  const TickVector vector = tickVector;  // the handler may replace the vector
  HandlerScope scope(inHandler, interruptsEnabled);
  if (vector) vector();
}

void Machine::Impl::Elapse(ShowTime duration) {
  ServiceNow();
  ShowTime remaining = std::max<ShowTime>(duration, 0);
  while (remaining > 0) {
    const ShowTime stop = std::min(timer.NextDue(), HostStop());
    const ShowTime step = std::min(remaining, stop - now);
    now += step;
    remaining -= step;
    ServiceNow();
  }
}

ShowTime Machine::Impl::PauseDuration(uint32_t counts) {
  const unsigned __int128 loopRate = std::max<uint32_t>(options.loopRate, 1);
  const unsigned __int128 total =
      static_cast<unsigned __int128>(counts) * static_cast<unsigned __int128>(kUnitsPerSecond) + pauseRemainder;
  pauseRemainder = total % loopRate;
  // A pause longer than the clock can count (billions of counts at a slow loop rate) lasts
  // for ever rather than wrapping round to no time at all.
  const unsigned __int128 duration = total / loopRate;
  return duration >= static_cast<unsigned __int128>(kNever) ? kNever : static_cast<ShowTime>(duration);
}

Machine::Machine(MachineOptions options, HostLink* host)
    : impl_(std::make_unique<Impl>(*this, std::move(options), host)) {}

Machine::~Machine() { impl_->standardError.Finish(); }

void Machine::FinishWarnings() { impl_->standardError.Finish(); }

ShowTime Machine::Now() const { return impl_->now; }

void Machine::Spend(ShowTime duration) {
  impl_->EnterCall();
  impl_->Elapse(duration);
}

void Machine::Pause(uint32_t counts) {
  impl_->EnterCall();
  impl_->Elapse(impl_->PauseDuration(counts));
}

void Machine::ChargeLinePass() { Spend(impl_->options.lineCost); }

void Machine::ChargeLineBytes(size_t bytes) {
  if (bytes > kFreeLineBytes) Spend(static_cast<ShowTime>(bytes - kFreeLineBytes) * kLongLineByteCost);
}

void Machine::Idle() {
  Impl& m = *impl_;
  m.EnterCall();
  const ShowTime target = std::min(m.timer.NextDue(), m.HostStop());
  if (m.host) {
    const bool keyBefore = m.keyboard.Waiting();
    if (!keyBefore && !m.keyWait.empty()) m.host->WaitingForKey(*this, m.keyWait);
    m.host->IdleUntil(*this, target);
    if (!keyBefore && m.keyboard.Waiting()) return;  // a key came while the host waited: wake now
  }
  m.Elapse(target - m.now);
}

void Machine::InterruptPoint() { impl_->EnterCall(); }

void Machine::DisableInterrupts() { impl_->interruptsEnabled = false; }

void Machine::EnableInterrupts() {
  impl_->interruptsEnabled = true;
  // While an exception unwinds (a guard's destructor), no handler may run.
  if (std::uncaught_exceptions() == 0) impl_->ServiceNow();
}

bool Machine::InterruptsEnabled() const { return impl_->interruptsEnabled; }
Machine::TickVector Machine::GetTickVector() { return impl_->tickVector; }
void Machine::SetTickVector(TickVector vector) { impl_->tickVector = std::move(vector); }

void Machine::Out(uint16_t portNumber, uint8_t value) {
  Impl& m = *impl_;
  m.EnterCall();
  if (portNumber == port::kTimerControl) {
    m.timer.WriteControl(value);
  } else if (portNumber == port::kTimerCounter0) {
    m.timer.WriteCounter0(value, m.now);
  } else {
    m.sound.Out(portNumber, value, m.now, m.host);
  }
  m.Elapse(kPortAccessCost);
}

uint8_t Machine::In(uint16_t portNumber) {
  Impl& m = *impl_;
  m.EnterCall();
  const uint8_t value = m.sound.In(portNumber, m.now).value_or(0xFF);
  m.Elapse(kPortAccessCost);
  return value;
}

int Machine::SampleRateHz() const { return impl_->sound.SampleRateHz(); }
void Machine::RenderSoundToNow() { impl_->sound.RenderTo(impl_->now, impl_->host); }

}  // namespace sirvane
