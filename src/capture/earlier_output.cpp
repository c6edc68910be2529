/*
 * Recognises earlier outputs by their opening bytes. IsEarlierOutput reads a short prefix once and
 * tests it against the signature or first-line shape of the given kind; an unknown kind or an
 * unreadable file gives false.
 */
#include "capture/earlier_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <regex>
#include <string>

#include "language/keywords.h"

namespace sirvane {

namespace {

constexpr size_t kLookedAtBytes = 512;

// The first bytes of a regular file, opened without following a link or blocking on a pipe.
std::string FirstBytes(const std::filesystem::path& file) {
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a pipe.
  const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  std::string bytes(kLookedAtBytes, '\0');
  const ssize_t size = read(fd, bytes.data(), bytes.size());
  close(fd);
  // A failed read returns -1 and ends up as an empty string, like a failed open.
  bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
  return bytes;
}

bool HasAt(const std::string& bytes, size_t offset, std::string_view text) {
  // The length is tested first because compare throws when the offset lies past the end.
  return bytes.size() >= offset + text.size() && bytes.compare(offset, text.size(), text) == 0;
}

bool FirstLineMatches(const std::string& bytes, const char* pattern) {
  // Without a newline, find gives npos and the whole prefix counts as the first line.
  return std::regex_search(bytes.substr(0, bytes.find('\n')), std::regex(pattern));
}

constexpr const char* kSeconds = "^[0-9]+\\.[0-9]{6}\\t";

bool IsLyrics(const std::filesystem::path& file, const std::string& bytes) {
  const std::string ending = file.extension().string();
  if (EqualsIgnoringCase(ending, ".srt")) return FirstLineMatches(bytes, "^1\\r?$");
  if (EqualsIgnoringCase(ending, ".ass")) return bytes.starts_with("[Script Info]");
  // Any other ending is tested for a time tag such as [00:12.00].
  return FirstLineMatches(bytes, "^\\[[0-9]+:[0-9]{2}\\.[0-9]{2}\\]");
}

}  // namespace

bool IsEarlierOutput(std::string_view what, const std::filesystem::path& file) {
  const std::string bytes = FirstBytes(file);
  std::error_code error;
  // No bytes can mean an empty file or a failed read; only a size of 0 obtained without error
  // counts as empty.
  if (bytes.empty()) return std::filesystem::file_size(file, error) == 0 && !error;
  // Bytes 4 to 7 hold the RIFF size, which varies, so they are not compared.
  if (what == "WAV file") return HasAt(bytes, 0, "RIFF") && HasAt(bytes, 8, "WAVE");
  if (what == "screenshot") return bytes.starts_with("\x89PNG\r\n\x1a\n");
  if (what == "video file") return HasAt(bytes, 4, "ftyp") || bytes.starts_with("\x1a\x45\xdf\xa3");
  if (what == "transcript") return FirstLineMatches(bytes, (std::string(kSeconds) + "[^\\t]*\\t").c_str());
  if (what == "FM log")
    return FirstLineMatches(bytes, (std::string(kSeconds) + "[02]\\t[0-9A-F]{2}\\t[0-9A-F]{2}$").c_str());
  // The line number may be missing, as TraceLine leaves it empty for 0.
  if (what == "trace") return FirstLineMatches(bytes, (std::string(kSeconds) + "[^\\t]*\\t[0-9]*\\t").c_str());
  if (what == "lyrics") return IsLyrics(file, bytes);
  return false;
}

}  // namespace sirvane
