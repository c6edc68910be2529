// The sound of a video file: the mixer's 16-bit stereo resampled to 48 kHz and encoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "capture/video_formats.h"
#include "video/encoder_stream.h"

struct AVAudioFifo;
struct SwrContext;

namespace sirvane {

inline constexpr int kVideoSoundRateHz = 48'000;

class SoundEncoder {
 public:
  SoundEncoder() = default;
  ~SoundEncoder();
  SoundEncoder(const SoundEncoder&) = delete;
  SoundEncoder& operator=(const SoundEncoder&) = delete;

  bool Open(SharedMuxer& muxer, const VideoFormat& format, int inputRateHz, VideoError& error);
  // Interleaved stereo frames at the input rate, in show-time order.
  int Write(const int16_t* interleavedStereo, size_t frames);
  // The resampler's last samples, the short last frame, and the encoder's tail.
  int Finish();

 private:
  int Resample(const int16_t* interleavedStereo, size_t frames);
  int EncodeWhole();
  int EncodeFrame(int samples);

  EncoderStream stream_;
  SwrContext* resampler_ = nullptr;
  AVAudioFifo* fifo_ = nullptr;
  AVFrame* frame_ = nullptr;
  int frameSamples_ = 0;
  int64_t samplesSent_ = 0;
  uint8_t** converted_ = nullptr;  // one buffer per plane of the encoder's format
  int convertedCapacity_ = 0;
};

}  // namespace sirvane
