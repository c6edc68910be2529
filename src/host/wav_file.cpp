/*
 * Writes sound through libsndfile; a null file_ means none is open, and Write and Close then do
 * nothing.
 */
#include "host/wav_file.h"

#include <sndfile.h>

namespace sirvane {

WavFile::~WavFile() { Close(); }

bool WavFile::Open(const std::filesystem::path& path, int sampleRateHz, std::string& error) {
  // A reused object completes its earlier file first.
  Close();
  SF_INFO info{};
  info.samplerate = sampleRateHz;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  file_ = sf_open(path.c_str(), SFM_WRITE, &info);
  // Without a handle, sf_strerror tells why the last open failed.
  if (!file_) error = sf_strerror(nullptr);
  return file_ != nullptr;
}

void WavFile::Write(const int16_t* interleavedStereo, size_t frames) {
  if (file_) sf_writef_short(file_, interleavedStereo, static_cast<sf_count_t>(frames));
}

void WavFile::Close() {
  if (file_) sf_close(file_);
  file_ = nullptr;
}

}  // namespace sirvane
