#include "capture/wav_file.h"

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "capture/wav_format_chunk.h"

namespace sirvane {

namespace {

// How often, in host time, the header is rewritten to cover the sound written so far.
constexpr auto kHeaderInterval = std::chrono::milliseconds(500);

// The reason of a failed write: the system's when it gave one, else the library's.
std::string WriteError(SNDFILE* file, int systemError) {
  if (systemError != 0) return std::strerror(systemError);
  return sf_strerror(file);
}

}  // namespace

WavFile::~WavFile() {
  std::string ignored;
  Close(ignored);
}

bool WavFile::Open(const std::filesystem::path& path, int sampleRateHz, std::string& error) {
  Close(error);
  SF_INFO info{};
  info.samplerate = sampleRateHz;
  info.channels = 2;
  // RF64 that stays plain RIFF WAV while the file is below 4 GiB.
  info.format = SF_FORMAT_RF64 | SF_FORMAT_PCM_16;
  file_ = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file_) {
    error = sf_strerror(nullptr);
    return false;
  }
  sf_command(file_, SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
  // Below 4 GiB the format chunk is rewritten as the plain one after each header libsndfile writes.
  headerFd_ = open(path.c_str(), O_RDWR | O_CLOEXEC);
  UsePlainFormatChunk(headerFd_);
  sampleRateHz_ = sampleRateHz;
  frames_ = 0;
  headerWritten_ = std::chrono::steady_clock::now();
  return true;
}

bool WavFile::Write(const int16_t* interleavedStereo, size_t frames, std::string& error) {
  if (!file_) return true;
  errno = 0;
  const sf_count_t written = sf_writef_short(file_, interleavedStereo, static_cast<sf_count_t>(frames));
  const int systemError = errno;
  if (written > 0) frames_ += static_cast<uint64_t>(written);
  if (written != static_cast<sf_count_t>(frames)) {
    error = WriteError(file_, systemError);
    return false;
  }
  const auto now = std::chrono::steady_clock::now();
  if (now - headerWritten_ >= kHeaderInterval) {
    sf_command(file_, SFC_UPDATE_HEADER_NOW, nullptr, 0);
    UsePlainFormatChunk(headerFd_);
    headerWritten_ = now;
  }
  return true;
}

bool WavFile::Close(std::string& error) {
  if (!file_) return true;
  const int status = sf_close(file_);
  file_ = nullptr;
  if (headerFd_ >= 0) {
    UsePlainFormatChunk(headerFd_);
    close(headerFd_);
    headerFd_ = -1;
  }
  if (status != 0) error = sf_error_number(status);
  return status == 0;
}

double WavFile::Seconds() const { return sampleRateHz_ > 0 ? static_cast<double>(frames_) / sampleRateHz_ : 0; }

}  // namespace sirvane
