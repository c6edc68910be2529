/*
 * Decodes a video file into data a test can compare: one hash per frame time, chosen pictures as
 * RGB, stereo float sound, timestamps and stream facts; a second function measures how far a
 * decoded picture is from a screenshot. Packets go to the decoder of their stream, Drain passes
 * each decoded frame to the Reader, and the Reader fills the result. Pictures are held back by
 * one, because how long a picture is shown is known only when the next arrives. The decoders must
 * therefore be flushed before the last picture is closed.
 */
#include "decoded_video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/pixdesc.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>

namespace sirvane::testing {

namespace {

// Owns the codec context, so every early return in DecodeVideo frees it; freeing one that is still
// null does nothing.
struct Decoder {
  AVCodecContext* context = nullptr;
  int index = -1;
  ~Decoder() { avcodec_free_context(&context); }
};

// The codec name is set before the decoder is opened, so it is filled in even when opening fails.
// A codec without a decoder gives a null here, which avcodec_open2 refuses.
bool OpenDecoder(AVFormatContext* input, AVMediaType type, Decoder& decoder, std::string& codecName) {
  decoder.index = av_find_best_stream(input, type, -1, -1, nullptr, 0);
  if (decoder.index < 0) return false;
  const AVCodecParameters* parameters = input->streams[decoder.index]->codecpar;
  codecName = avcodec_get_name(parameters->codec_id);
  const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
  decoder.context = avcodec_alloc_context3(codec);
  avcodec_parameters_to_context(decoder.context, parameters);
  return avcodec_open2(decoder.context, codec, nullptr) >= 0;
}

// Expects three planes with one byte per sample. Only the visible part of each row is hashed:
// linesize can exceed the width, and the padding's bytes could differ between equal pictures.
uint64_t HashPlanes(const AVFrame* frame) {
  const AVPixFmtDescriptor* format = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame->format));
  uint64_t hash = 1469598103934665603ull;
  for (int plane = 0; plane < 3; ++plane) {
    // Chroma sizes round up: a width of 5 with a shift of 1 has 3 chroma samples.
    const int width = plane == 0 ? frame->width : AV_CEIL_RSHIFT(frame->width, format->log2_chroma_w);
    const int height = plane == 0 ? frame->height : AV_CEIL_RSHIFT(frame->height, format->log2_chroma_h);
    for (int y = 0; y < height; ++y) {
      const uint8_t* row = frame->data[plane] + static_cast<ptrdiff_t>(y) * frame->linesize[plane];
      for (int x = 0; x < width; ++x) hash = (hash ^ row[x]) * 1099511628211ull;
    }
  }
  return hash;
}

Screenshot ToRgb(const AVFrame* frame) {
  Screenshot rgb;
  rgb.width = frame->width;
  rgb.height = frame->height;
  rgb.rgb.resize(static_cast<size_t>(rgb.width) * rgb.height * 3);
  SwsContext* sws = sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), frame->width,
                                   frame->height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
  const int* coefficients = sws_getCoefficients(frame->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT);
  // The source range follows the frame, the output is full range, and 0, 1 << 16, 1 << 16 leave
  // brightness, contrast and saturation unchanged.
  sws_setColorspaceDetails(sws, coefficients, frame->color_range == AVCOL_RANGE_JPEG, coefficients, 1, 0, 1 << 16,
                           1 << 16);
  uint8_t* out[] = {rgb.rgb.data()};
  const int stride[] = {rgb.width * 3};
  sws_scale(sws, frame->data, frame->linesize, 0, frame->height, out, stride);
  sws_freeContext(sws);
  return rgb;
}

struct Reader {
  DecodedVideo& video;
  const std::set<int64_t>& keep;
  // Made by the first sound frame and freed by DecodeVideo, not by the destructor.
  SwrContext* resampler = nullptr;
  AVRational videoTimeBase{};
  AVFrame* shown = nullptr;  // the last picture, until the next one says up to when it is shown

  ~Reader() { av_frame_free(&shown); }

  double Seconds(int64_t timestamp) const { return static_cast<double>(timestamp) * av_q2d(videoTimeBase); }
  // The frame time a picture starts at, from the first picture on.
  int64_t FrameTimeOf(double seconds) const {
    // Rounding absorbs coarse timestamps: at 30 frames per second, 0.033 s after the first picture
    // gives 0.99, so frame time 1. Needs one entry in encodedSeconds.
    return std::llround((seconds - video.encodedSeconds.front()) * video.framesPerSecond);
  }

  void Picture(const AVFrame* frame) {
    const double seconds = Seconds(frame->best_effort_timestamp);
    if (shown) ShowUntil(FrameTimeOf(seconds));
    video.encodedSeconds.push_back(seconds);
    if (frame->key_frame) video.keySeconds.push_back(seconds);
    // The clone holds its own reference to the picture, since Drain unreferences the frame after
    // this call.
    shown = av_frame_clone(frame);
  }

  // The picture held is shown at every frame time up to `end`.
  void ShowUntil(int64_t end) {
    const uint64_t hash = HashPlanes(shown);
    // Starting at the size keeps each hash at the index of its frame time. With two hashes stored
    // and an end of 5, the picture fills 2, 3 and 4; if the next picture rounds to the same frame
    // time, it adds none.
    for (auto index = static_cast<int64_t>(video.frameHashes.size()); index < end; ++index) {
      video.frameHashes.push_back(hash);
      if (keep.count(index)) video.keptFrames.push_back(ToRgb(shown));
    }
    av_frame_free(&shown);
  }

