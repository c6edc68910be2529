/*
 * Wraps one FFmpeg encoder from lookup to written packets. Create makes the context, the caller
 * then fills in its settings, and Open fixes them and adds a stream to the shared muxer; Send
 * needs both to have succeeded. Frames go in through Send, and the packets that come out are given
 * a duration, converted to the stream's time base and written under the muxer's lock, so encoders
 * on other threads can share the file.
 */
#include "video/encoder_stream.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace sirvane {

std::string AvErrorText(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(error, text, sizeof text);
  return text;
}

// Both calls accept null, so a Create that failed halfway is cleaned up too. The stream belongs to
// the muxer's context and is not freed here.
EncoderStream::~EncoderStream() {
  av_packet_free(&packet_);
  avcodec_free_context(&context_);
}

// The constant false lets callers fail in one step with "return Failed(...)".
bool Failed(VideoError& error, const std::string& what, int status) {
  error.reason = status < 0 ? what + " (" + AvErrorText(status) + ")" : what;
  error.outOfMemory = status == AVERROR(ENOMEM);
  return false;
}

bool EncoderStream::Create(const char* encoderName, VideoError& error) {
  codec_ = avcodec_find_encoder_by_name(encoderName);
  if (!codec_) return Failed(error, std::string("the installed libraries have no encoder ") + encoderName);
  context_ = avcodec_alloc_context3(codec_);
  packet_ = av_packet_alloc();
  if (!context_ || !packet_)
    return Failed(error, std::string("cannot start the encoder ") + encoderName, AVERROR(ENOMEM));
  // The same inputs give the same bytes: no version strings, no non-deterministic shortcuts.
  context_->flags |= AV_CODEC_FLAG_BITEXACT;
  return true;
}

bool EncoderStream::Open(SharedMuxer& muxer, VideoError& error) {
  // Has to be set before avcodec_open2, which is when the encoder decides where its headers go.
  if (muxer.context->oformat->flags & AVFMT_GLOBALHEADER) context_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  int status = avcodec_open2(context_, codec_, nullptr);
  if (status < 0) return Failed(error, std::string("cannot start the encoder ") + codec_->name, status);
  muxer_ = &muxer;
  stream_ = avformat_new_stream(muxer.context, nullptr);
  status = stream_ ? avcodec_parameters_from_context(stream_->codecpar, context_) : AVERROR(ENOMEM);
  if (status < 0) return Failed(error, "cannot add a stream", status);
  // Only a request: the muxer may choose another time base when it writes its header, which is why
  // Send rescales each packet.
  stream_->time_base = context_->time_base;
  return true;
}

void EncoderStream::SetPictureDuration() {
  const auto given = durations_.find(packet_->pts);
  if (given != durations_.end()) {
    packet_->duration = given->second;
    durations_.erase(durations_.begin(), std::next(given));
  }
  if (packet_->duration == 0) packet_->duration = 1;
}

int EncoderStream::Send(const AVFrame* frame, int64_t duration) {
  // A packet can come out several calls after its frame went in, so the length is kept under the
  // frame's pts.
  if (frame && duration > 0) durations_[frame->pts] = duration;
  int status = avcodec_send_frame(context_, frame);
  while (status >= 0) {
    status = avcodec_receive_packet(context_, packet_);
    // Neither is a failure: the encoder wants another frame, or has been drained after a nullptr
    // frame.
    if (status == AVERROR(EAGAIN) || status == AVERROR_EOF) return 0;
    if (status < 0) break;
    if (context_->codec_type == AVMEDIA_TYPE_VIDEO) SetPictureDuration();
    // Comes after the duration is set, since it converts pts, dts and duration together: from 1/30
    // to 1/15360, a duration of 2 becomes 1024.
    av_packet_rescale_ts(packet_, context_->time_base, stream_->time_base);
    packet_->stream_index = stream_->index;
    const std::lock_guard lock(muxer_->writing);
    status = av_interleaved_write_frame(muxer_->context, packet_);  // takes the packet's data
  }
  return status;
}

}  // namespace sirvane
