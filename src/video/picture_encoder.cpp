/*
 * Encodes pictures one step behind the calls that supply them, because a picture's length is known
 * only when the next one begins. Write and Repeat first send the held picture with that length,
 * then hold the new one; Finish sends the last and drains the encoder. Write(image, 0, true),
 * Repeat(30, false) and Finish(45) encode a picture at 0 lasting 30 frames and the same picture at
 * 30 lasting 15. A single frame buffer serves throughout, so the order of these steps matters.
 */
#include "video/picture_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include "video/sharp_planes.h"

namespace sirvane {

namespace {

// Quality 0 is lossless: the colours keep their full resolution too.
AVPixelFormat PixelFormatFor(int crf) { return crf == 0 ? AV_PIX_FMT_YUV444P : AV_PIX_FMT_YUV420P; }

// Sets an option private to the chosen encoder; Failed returns false, so the whole expression is
// false when the option is refused.
bool SetOption(AVCodecContext* context, const char* name, const std::string& value, VideoError& error) {
  return av_opt_set(context->priv_data, name, value.c_str(), 0) >= 0 ||
         Failed(error, std::string("the encoder ") + context->codec->name + " does not take " + name + " " + value);
}

}  // namespace

PictureEncoder::~PictureEncoder() { av_frame_free(&frame_); }

bool PictureEncoder::Open(SharedMuxer& muxer, const VideoSettings& settings, const VideoFormat& format,
                          VideoError& error) {
  if (!stream_.Create(format.videoEncoder, error)) return false;
  AVCodecContext* c = stream_.Context();
  const int crf = settings.crf.value_or(format.defaultCrf);
  c->width = settings.width;
  c->height = settings.height;
  // One tick is one frame, so pts values and lengths are plain frame counts.
  c->time_base = {1, settings.framesPerSecond};
  c->framerate = {settings.framesPerSecond, 1};
  c->pix_fmt = PixelFormatFor(crf);
  c->sample_aspect_ratio = {1, 1};
  c->color_range = AVCOL_RANGE_MPEG;
  c->colorspace = AVCOL_SPC_BT709;
  c->color_primaries = AVCOL_PRI_BT709;
  c->color_trc = AVCOL_TRC_BT709;
  c->thread_count = format.encoderThreads;
  c->bit_rate = 0;  // constant quality
  const std::string preset = settings.preset.empty() ? format.defaultPreset : settings.preset;
  // The options have to be in place before stream_.Open, which opens the encoder with them.
  if (!SetOption(c, format.presetOption, preset, error) || !SetOption(c, "crf", std::to_string(crf), error)) {
    return false;
  }
  // The tuning text is a list such as "a=1:b=2", split at ":" and "="; a null one is skipped.
  if (format.tuning && av_opt_set_from_string(c->priv_data, format.tuning, nullptr, "=", ":") < 0) {
    return Failed(error, std::string("the encoder ") + c->codec->name + " does not take " + format.tuning);
  }
  if (!stream_.Open(muxer, error)) return false;
  frame_ = av_frame_alloc();
  if (!frame_) return Failed(error, "cannot make a frame", AVERROR(ENOMEM));
  frame_->format = c->pix_fmt;
  frame_->width = c->width;
  frame_->height = c->height;
  const int status = av_frame_get_buffer(frame_, 0);
  return status >= 0 || Failed(error, "cannot make a frame", status);
}

// Nearest-neighbour scaling keeps every screen pixel a block of solid colour; the colours go
// to BT.709 studio range, what players expect of HD.
int PictureEncoder::Write(const RgbImage& image, int64_t frame, bool key) {
  // The held picture lives in frame_ and must go out before the new one is drawn over it.
  int status = SendHeld(frame);
  if (status >= 0) status = av_frame_make_writable(frame_);  // the encoder may still hold the last one
  if (status < 0) return status;
  const YuvPlanes planes{{frame_->data[0], frame_->data[1], frame_->data[2]},
                         {frame_->linesize[0], frame_->linesize[1], frame_->linesize[2]},
                         frame_->width,
                         frame_->height,
                         frame_->format == AV_PIX_FMT_YUV420P};
  DrawSharpPixels(image, planes);
  Hold(frame, key);
  return 0;
}

// Leaves the pixels as they are and gives them a new time, so it relies on an earlier Write.
int PictureEncoder::Repeat(int64_t frame, bool key) {
  const int status = SendHeld(frame);
  if (status >= 0) Hold(frame, key);
  return status;
}

int PictureEncoder::Finish(int64_t endFrame) {
  const int status = SendHeld(endFrame);
  return status < 0 ? status : stream_.Send(nullptr);
}

void PictureEncoder::Hold(int64_t frame, bool key) {
  frame_->pts = frame;
  // Set both ways because frame_ is reused: a key picture's type would otherwise stay on the next
  // one. NONE leaves the choice to the encoder.
  frame_->pict_type = key ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
  held_ = true;
}

int PictureEncoder::SendHeld(int64_t until) {
  if (!held_) return 0;
  // Cleared before sending, so a picture whose sending fails is not sent again.
  held_ = false;
  // A picture held at 10 and ended at 25 lasts 15 frames.
  return stream_.Send(frame_, until - frame_->pts);
}

}  // namespace sirvane
