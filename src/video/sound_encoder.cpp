/*
 * Cuts stereo blocks of any length into frames of the size the encoder takes. Samples go through
 * the resampler into converted_, then into fifo_, and leave it as frames stamped with a running
 * sample count and sent to stream_. Open must succeed before Write, and Finish comes last, pushing
 * what is left through the same path.
 */
#include "video/sound_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace sirvane {

namespace {

constexpr int64_t kBitRate = 192'000;  // AAC and Opus; FLAC is lossless
constexpr int kFrameSamplesWhenFree = 1024;

// The encoder's own first choice of sample format.
AVSampleFormat SampleFormatOf(const AVCodec* codec) {
  return codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
}

}  // namespace

SoundEncoder::~SoundEncoder() {
  // The samples of all planes share one block starting at converted_[0], so it goes before the
  // array that holds its address.
  if (converted_) av_freep(&converted_[0]);
  av_freep(&converted_);
  av_frame_free(&frame_);
  av_audio_fifo_free(fifo_);
  swr_free(&resampler_);
}

bool SoundEncoder::Open(SharedMuxer& muxer, const VideoFormat& format, int inputRateHz, VideoError& error) {
  if (!stream_.Create(format.audioEncoder, error)) return false;
  AVCodecContext* c = stream_.Context();
  c->sample_rate = kVideoSoundRateHz;
  c->sample_fmt = SampleFormatOf(c->codec);
  av_channel_layout_default(&c->ch_layout, 2);
  c->time_base = {1, kVideoSoundRateHz};
  c->bit_rate = kBitRate;
  if (!stream_.Open(muxer, error)) return false;
  // Read after stream_.Open, as an encoder sets its frame size on opening; 0 means it takes any
  // size.
  frameSamples_ = c->frame_size > 0 ? c->frame_size : kFrameSamplesWhenFree;
  AVChannelLayout stereo;
  av_channel_layout_default(&stereo, 2);
  int status = swr_alloc_set_opts2(&resampler_, &c->ch_layout, c->sample_fmt, c->sample_rate, &stereo,
                                   AV_SAMPLE_FMT_S16, inputRateHz, 0, nullptr);
  if (status >= 0) status = swr_init(resampler_);
  fifo_ = av_audio_fifo_alloc(c->sample_fmt, 2, frameSamples_ * 2);
  frame_ = av_frame_alloc();
  if (status >= 0 && (!fifo_ || !frame_)) status = AVERROR(ENOMEM);
  return status >= 0 || Failed(error, "cannot set up the resampler", status);
}

int SoundEncoder::Write(const int16_t* interleavedStereo, size_t frames) {
  const int status = Resample(interleavedStereo, frames);
  return status < 0 ? status : EncodeWhole();
}

// Converts into the FIFO; `frames` 0 with nullptr drains the resampler.
int SoundEncoder::Resample(const int16_t* interleavedStereo, size_t frames) {
  const int inputFrames = static_cast<int>(frames);
  // An upper bound that counts samples still held in the resampler: 4096 frames at 44100 Hz make
  // about 4459, plus those.
  const int room = swr_get_out_samples(resampler_, inputFrames);
  if (room > convertedCapacity_) {
    if (converted_) av_freep(&converted_[0]);
    av_freep(&converted_);
    const int status =
        av_samples_alloc_array_and_samples(&converted_, nullptr, 2, room, stream_.Context()->sample_fmt, 0);
    if (status < 0) return status;
    convertedCapacity_ = room;
  }
  const uint8_t* input[] = {reinterpret_cast<const uint8_t*>(interleavedStereo)};
  const int produced = swr_convert(resampler_, converted_, room, interleavedStereo ? input : nullptr, inputFrames);
  if (produced < 0) return produced;
  return av_audio_fifo_write(fifo_, reinterpret_cast<void**>(converted_), produced) < 0 ? AVERROR(ENOMEM) : 0;
}

int SoundEncoder::EncodeWhole() {
  // A remainder shorter than a frame waits for the next call: with frames of 1024, 4459 samples
  // make four and leave 363.
  while (av_audio_fifo_size(fifo_) >= frameSamples_) {
    const int status = EncodeFrame(frameSamples_);
    if (status < 0) return status;
  }
  return 0;
}

int SoundEncoder::EncodeFrame(int samples) {
  const AVCodecContext* c = stream_.Context();
  // Unref also resets the fields, so they are set anew, and before av_frame_get_buffer, which
  // sizes the new buffer from them.
  av_frame_unref(frame_);
  frame_->nb_samples = samples;
  frame_->format = c->sample_fmt;
  frame_->sample_rate = c->sample_rate;
  av_channel_layout_copy(&frame_->ch_layout, &c->ch_layout);
  int status = av_frame_get_buffer(frame_, 0);
  if (status < 0) return status;
  av_audio_fifo_read(fifo_, reinterpret_cast<void**>(frame_->data), samples);
  // Counted in the time base of 1/48000 s: with frames of 1024, the second starts at 1024, about
  // 21.3 ms.
  frame_->pts = samplesSent_;
  samplesSent_ += samples;
  return stream_.Send(frame_);
}

// Every encoder of the format table takes a short last frame.
int SoundEncoder::Finish() {
  // Draining can complete whole frames, so those go out before the short one.
  int status = Resample(nullptr, 0);
  if (status >= 0) status = EncodeWhole();
  if (status >= 0 && av_audio_fifo_size(fifo_) > 0) status = EncodeFrame(av_audio_fifo_size(fifo_));
  return status >= 0 ? stream_.Send(nullptr) : status;
}

}  // namespace sirvane
