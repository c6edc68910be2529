/*
 * Writes files through WavFile and looks at the header bytes left on disk after Close. A short
 * file must be a plain RIFF file that libsndfile reads back sample for sample; one stretched past
 * 4 GiB between Write and Close must end up as RF64. The size in that header therefore has to come
 * from the file itself, not from the frames handed to Write.
 */
#include "capture/wav_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "support/scratch_folder.h"

namespace sirvane {
namespace {

using testing::ScratchFolder;

constexpr int kRate = 49716;

// In a file shorter than count the missing bytes stay zero, so the substr calls of the tests keep
// within the string.
std::string FirstBytes(const std::filesystem::path& file, size_t count) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  return bytes;
}

// Eight bytes must follow at; 20 + 8 fits in the 40 read below.
uint64_t Le64(const std::string& bytes, size_t at) {
  uint64_t value = 0;
  std::memcpy(&value, bytes.data() + at, 8);
  return value;
}

TEST(WavFile, BelowFourGibibytesItIsAPlainWavThatReadsBack) {
  ScratchFolder dir;
  // Two channels, so 1000 frames are 2000 samples; Write counts frames.
  const std::vector<int16_t> frames(2 * 1000, 1234);
  WavFile wav;
  std::string error;
  ASSERT_TRUE(wav.Open(dir / "s.wav", kRate, error)) << error;
  ASSERT_TRUE(wav.Write(frames.data(), 1000, error)) << error;
  ASSERT_TRUE(wav.Close(error)) << error;
  const std::string header = FirstBytes(dir / "s.wav", 112);
  EXPECT_EQ(header.substr(0, 4), "RIFF");
  EXPECT_EQ(header.substr(12, 4), "JUNK") << "the room kept for the RF64 header comes first";
  EXPECT_EQ(header.substr(44, 10), std::string("fmt \x10\0\0\0\x01\0", 10)) << "plain PCM, format tag 1";
  EXPECT_EQ(header.substr(104, 4), "data") << "the samples stay where libsndfile put them";
  SF_INFO info{};
  SNDFILE* file = sf_open((dir / "s.wav").c_str(), SFM_READ, &info);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(info.frames, 1000);
  EXPECT_EQ(info.samplerate, kRate);
  std::vector<int16_t> read(2 * 1000);
  EXPECT_EQ(sf_readf_short(file, read.data(), 1000), 1000);
  EXPECT_EQ(read, frames);
  sf_close(file);
}

TEST(WavFile, PastFourGibibytesTheHeaderBecomesRf64) {
  // The file is made to pass 4 GiB by extending it sparsely while it is open, so the switch is
  // seen without writing 4 GiB.
  ScratchFolder dir;
  const auto path = dir / "long.wav";
  const std::vector<int16_t> frames(2 * 1000, 1234);
  WavFile wav;
  std::string error;
  ASSERT_TRUE(wav.Open(path, kRate, error)) << error;
  ASSERT_TRUE(wav.Write(frames.data(), 1000, error)) << error;
  constexpr off_t kPastTheLimit = off_t{5} << 30;
  // Opened without O_TRUNC, so what Write has put there stays.
  const int fd = open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  if (ftruncate(fd, kPastTheLimit) != 0) {
    close(fd);
    GTEST_SKIP() << "the temporary folder cannot hold a sparse 5 GiB file";
  }
  close(fd);
  ASSERT_TRUE(wav.Close(error)) << error;
  const std::string header = FirstBytes(path, 40);
  EXPECT_EQ(header.substr(0, 4), "RF64");
  EXPECT_EQ(header.substr(8, 8), std::string("WAVEds64"));
  // The field follows RF64, a 4-byte size, WAVE, ds64 and the chunk's own size, 20 bytes in all.
  // It leaves out the first 8 bytes of the file.
  EXPECT_EQ(Le64(header, 20), static_cast<uint64_t>(kPastTheLimit) - 8) << "the 64-bit size of the whole file";
}

}  // namespace
}  // namespace sirvane
