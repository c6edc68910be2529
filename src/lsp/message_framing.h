// JSON-RPC messages as the Language Server Protocol frames them: "Content-Length: N" headers,
// a blank line, then N bytes of JSON.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sirvane {

inline constexpr size_t kLargestMessageBytes = 64 << 20;  // a bigger message is skipped unread

struct Frame {
  enum class Kind { Message, Malformed, TooLarge, End };
  Kind kind = Kind::End;
  std::string body;  // Message: the JSON text; Malformed: what is wrong with the headers
};

// Reads frames from a file descriptor (standard input), waiting at most a given time.
class FrameReader {
 public:
  explicit FrameReader(int fd) : fd_(fd) {}
  // The next frame, or nullopt when none is complete within `timeoutMs` (-1: wait for ever).
  std::optional<Frame> Next(int timeoutMs);

 private:
  std::optional<Frame> FromBuffer();  // a frame complete in the buffer
  bool Fill(int timeoutMs);           // false on timeout; sets ended_ at the end of the input

  int fd_;
  std::string buffer_;
  size_t skipping_ = 0;  // bytes of a too large body still to drop
  bool ended_ = false;
};

// The frame of one message, headers and body.
std::string FrameMessage(std::string_view json);

}  // namespace sirvane
