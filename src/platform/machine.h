// The model of the PC under the show program: clock, timer, interrupts, port devices,
// BIOS keyboard and video services, show files, and the standard streams.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_link.h"
#include "platform/keyboard.h"
#include "platform/placed_text.h"
#include "platform/show_file_reader.h"
#include "platform/show_files.h"
#include "platform/show_time.h"
#include "platform/video.h"

namespace sirvane {

enum class OplCore { Nuked, Mame, Woody };

struct MachineOptions {
  uint32_t loopRate = kDefaultLoopRate;  // counted pause passes a second
  ShowTime lineCost = kDefaultLineCost;  // charged per main-loop pass
  OplCore opl = OplCore::Nuked;
  int sampleRateHz = 49716;  // mixer output rate
  std::filesystem::path showFolder = ".";
  bool allowOutsideFiles = false;          // a show may read files outside its folder tree
  std::filesystem::path tapLog;            // where the tap log goes; empty: Time.dat in the show's folder
  std::string tapLogNote;                  // said once when the show first takes taps; empty: nothing
  std::ostream* standardOutput = nullptr;  // nullptr: std::cout
  std::ostream* standardError = nullptr;   // nullptr: std::cerr
  // The show's own messages once per line with their place (false: bare, every time, as a
  // checker reads them).
  bool placeShowMessages = true;
};

class Machine {
 public:
  // The user timer-tick vector: called on each timer interrupt while interrupts are on.
  using TickVector = std::function<void()>;

  explicit Machine(MachineOptions options = {}, HostLink* host = nullptr);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // --- Time. Each of these is an interrupt point: due interrupts are delivered, each at
  // its own time, in order.
  ShowTime Now() const;
  void Spend(ShowTime duration);       // time passes (graphics costs, DAC pacing, ...)
  void Pause(uint32_t counts);         // a counted busy loop: counts / loopRate seconds
  void ChargeLinePass();               // the cost of one main-loop pass
  void ChargeLineBytes(size_t bytes);  // the cost of reading a script line of that length
  void Idle();                         // one pass of a busy wait: up to the next interrupt or key arrival
  void InterruptPoint();               // a platform call that costs nothing

  // --- Interrupts.
  void DisableInterrupts();
  void EnableInterrupts();  // delivers a latched interrupt at once
  bool InterruptsEnabled() const;
  TickVector GetTickVector();  // with interrupts off, as the DOS service is used
  void SetTickVector(TickVector vector);

  // --- Ports (about 1 us each). Absent ports read 0xFF; writes to them are ignored.
  void Out(uint16_t port, uint8_t value);
  uint8_t In(uint16_t port);

  // --- BIOS keyboard service.
  bool KeyWaiting();         // interrupt point
  uint16_t ReadKey();        // waits (idling) until a key is there
  BiosKeyboard& Keyboard();  // for hosts: push key words
  // While set, the show is waiting for a key at `where` ("FILE:LINE"): an idle pass with no
  // key in the buffer tells the host. Empty: no such wait.
  void SetKeyWait(std::string where);

  // --- Video: memory and BIOS services.
  VideoState& Video();
  void BiosSetVideoMode(uint8_t mode);                              // int 10h, function 0
  void BiosLoadPalette(int first, int count, const Rgb6* colours);  // int 10h, 1012h
  void SpendOnVideoBytes(uint32_t bytes);                           // direct video-memory writes

