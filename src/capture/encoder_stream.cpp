/*
 * Configures one FFmpeg encoder, feeds it frames and passes its packets to a muxer shared with
 * other streams. Create comes first, then the caller's settings on the context, then Open, then
 * Send for each frame and once with null to drain the encoder. The context and packet belong to
 * this object, the stream to the muxer, whose mutex guards each write.
 */
#include "capture/encoder_stream.h"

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

EncoderStream::~EncoderStream() {
  av_packet_free(&packet_);
  avcodec_free_context(&context_);
}

bool EncoderStream::Create(const char* encoderName, std::string& error) {
  const AVCodec* codec = avcodec_find_encoder_by_name(encoderName);
  if (!codec) {
    error = std::string("the installed libraries have no encoder ") + encoderName;
    return false;
  }
  context_ = avcodec_alloc_context3(codec);
  packet_ = av_packet_alloc();
  // The same inputs give the same bytes: no version strings, no non-deterministic shortcuts.
  context_->flags |= AV_CODEC_FLAG_BITEXACT;
  return true;
}

const AVCodec* EncoderStream::Codec() const { return context_->codec; }

bool EncoderStream::Open(SharedMuxer& muxer, std::string& error) {
  // This has to be set before the encoder opens: such containers store the codec headers once, not
  // in the packets.
  if (muxer.context->oformat->flags & AVFMT_GLOBALHEADER) context_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  int status = avcodec_open2(context_, context_->codec, nullptr);
  if (status < 0) {
    error = std::string("cannot open the encoder ") + context_->codec->name + " (" + AvErrorText(status) + ")";
    return false;
  }
  muxer_ = &muxer;
  stream_ = avformat_new_stream(muxer.context, nullptr);
  status = stream_ ? avcodec_parameters_from_context(stream_->codecpar, context_) : AVERROR(ENOMEM);
  if (status < 0) {
    error = "cannot add a stream (" + AvErrorText(status) + ")";
    return false;
  }
  stream_->time_base = context_->time_base;
  return true;
}

int EncoderStream::Send(const AVFrame* frame) {
  int status = avcodec_send_frame(context_, frame);
  while (status >= 0) {
    status = avcodec_receive_packet(context_, packet_);
    // Neither is a failure: EAGAIN means the encoder wants another frame, EOF that it is fully
    // drained.
    if (status == AVERROR(EAGAIN) || status == AVERROR_EOF) return 0;
    if (status < 0) break;
    if (packet_->duration == 0 && context_->codec_type == AVMEDIA_TYPE_VIDEO) packet_->duration = 1;
    // The muxer may have replaced the time base asked for in Open when it wrote its header. From
    // 1/60 to 1/15360, timestamp 3 becomes 768.
    av_packet_rescale_ts(packet_, context_->time_base, stream_->time_base);
    packet_->stream_index = stream_->index;
    const std::lock_guard lock(muxer_->writing);
    status = av_interleaved_write_frame(muxer_->context, packet_);  // takes the packet's data
  }
  return status;
}

}  // namespace sirvane
