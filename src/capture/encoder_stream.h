// One encoded stream of a video file: an FFmpeg encoder and the muxer's stream it feeds.
#pragma once

#include <mutex>
#include <string>

struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

namespace sirvane {

// The text of an FFmpeg error code.
std::string AvErrorText(int error);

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
  bool Create(const char* encoderName, std::string& error);
  AVCodecContext* Context() { return context_; }
  const AVCodec* Codec() const;

  // Opens the configured encoder and adds its stream to the muxer.
  bool Open(SharedMuxer& muxer, std::string& error);

  // Encodes a frame (nullptr: the end of the stream) and writes every packet it yields.
  // Returns 0 or an FFmpeg error code.
  int Send(const AVFrame* frame);

 private:
  AVCodecContext* context_ = nullptr;
  SharedMuxer* muxer_ = nullptr;
  AVStream* stream_ = nullptr;
  AVPacket* packet_ = nullptr;
};

}  // namespace sirvane