  // --- Files named by a script: relative to the show folder, case ignored, "\" as "/",
  // inside the show folder tree (see LookUpShowFile). Only regular files resolve. `kind`
  // names the file in warnings ("picture", "song", ...). Every file read is opened from the
  // show folder's descriptor without following a link out of the tree (see OpenBeneath), and
  // what was opened is what is read.
  ShowFileLookup LookUpFile(std::string_view dosName) const;
  // The file open, or no descriptor and `problem` saying why, silently; `outside`, when
  // given, tells whether the name or a link led outside the show folder.
  UniqueFd TryOpenDescriptor(std::string_view dosName, std::string& problem, bool* outside = nullptr) const;
  // The file open; no descriptor, after a warning saying why, when it cannot be.
  UniqueFd OpenDescriptor(std::string_view kind, std::string_view dosName);
  // Whether the file can be opened for reading. Warns only about a name that leads outside
  // the show folder: for files whose absence the show expects (markers) or handles itself.
  bool CanOpenFile(std::string_view kind, std::string_view dosName);
  // The file open for reading, or nullptr and `problem` saying why, silently.
  std::unique_ptr<ShowFileReader> TryOpenFile(std::string_view dosName, std::string& problem) const;
  // The file open for reading; nullptr, after a warning saying why, when it cannot be.
  std::unique_ptr<ShowFileReader> OpenFile(std::string_view kind, std::string_view dosName);
  // The one warning about a show's file (see ShowFileWarning).
  void WarnAboutFile(FileFailure failure, std::string_view kind, std::string_view dosName, std::string_view problem);
  // Where a file the show creates goes (an existing file of that name, case ignored, or a
  // new one in the show folder).
  std::filesystem::path PathForNewFile(std::string_view dosName) const;
  // The file the tap log goes to, and what to tell the user of it when taps are first taken.
  std::filesystem::path TapLogPath() const;
  const std::string& TapLogNote() const;
  void SetShowFolder(std::filesystem::path folder);

  // --- Standard streams and captures.
  std::ostream& StandardOutput();
  // Repeated warnings of our own are held back after a few (see WarningLimiter).
  std::ostream& StandardError();
  // A message of the show's own, with its place once per line (WarningLimiter::ShowMessage).
  void ShowMessage(std::string_view message, std::string_view where, std::string_view lineText);
  // Where the show stands ("FILE:LINE: "), put before the warnings about its files; the run
  // sets it for its lifetime. Unset or "": the warnings name no place.
  void SetPlaceOfWarnings(std::function<std::string()> place);
  // Says how many warnings were held back; also done when the machine goes.
  void FinishWarnings();
  void RecordText(std::string_view commandWord, std::string_view text);   // to the transcript
  void RecordPlacedText(const PlacedText& place, std::string_view text);  // to the lyrics
  void RecordScreenCleared();
  // The line trace: Tracing() tells whether anyone reads it, so callers build no text for
  // nothing; Trace() records one event at the current show time (`line` 0: none).
  bool Tracing() const;
  void Trace(std::string_view source, int line, std::string_view text);

  // --- Sound devices, for tests and benchmarks: the emulator's sample rate.
  int SampleRateHz() const;
  // Render the mixer up to now (also done before every register write and at every tick).
  void RenderSoundToNow();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Marks a wait for a key for its lifetime.
class KeyWait {
 public:
  KeyWait(Machine& machine, std::string where) : machine_(machine) { machine_.SetKeyWait(std::move(where)); }
  ~KeyWait() { machine_.SetKeyWait({}); }
  KeyWait(const KeyWait&) = delete;
  KeyWait& operator=(const KeyWait&) = delete;

 private:
  Machine& machine_;
};

// Holds interrupts off for its lifetime.
class InterruptsOff {
 public:
  explicit InterruptsOff(Machine& machine) : machine_(machine), wasEnabled_(machine.InterruptsEnabled()) {
    machine_.DisableInterrupts();
  }
  // Turning them back on may run a latched handler, and the host may end the run inside it:
  // RunEnded then leaves the guard's scope like any platform call's.
  ~InterruptsOff() noexcept(false) {
    if (wasEnabled_) machine_.EnableInterrupts();
  }
  InterruptsOff(const InterruptsOff&) = delete;
  InterruptsOff& operator=(const InterruptsOff&) = delete;

 private:
  Machine& machine_;
  bool wasEnabled_;
};

}  // namespace sirvane
