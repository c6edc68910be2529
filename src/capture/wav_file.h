// Records 16-bit stereo sound into a WAV file: plain RIFF WAV (PCM format tag 1, a JUNK chunk
// kept for the RF64 header) below 4 GiB, RF64 past it. The
// header is brought up to date at least once a second of host time, so a run killed outright
// still leaves a file whose header covers what it holds.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

struct sf_private_tag;  // libsndfile's SNDFILE

namespace sirvane {

class WavFile {
 public:
  WavFile() = default;
  ~WavFile();
  WavFile(const WavFile&) = delete;
  WavFile& operator=(const WavFile&) = delete;

  // False with `error` set when the file cannot be created.
  bool Open(const std::filesystem::path& path, int sampleRateHz, std::string& error);
  bool IsOpen() const { return file_ != nullptr; }
  // False with `error` set when not every frame could be written (a full disk): the file
  // then holds the frames before the failure.
  bool Write(const int16_t* interleavedStereo, size_t frames, std::string& error);
  // Completes the header; false with `error` set when that fails.
  bool Close(std::string& error);
  // Seconds of sound written.
  double Seconds() const;

 private:
  sf_private_tag* file_ = nullptr;
  int headerFd_ = -1;  // the same file, for rewriting its format chunk
  int sampleRateHz_ = 0;
  uint64_t frames_ = 0;
  std::chrono::steady_clock::time_point headerWritten_;
};

}  // namespace sirvane
