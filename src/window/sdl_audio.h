// The sound device through SDL: the machine's mixer output resampled to the device and queued.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sirvane {

class SdlAudio {
 public:
  SdlAudio() = default;
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the default device for `sourceRateHz` stereo 16-bit sound. False with `error`
  // set when there is no device; the drivers' own complaints are kept off the terminal.
  bool Open(int sourceRateHz, std::string& error);
  bool IsOpen() const { return device_ != 0; }

  // Hands sound over; the device starts playing with the first.
  void Push(const int16_t* interleavedStereo, size_t frames);
  // Stops the device once everything handed over has played, so a silent machine costs no
  // sound callbacks; the next Push starts it again.
  void StopWhenDrained();
  // Sound handed over but not yet played, in seconds: how far the machine is ahead.
  double QueuedSeconds() const;

 private:
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioStream* stream_ = nullptr;  // the resampler, when the device runs at another rate
  int deviceRateHz_ = 0;
  bool started_ = false;
  std::vector<uint8_t> converted_;
};

}  // namespace sirvane
