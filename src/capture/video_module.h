// The video module (FFmpeg's encoders and muxer): loaded on first use from the package's
// library folder or, in a build folder, from beside the program.
#pragma once

#include <string>

#include "capture/video_encoder.h"

namespace sirvane {

struct LoadedVideoModule {
  const VideoModule* module = nullptr;  // nullptr: it could not be loaded
  std::string error;                    // then why
  bool outOfMemory = false;             // because there was no memory to map it
};

// Loads it once for the process; later calls give the same answer.
const LoadedVideoModule& LoadVideoModule();

}  // namespace sirvane
