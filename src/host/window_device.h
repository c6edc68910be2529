// What the window host needs of a window system: a window showing the screen, the sound
// device, and the keyboard and window as events. The window module (src/window, on SDL2) is
// the one that exists; only a run with a window loads it and SDL's libraries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture/screen_image.h"

namespace sirvane {

struct WindowEvent {
  enum class Kind {
    Quit,       // the window closed
    Interrupt,  // Ctrl+C in the window
    Keys,       // a key pressed or text typed: its BIOS key words (none for a key that types none)
    Repaint,    // the window was exposed or resized
    Other,      // handled by the device itself (full-screen switching) or of no concern
  };
  Kind kind = Kind::Other;
  std::vector<uint16_t> keyWords;
};

class WindowDevice {
 public:
  virtual ~WindowDevice() = default;

  // Opens a window of 320x240 times `scale`. False with `error` set when there is no display.
  virtual bool OpenScreen(const std::string& title, int scale, bool fullscreen, std::string& error) = 0;
  virtual void Show(const RgbImage& image) = 0;
  virtual bool NeedsRepaint() const = 0;

  // Opens the default sound device for `sourceRateHz` stereo 16-bit sound; false with
  // `error` set when there is none.
  virtual bool OpenSound(int sourceRateHz, std::string& error) = 0;
  virtual bool SoundIsOpen() const = 0;
  // Hands sound over; the device starts playing with the first.
  virtual void PushSound(const int16_t* interleavedStereo, size_t frames) = 0;
  // Stops the device once everything handed over has played; the next push starts it again.
  virtual void StopSoundWhenDrained() = 0;
  // Sound handed over but not yet played, in seconds.
  virtual double QueuedSoundSeconds() const = 0;

  // The next event, waiting for one at most `waitMs` (0: none waits); nothing when none came.
  virtual std::optional<WindowEvent> NextEvent(int waitMs) = 0;
  virtual void Sleep(int ms) = 0;
};

// What the window module gives, through its one exported function kWindowModuleEntry.
struct WindowModule {
  const char* version;  // SIRVANE_VERSION of the build it is part of
  std::unique_ptr<WindowDevice> (*create)();
};

inline constexpr const char* kWindowModuleEntry = "SirvaneWindowModule";
inline constexpr const char* kWindowModuleFile = "sirvane-window.so";

}  // namespace sirvane
