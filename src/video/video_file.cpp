#include "video/video_file.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
}

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace sirvane {

namespace {

// ".NAME.part-PID" beside the target: created new, never over something that exists.
std::filesystem::path CreatePartial(const std::filesystem::path& target, std::string& error) {
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::filesystem::path partial =
      folder / ("." + target.filename().string() + ".part-" + std::to_string(getpid()));
  const int fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = std::strerror(errno);
    return {};
  }
  close(fd);
  return partial;
}

// What stands in the way of a file being written at `target`; empty when nothing does.
std::string Obstacle(const std::filesystem::path& target) {
  std::error_code ec;
  const auto status = std::filesystem::status(target, ec);
  if (std::filesystem::is_directory(status)) return "it is a folder";
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return "it is not a regular file";
  return {};
}

// A queued picture holds a screen image; the sound goes in batches, as a job per block of
// the mixer's would cost more than its encoding.
constexpr size_t kMostQueuedPictures = 32;
constexpr size_t kMostQueuedSoundBatches = 16;
constexpr size_t kSoundBatchFrames = 4096;

}  // namespace

VideoFile::VideoFile() : pictureJobs_(kMostQueuedPictures), soundJobs_(kMostQueuedSoundBatches) {}

VideoFile::~VideoFile() { Abandon(); }

bool VideoFile::Open(const VideoSettings& settings, const VideoFormat& format, int soundRateHz, VideoError& error) {
  av_log_set_level(AV_LOG_ERROR);  // the libraries' statistics are no business of the viewer
  target_ = settings.file;
  std::string why = Obstacle(target_);
  if (why.empty()) partial_ = CreatePartial(target_, why);
  if (partial_.empty()) return Failed(error, why);
  if (OpenMuxer(settings, format, soundRateHz, error)) return true;
  Abandon();
  return false;
}

bool VideoFile::OpenMuxer(const VideoSettings& settings, const VideoFormat& format, int soundRateHz,
                          VideoError& error) {
  // "file:" first, so that no name is ever read as another protocol ("pipe:", "http:").
  const std::string url = "file:" + partial_.string();
  const int made = avformat_alloc_output_context2(&muxer_.context, nullptr, format.muxer, url.c_str());
  AVFormatContext* muxer = muxer_.context;
  if (!muxer) return Failed(error, std::string("the installed libraries cannot write ") + format.muxer, made);
  muxer->flags |= AVFMT_FLAG_BITEXACT;
  // The packets go out in time order whichever thread's encoder yields them first: the
  // muxer waits for a packet of each stream, never for a time (the default waits 10 s).
  muxer->max_interleave_delta = 0;
  if (!pictures_.Open(muxer_, settings, format, error) || !sound_.Open(muxer_, format, soundRateHz, error)) {
    return false;
  }
  int status = avio_open(&muxer->pb, url.c_str(), AVIO_FLAG_WRITE);
  AVDictionary* options = nullptr;
  if (format.muxerOptions) av_dict_parse_string(&options, format.muxerOptions, "=", ":", 0);
  if (status >= 0) status = avformat_write_header(muxer, &options);
  av_dict_free(&options);
  if (status < 0) return Failed(error, "cannot write the header", status);
  status = pictureJobs_.Start();
  if (status >= 0) status = soundJobs_.Start();
  return status >= 0 || Failed(error, "cannot start an encoding thread", status);
}

bool VideoFile::WritePicture(RgbImage image, int64_t frame, bool key) {
  return Writable() && Check(pictureJobs_.Queue([this, image = std::move(image), frame, key] {
           return pictures_.Write(image, frame, key);
         }));
}

bool VideoFile::RepeatPicture(int64_t frame, bool key) {
  return Writable() && Check(pictureJobs_.Queue([this, frame, key] { return pictures_.Repeat(frame, key); }));
}

bool VideoFile::WriteSound(const int16_t* interleavedStereo, size_t frames) {
  if (!Writable()) return false;
  pendingSound_.insert(pendingSound_.end(), interleavedStereo, interleavedStereo + 2 * frames);
  return pendingSound_.size() < 2 * kSoundBatchFrames || QueueSound();
}

bool VideoFile::QueueSound() {
  if (pendingSound_.empty()) return true;
  std::vector<int16_t> batch;
  batch.reserve(2 * kSoundBatchFrames);
  batch.swap(pendingSound_);
  return Check(
      soundJobs_.Queue([this, batch = std::move(batch)] { return sound_.Write(batch.data(), batch.size() / 2); }));
}

bool VideoFile::Check(int status) {
  if (status >= 0) return true;
  failed_ = true;
  error_ = {AvErrorText(status), status == AVERROR(ENOMEM)};
  return false;
}

bool VideoFile::Finish(int64_t endFrame) {
  AVFormatContext* muxer = muxer_.context;
  if (!muxer) return false;
  std::error_code renamed;
  const bool written = !failed_ && QueueSound() && Check(pictureJobs_.Finish()) && Check(soundJobs_.Finish()) &&
                       Check(pictures_.Finish(endFrame)) && Check(sound_.Finish()) && Check(av_write_trailer(muxer)) &&
                       Check(avio_closep(&muxer->pb));
  if (written) std::filesystem::rename(partial_, target_, renamed);
  if (renamed) {
    failed_ = true;
    error_ = {renamed.message()};
  }
  if (written && !renamed) partial_.clear();  // it is the target now
  Abandon();
  return written && !renamed;
}

void VideoFile::Abandon() {
  pictureJobs_.Abandon();  // before the muxer they write to goes
  soundJobs_.Abandon();
  if (muxer_.context) {
    avio_closep(&muxer_.context->pb);
    avformat_free_context(muxer_.context);
    muxer_.context = nullptr;
  }
  if (!partial_.empty()) {
    std::error_code ec;
    std::filesystem::remove(partial_, ec);
    partial_.clear();
  }
}

}  // namespace sirvane
