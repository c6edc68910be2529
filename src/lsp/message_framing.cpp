/*
 * Cuts a byte stream into frames and writes the frames of outgoing messages. Next alternates
 * between FromBuffer, which takes one frame off the front of buffer_, and Fill, which appends what
 * a single read delivers; bytes behind a frame stay in the buffer for the next call. A body over
 * the size limit is never gathered: skipping_ counts down what is left of it across reads.
 */
#include "lsp/message_framing.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "language/keywords.h"

namespace sirvane {

namespace {

constexpr std::string_view kHeaderEnd = "\r\n\r\n";
constexpr std::string_view kLengthHeader = "Content-Length";
// Applies only while no blank line has been found: up to this many bytes may wait for one.
constexpr size_t kLargestHeaderBytes = 4096;
constexpr size_t kReadBlock = 1 << 16;

// The Content-Length of a header block, or nullopt when it has none that reads.
std::optional<size_t> ContentLength(std::string_view headers) {
  while (!headers.empty()) {
    const size_t end = std::min(headers.find("\r\n"), headers.size());
    const std::string_view header = headers.substr(0, end);
    // The last header has no line ending of its own, because the block is cut before the blank
    // line; the minimum keeps the removal within the view.
    headers.remove_prefix(std::min(end + 2, headers.size()));
    const size_t colon = header.find(':');
    if (colon == std::string_view::npos || !EqualsIgnoringCase(header.substr(0, colon), kLengthHeader)) continue;
    std::string_view value = header.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    size_t length = 0;
    const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    // The digits must fill the whole value: "12x", an empty value and a number too large for
    // size_t all give nullopt.
    if (error != std::errc() || rest != value.data() + value.size()) return std::nullopt;
    return length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Frame> FrameReader::Next(int timeoutMs) {
  while (true) {
    // Buffered frames go out before the end is reported, so those that came with the last bytes of
    // the input are not lost.
    if (std::optional<Frame> frame = FromBuffer()) return frame;
    if (ended_) return Frame{Frame::Kind::End, {}};
    if (!Fill(timeoutMs)) return std::nullopt;
  }
}

std::optional<Frame> FrameReader::FromBuffer() {
  if (skipping_ > 0) {
    // With 100 bytes to skip and 30 in the buffer, 30 are dropped and 70 remain, and nullopt makes
    // Next read on. TooLarge is reported once the last byte is gone, when the buffer starts at the
    // next headers.
    const size_t dropped = std::min(skipping_, buffer_.size());
    buffer_.erase(0, dropped);
    skipping_ -= dropped;
    if (skipping_ > 0) return std::nullopt;
    return Frame{Frame::Kind::TooLarge, {}};
  }
  const size_t headerEnd = buffer_.find(kHeaderEnd);
  if (headerEnd == std::string::npos) {
    if (buffer_.size() <= kLargestHeaderBytes) return std::nullopt;
    buffer_.clear();
    return Frame{Frame::Kind::Malformed, "the headers run on without an end"};
  }
  const std::optional<size_t> length = ContentLength(std::string_view(buffer_).substr(0, headerEnd));
  if (!length) {
    // Without a length the body's extent is unknown, so only the headers are dropped and whatever
    // follows is read as headers.
    buffer_.erase(0, headerEnd + kHeaderEnd.size());
    return Frame{Frame::Kind::Malformed, "no Content-Length header with a length that reads"};
  }
  const size_t bodyStart = headerEnd + kHeaderEnd.size();
  if (*length > kLargestMessageBytes) {
    buffer_.erase(0, bodyStart);
    skipping_ = *length;
    // Goes one level deep: skipping_ is now above zero, so the call ends in the branch at the top.
    return FromBuffer();
  }
  // The header end was found in the buffer, so bodyStart is at most its size and the subtraction
  // cannot wrap.
  if (buffer_.size() - bodyStart < *length) return std::nullopt;
  Frame frame{Frame::Kind::Message, buffer_.substr(bodyStart, *length)};
  buffer_.erase(0, bodyStart + *length);
  return frame;
}

bool FrameReader::Fill(int timeoutMs) {
  pollfd watch{fd_, POLLIN, 0};
  int ready = 0;
  do {
    ready = ::poll(&watch, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  if (ready == 0) return false;
  char block[kReadBlock];
  ssize_t got = 0;
  do {
    got = ::read(fd_, block, sizeof block);
  } while (got < 0 && errno == EINTR);
  // Zero is the end of the input and a negative count a failed read; both end the reader. The
  // result is still true, so that Next goes round again and returns End instead of a timeout.
  if (got <= 0) {
    ended_ = true;
  } else {
    buffer_.append(block, static_cast<size_t>(got));
  }
  return true;
}

std::string FrameMessage(std::string_view json) {
  return std::string(kLengthHeader) + ": " + std::to_string(json.size()) + std::string(kHeaderEnd) + std::string(json);
}

}  // namespace sirvane
