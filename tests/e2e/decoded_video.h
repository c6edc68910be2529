// A video file read back through libavformat and libavcodec: its streams, the hash of the
// picture shown at every frame time, chosen frames as RGB, and the whole sound as float
// samples.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/screenshot.h"

namespace sirvane::testing {

struct DecodedVideo {
  std::string error;  // empty: read to its end
  int streams = 0;
  std::string videoCodec, audioCodec;
  int framesPerSecond = 0;        // the frame times' rate, as asked
  int streamFramesPerSecond = 0;  // the stream's own, to the nearest whole number
  int width = 0, height = 0;
  // The picture shown at each frame time from the first picture on: a picture the file holds
  // is shown from its time up to the next one's (the last for its duration).
  std::vector<uint64_t> frameHashes;
  std::vector<double> encodedSeconds;  // the time of each picture the file holds
  std::vector<double> keySeconds;      // the times of those a player can start from
  std::vector<Screenshot> keptFrames;  // as RGB, in the order of the frame times asked for
  int soundRateHz = 0;
  std::vector<float> sound;  // interleaved stereo

  double VideoSeconds() const { return static_cast<double>(frameHashes.size()) / framesPerSecond; }
  double SoundSeconds() const { return static_cast<double>(sound.size() / 2) / soundRateHz; }
};

DecodedVideo DecodeVideo(const std::filesystem::path& file, const std::set<int64_t>& keepFrames = {},
                         int framesPerSecond = 60);

// Peak signal-to-noise ratio in dB of `decoded` against `screenshot` scaled to its size
// with nearest-neighbour sampling: over the RGB components, or over the BT.709 luma alone
// (what halved colour planes leave exact; a codec's usual measure).
enum class PsnrOf { Rgb, Luma };
double PsnrAgainstScaled(const Screenshot& decoded, const Screenshot& screenshot, PsnrOf measure);

}  // namespace sirvane::testing
