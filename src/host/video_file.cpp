/*
 * Writes a video through libavformat into a partial file beside the target, which takes the
 * target's name only when complete. Open prepares the partial file, the muxer, the two streams and
 * the header, in that order; Finish ends the streams, writes the trailer, closes the file and
 * renames it. Abandon releases whatever is still held, and runs after a failed Open, at the end of
 * Finish and in the destructor.
 */
#include "host/video_file.h"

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
  // A bare file name has no parent path, so the current folder is named.
  if (folder.empty()) folder = ".";
  const std::filesystem::path partial =
      folder / ("." + target.filename().string() + ".part-" + std::to_string(getpid()));
  const int fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = std::strerror(errno);
    return {};
  }
  // The empty file only holds the name; avio_open opens it again for writing.
  close(fd);
  return partial;
}

// What stands in the way of a file being written at `target`; empty when nothing does.
std::string Obstacle(const std::filesystem::path& target) {
  // A missing target passes, and so does a regular file, which the rename in Finish replaces.
  std::error_code ec;
  const auto status = std::filesystem::status(target, ec);
  if (std::filesystem::is_directory(status)) return "it is a folder";
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return "it is not a regular file";
  return {};
}

}  // namespace

VideoFile::~VideoFile() { Abandon(); }

bool VideoFile::Open(const VideoSettings& settings, const VideoFormat& format, int soundRateHz, std::string& error) {
  av_log_set_level(AV_LOG_ERROR);  // the libraries' statistics are no business of the viewer
  target_ = settings.file;
  error = Obstacle(target_);
  if (!error.empty()) return false;
  partial_ = CreatePartial(target_, error);
  if (partial_.empty()) return false;
  // "file:" first, so that no name is ever read as another protocol ("pipe:", "http:").
  const std::string url = "file:" + partial_.string();
  avformat_alloc_output_context2(&muxer_, nullptr, format.muxer, url.c_str());
  if (!muxer_) {
    error = std::string("the installed libraries cannot write ") + format.muxer;
  } else {
    muxer_->flags |= AVFMT_FLAG_BITEXACT;
    // Both streams must be in the muxer before its header is written.
    if (pictures_.Open(muxer_, settings, format, error) && sound_.Open(muxer_, format, soundRateHz, error)) {
      const int status = avio_open(&muxer_->pb, url.c_str(), AVIO_FLAG_WRITE);
      AVDictionary* options = nullptr;
      if (format.muxerOptions) av_dict_parse_string(&options, format.muxerOptions, "=", ":", 0);
      // An avio_open error is carried over into `header`, so both failures share one report.
      const int header = status < 0 ? status : avformat_write_header(muxer_, &options);
      // avformat_write_header leaves the options it did not use in the dictionary, so it is freed
      // on either outcome.
      av_dict_free(&options);
      if (header >= 0) return true;
      error = AvErrorText(header);
    }
  }
  Abandon();
  return false;
}

bool VideoFile::Check(int status) { return status >= 0 || Fail(AvErrorText(status)); }

bool VideoFile::Fail(const std::string& why) {
  failed_ = true;
  error_ = why;
  return false;
}

bool VideoFile::Finish() {
  if (!muxer_) return false;
  std::error_code renamed;
  // The chain stops at the first failure. Closing belongs to it because buffered bytes may fail to
  // reach the disk only then.
  const bool written = !failed_ && Check(pictures_.Finish()) && Check(sound_.Finish()) &&
                       Check(av_write_trailer(muxer_)) && Check(avio_closep(&muxer_->pb));
  // Both names are in one folder, so the rename replaces the target in one step.
  if (written) std::filesystem::rename(partial_, target_, renamed);
  if (renamed) Fail(renamed.message());
  if (written && !renamed) partial_.clear();  // it is the target now
  Abandon();
  return written && !renamed;
}

// Each thing released is also reset, so a second call finds nothing to do.
void VideoFile::Abandon() {
  if (muxer_) {
    avio_closep(&muxer_->pb);
    avformat_free_context(muxer_);
    muxer_ = nullptr;
  }
  if (!partial_.empty()) {
    std::error_code ec;
    std::filesystem::remove(partial_, ec);
    partial_.clear();
  }
}

}  // namespace sirvane
