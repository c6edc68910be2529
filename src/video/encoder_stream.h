// One encoded stream of a video file: an FFmpeg encoder and the muxer's stream it feeds.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "capture/video_encoder.h"

struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

namespace sirvane {

// The text of an FFmpeg error code.
std::string AvErrorText(int error);

// Sets `error` to `what` (and the code's text, when it is an error); false.
bool Failed(VideoError& error, const std::string& what, int status = 0);

// A muxer that the encoders of several threads write to, one packet at a time.
struct SharedMuxer {
  AVFormatContext* context = nullptr;
  std::mutex writing;
};

class EncoderStream {
 public:
  EncoderStream() = default;
  ~EncoderStream();
  EncoderStream(const EncoderStream&) = delete;
  EncoderStream& operator=(const EncoderStream&) = delete;

  // Finds the encoder and a context for it; false with `error` set when it is missing.
  bool Create(const char* encoderName, VideoError& error);
  AVCodecContext* Context() { return context_; }
  const AVCodec* Codec() const { return codec_; }

  // Opens the configured encoder and adds its stream to the muxer.
  bool Open(SharedMuxer& muxer, VideoError& error);

  // Encodes a frame (nullptr: the end of the stream) and writes every packet it yields; a
  // picture's packet lasts `duration` in the encoder's time base (0: what the encoder says,
  // else 1). Returns 0 or an FFmpeg error code.
  int Send(const AVFrame* frame, int64_t duration = 0);

 private:
  void SetPictureDuration();

  const AVCodec* codec_ = nullptr;  // kept: a failed open clears the context's
  AVCodecContext* context_ = nullptr;
  SharedMuxer* muxer_ = nullptr;
  AVStream* stream_ = nullptr;
  AVPacket* packet_ = nullptr;
  std::map<int64_t, int64_t> durations_;  // of the pictures sent and not yet out, by time
};

}  // namespace sirvane
