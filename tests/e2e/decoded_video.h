// A video file read back through libavformat and libavcodec: its streams, every frame's
// hash, chosen frames as RGB, and the whole sound as float samples.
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
  int framesPerSecond = 0;  // the stream's frame rate, to the nearest whole number
  int width = 0, height = 0;
  std::vector<uint64_t> frameHashes;   // one a decoded frame, in order
  std::vector<double> frameSeconds;    // each frame's time
  std::vector<Screenshot> keptFrames;  // as RGB, in the order of the indices asked for
  int soundRateHz = 0;
  std::vector<float> sound;  // interleaved stereo

  double VideoSeconds() const { return static_cast<double>(frameHashes.size()) / framesPerSecond; }
  double SoundSeconds() const { return static_cast<double>(sound.size() / 2) / soundRateHz; }
};

// How far DecodeVideo reads: the whole file, or only up to the last frame to keep (then
// neither the frames' hashes and times nor the sound are gathered).
enum class DecodeUpTo { End, LastKeptFrame };

DecodedVideo DecodeVideo(const std::filesystem::path& file, const std::set<int64_t>& keepFrames = {},
                         DecodeUpTo upTo = DecodeUpTo::End);

// Peak signal-to-noise ratio in dB of `decoded` against `screenshot` scaled to its size
// with nearest-neighbour sampling: over the RGB components, or over the BT.709 luma alone
// (what halved colour planes leave exact; a codec's usual measure).
enum class PsnrOf { Rgb, Luma };
double PsnrAgainstScaled(const Screenshot& decoded, const Screenshot& screenshot, PsnrOf measure);

}  // namespace sirvane::testing
