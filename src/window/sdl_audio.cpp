/*
 * Queues the mixer's 16-bit stereo on SDL's default output device. Open starts the audio subsystem
 * and the device, adding a resampler when the device runs at another rate. Push feeds the queue
 * directly or through that resampler and unpauses the device, and StopWhenDrained pauses it again.
 * A non-zero device_ also means the audio subsystem is held, so it is 0 after a failed Open.
 */
#include "window/sdl_audio.h"

#include "window/quiet_stderr.h"

namespace sirvane {

namespace {

constexpr int kChannels = 2;
constexpr int kFrameBytes = kChannels * static_cast<int>(sizeof(int16_t));
constexpr Uint16 kDeviceBufferFrames = 1024;  // about 21 ms: few wake-ups, and the queue above it stays short

}  // namespace

SdlAudio::~SdlAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (stream_) SDL_FreeAudioStream(stream_);
  if (device_ != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open(int sourceRateHz, std::string& error) {
  SDL_AudioSpec wanted{};
  wanted.freq = sourceRateHz;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kChannels;
  wanted.samples = kDeviceBufferFrames;
  SDL_AudioSpec obtained{};
  {
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    // Only the frequency may differ from what was asked, so the code below relies on the format
    // and channel count.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  }
  if (device_ == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  deviceRateHz_ = obtained.freq;
  if (deviceRateHz_ == sourceRateHz) return true;  // the device takes the mixer's frames as they are
  stream_ = SDL_NewAudioStream(AUDIO_S16SYS, kChannels, sourceRateHz, AUDIO_S16SYS, kChannels, deviceRateHz_);
  if (!stream_) {
    error = SDL_GetError();
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

void SdlAudio::Push(const int16_t* interleavedStereo, size_t frames) {
  if (device_ == 0 || frames == 0) return;
  if (stream_) {
    SDL_AudioStreamPut(stream_, interleavedStereo, static_cast<int>(frames * kFrameBytes));
    const int available = SDL_AudioStreamAvailable(stream_);
    // With nothing converted yet, a paused device stays paused until there is sound to queue.
    if (available <= 0) return;
    converted_.resize(static_cast<size_t>(available));
    const int got = SDL_AudioStreamGet(stream_, converted_.data(), available);
    if (got > 0) SDL_QueueAudio(device_, converted_.data(), static_cast<Uint32>(got));
  } else {
    SDL_QueueAudio(device_, interleavedStereo, static_cast<Uint32>(frames * kFrameBytes));
  }
  if (!started_) {
    SDL_PauseAudioDevice(device_, 0);
    started_ = true;
  }
}

void SdlAudio::StopWhenDrained() {
  if (!started_ || QueuedSeconds() > 0) return;
  SDL_PauseAudioDevice(device_, 1);
  started_ = false;
}

double SdlAudio::QueuedSeconds() const {
  if (device_ == 0) return 0;
  const double bytes =
      static_cast<double>(SDL_GetQueuedAudioSize(device_)) + (stream_ ? SDL_AudioStreamAvailable(stream_) : 0);
  // Queue and resampler both count bytes at the device's rate: at 48000 Hz, 19200 bytes are 19200
  // / (4 * 48000) = 0.1 seconds.
  return bytes / (kFrameBytes * static_cast<double>(deviceRateHz_));
}

}  // namespace sirvane