  // A last picture of no known duration lasts one frame time.
  void LastPicture() {
    // Without any picture, encodedSeconds is empty and FrameTimeOf must not be called.
    if (!shown) return;
    const int64_t start = shown->best_effort_timestamp;
    ShowUntil(shown->pkt_duration > 0 ? FrameTimeOf(Seconds(start + shown->pkt_duration))
                                      : FrameTimeOf(Seconds(start)) + 1);
  }

  void Sound(AVFrame* frame) {
    if (!resampler) {
      AVChannelLayout stereo;
      av_channel_layout_default(&stereo, 2);
      // Input and output rates are equal, so only the sample format and the channel layout change,
      // and the output needs no more room than the input.
      swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_FLT, frame->sample_rate, &frame->ch_layout,
                          static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
      swr_init(resampler);
      video.soundRateHz = frame->sample_rate;
    }
    const size_t start = video.sound.size();
    video.sound.resize(start + 2 * static_cast<size_t>(frame->nb_samples));
    uint8_t* out[] = {reinterpret_cast<uint8_t*>(video.sound.data() + start)};
    const int converted = swr_convert(resampler, out, frame->nb_samples,
                                      const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    // Trims the room to what was converted; a negative result, an error, adds nothing.
    video.sound.resize(start + 2 * static_cast<size_t>(std::max(converted, 0)));
  }
};

void Drain(AVCodecContext* context, AVFrame* frame, Reader& reader, bool picture) {
  // One packet can yield no frame or several. A negative result ends the loop, whether the decoder
  // wants more input, is at its end or failed.
  while (avcodec_receive_frame(context, frame) >= 0) {
    if (picture)
      reader.Picture(frame);
    else
      reader.Sound(frame);
    av_frame_unref(frame);
  }
}

}  // namespace

DecodedVideo DecodeVideo(const std::filesystem::path& file, const std::set<int64_t>& keepFrames, int framesPerSecond) {
  DecodedVideo video;
  AVFormatContext* input = nullptr;
  // The "file:" prefix keeps a path with a colon from being read as a protocol.
  if (avformat_open_input(&input, ("file:" + file.string()).c_str(), nullptr, nullptr) < 0 ||
      avformat_find_stream_info(input, nullptr) < 0) {
    video.error = "cannot open " + file.string();
    avformat_close_input(&input);
    return video;
  }
  video.streams = static_cast<int>(input->nb_streams);
  Decoder pictures, sound;
  if (!OpenDecoder(input, AVMEDIA_TYPE_VIDEO, pictures, video.videoCodec) ||
      !OpenDecoder(input, AVMEDIA_TYPE_AUDIO, sound, video.audioCodec)) {
    video.error = "a stream is missing or cannot be decoded";
    avformat_close_input(&input);
    return video;
  }
  AVStream* videoStream = input->streams[pictures.index];
  video.framesPerSecond = framesPerSecond;
  video.streamFramesPerSecond = static_cast<int>(std::lround(av_q2d(av_guess_frame_rate(input, videoStream, nullptr))));
  video.width = pictures.context->width;
  video.height = pictures.context->height;
  Reader reader{video, keepFrames, nullptr, videoStream->time_base};
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  while (av_read_frame(input, packet) >= 0) {
    const bool picture = packet->stream_index == pictures.index;
    Decoder& decoder = picture ? pictures : sound;
    if (picture || packet->stream_index == sound.index) {
      avcodec_send_packet(decoder.context, packet);
      Drain(decoder.context, frame, reader, picture);
    }
    av_packet_unref(packet);
  }
  for (Decoder* decoder : {&pictures, &sound}) {
    // A null packet starts the flush, which brings out frames the decoder still holds, such as
    // reordered pictures.
    avcodec_send_packet(decoder->context, nullptr);
    Drain(decoder->context, frame, reader, decoder == &pictures);
  }
  reader.LastPicture();
  av_frame_free(&frame);
  av_packet_free(&packet);
  swr_free(&reader.resampler);
  avformat_close_input(&input);
  return video;
}

double PsnrAgainstScaled(const Screenshot& decoded, const Screenshot& screenshot, PsnrOf measure) {
  const auto luma = [](const std::array<uint8_t, 3>& c) { return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]; };
  double squares = 0;
  for (int y = 0; y < decoded.height; ++y) {
    // From 300 rows to 100, row 0 reads 300 / 200 = 1, the middle of rows 0 to 2. The result stays
    // below the screenshot's height.
    const int sy = (2 * y + 1) * screenshot.height / (2 * decoded.height);  // the pixel under the centre
    for (int x = 0; x < decoded.width; ++x) {
      const auto expected = screenshot.At((2 * x + 1) * screenshot.width / (2 * decoded.width), sy);
      const auto got = decoded.At(x, y);
      if (measure == PsnrOf::Luma) {
        // The factor 3 matches the three channels in the divisor below, so both measures share it.
        squares += 3 * (luma(got) - luma(expected)) * (luma(got) - luma(expected));
        continue;
      }
      for (int c = 0; c < 3; ++c) squares += (static_cast<double>(got[c]) - expected[c]) * (got[c] - expected[c]);
    }
  }
  const double mse = squares / (3.0 * decoded.width * decoded.height);
  // Equal pictures would divide by zero, so they get 99; a mean squared error of 1 gives about
  // 48.1.
  return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace sirvane::testing
