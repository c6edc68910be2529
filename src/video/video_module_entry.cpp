// The video module's one exported function: the encoders and the muxer it gives the program.
#include <memory>
#include <string_view>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "capture/video_encoder.h"
#include "video/video_file.h"

namespace sirvane {

namespace {

bool Installed(const VideoFormat& format) {
  return av_guess_format(format.muxer, nullptr, nullptr) && avcodec_find_encoder_by_name(format.videoEncoder) &&
         avcodec_find_encoder_by_name(format.audioEncoder);
}

std::unique_ptr<VideoEncoder> Create() { return std::make_unique<VideoFile>(); }

constexpr VideoModule kModule{SIRVANE_VERSION, &Installed, &Create};

}  // namespace

}  // namespace sirvane

static_assert(std::string_view(sirvane::kVideoModuleEntry) == "SirvaneVideoModule");

extern "C" __attribute__((visibility("default"))) const sirvane::VideoModule* SirvaneVideoModule() {
  return &sirvane::kModule;
}
