// The window system on SDL2: the window, the sound device, and SDL's events as the window
// host's.
#pragma once

#include <SDL.h>

#include "host/window_device.h"
#include "window/sdl_audio.h"
#include "window/sdl_screen.h"

namespace sirvane {

class SdlWindowDevice final : public WindowDevice {
 public:
  SdlWindowDevice();
  ~SdlWindowDevice() override;
  SdlWindowDevice(const SdlWindowDevice&) = delete;
  SdlWindowDevice& operator=(const SdlWindowDevice&) = delete;

  bool OpenScreen(const std::string& title, int scale, bool fullscreen, std::string& error) override;
  void Show(const RgbImage& image) override { screen_.Show(image); }
  bool NeedsRepaint() const override { return screen_.NeedsRepaint(); }

  bool OpenSound(int sourceRateHz, std::string& error) override { return audio_.Open(sourceRateHz, error); }
  bool SoundIsOpen() const override { return audio_.IsOpen(); }
  void PushSound(const int16_t* interleavedStereo, size_t frames) override { audio_.Push(interleavedStereo, frames); }
  void StopSoundWhenDrained() override { audio_.StopWhenDrained(); }
  double QueuedSoundSeconds() const override { return audio_.QueuedSeconds(); }

  std::optional<WindowEvent> NextEvent(int waitMs) override;
  void Sleep(int ms) override { SDL_Delay(static_cast<Uint32>(ms)); }

 private:
  WindowEvent Translate(const SDL_Event& event);

  // Declared before the screen and the sound, so that SDL ends after them.
  struct Sdl {
    Sdl();
    ~Sdl();
  } sdl_;
  SdlScreen screen_;
  SdlAudio audio_;
};

}  // namespace sirvane
