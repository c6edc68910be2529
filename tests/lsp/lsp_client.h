// A scripted client of the built sirvane-lsp: starts it on pipes, sends framed messages and
// reads the server's, keeping notifications apart from the answers to requests.
#pragma once

#include <sys/types.h>

#include <deque>
#include <nlohmann/json.hpp>
#include <string>

namespace sirvane::testing {

using Json = nlohmann::json;

class LspClient {
 public:
  LspClient();
  ~LspClient();
  LspClient(const LspClient&) = delete;
  LspClient& operator=(const LspClient&) = delete;

  void SendBytes(const std::string& bytes);
  void Send(const Json& message);  // framed with its Content-Length
  void Notify(const std::string& method, Json params);
  // Sends a request and returns the server's answer to it (the whole message).
  Json Request(const std::string& method, Json params);
  // The next notification of `method` (earlier ones of other methods are kept).
  Json Notification(const std::string& method);
  // The next message of any kind; a failed expectation when none comes within 10 s.
  Json NextMessage();
  // Closes the server's input and returns its exit status (-1 when it did not end in 10 s).
  int Finish();

 private:
  pid_t pid_ = -1;
  int toServer_ = -1;
  int fromServer_ = -1;
  int nextId_ = 1;
  std::string buffer_;
  std::deque<Json> kept_;  // read while waiting for something else
};

// The file: URI of a path.
std::string FileUri(const std::string& path);

}  // namespace sirvane::testing
