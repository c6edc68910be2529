// Records 16-bit stereo sound into a WAV file.
#pragma once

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
  void Write(const int16_t* interleavedStereo, size_t frames);
  void Close();  // completes the header

 private:
  sf_private_tag* file_ = nullptr;
};

}  // namespace sirvane
