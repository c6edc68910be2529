/*
 * Runs a server as a child process and talks to it over two pipes, one to its standard input and
 * one from its standard output. Outgoing messages are framed by Send and written by SendBytes;
 * incoming bytes gather in buffer_, from which NextMessage cuts one message at a time. Request and
 * Notification share kept_: both search it before reading on, and add to its end what they were
 * not waiting for, so neither loses the other's messages. NextMessage itself does not look in
 * kept_, and nothing can be sent after Finish.
 */
#include "lsp/lsp_client.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

extern char** environ;

namespace sirvane::testing {

namespace {

constexpr int kWaitMs = 10'000;

}  // namespace

LspClient::LspClient() {
  int in[2], out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("no pipes");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  // The child must not keep in[1]: holding the write end of its own input, it would see no end of
  // file when Finish closes toServer_.
  for (const int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
  char* argv[] = {const_cast<char*>(SIRVANE_LSP_EXECUTABLE), nullptr};
  if (posix_spawn(&pid_, SIRVANE_LSP_EXECUTABLE, &actions, nullptr, argv, environ) != 0) {
    throw std::runtime_error("cannot start " SIRVANE_LSP_EXECUTABLE);
  }
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  toServer_ = in[1];
  fromServer_ = out[0];
  ::signal(SIGPIPE, SIG_IGN);
}

LspClient::~LspClient() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (toServer_ >= 0) ::close(toServer_);
  if (fromServer_ >= 0) ::close(fromServer_);
}

void LspClient::SendBytes(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(toServer_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) throw std::runtime_error("the server takes no more input");
    done += static_cast<size_t>(n);
  }
}

void LspClient::Send(const Json& message) {
  const std::string body = message.dump();
  SendBytes("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

void LspClient::Notify(const std::string& method, Json params) {
  Send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
}

Json LspClient::Request(const std::string& method, Json params) {
  const int id = nextId_++;
  Send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
  for (auto it = kept_.begin(); it != kept_.end(); ++it) {
    if (it->value("id", Json()) == id) {
      Json answer = *it;
      kept_.erase(it);
      return answer;
    }
  }
  while (true) {
    Json message = NextMessage();
    if (message.value("id", Json()) == id) return message;
    kept_.push_back(std::move(message));
  }
}

Json LspClient::Notification(const std::string& method) {
  for (auto it = kept_.begin(); it != kept_.end(); ++it) {
    if (it->value("method", "") == method && !it->contains("id")) {
      Json notification = *it;
      kept_.erase(it);
      return notification;
    }
  }
  while (true) {
    Json message = NextMessage();
    if (message.value("method", "") == method && !message.contains("id")) return message;
    kept_.push_back(std::move(message));
  }
}

Json LspClient::NextMessage() {
  // One deadline covers the whole message, so bytes that trickle in do not extend it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  while (true) {
    const size_t headerEnd = buffer_.find("\r\n\r\n");
    if (headerEnd != std::string::npos) {
      // stoul skips the blank and stops at the carriage return. The first colon is taken, so
      // Content-Length must be the first header.
      const size_t length = std::stoul(buffer_.substr(buffer_.find(':') + 1, headerEnd));
      // With "Content-Length: 2" the header ends at 17, so 17 + 4 + 2 = 23 bytes must be there;
      // what follows them stays for the next call.
      if (buffer_.size() >= headerEnd + 4 + length) {
        Json message = Json::parse(buffer_.substr(headerEnd + 4, length));
        buffer_.erase(0, headerEnd + 4 + length);
        return message;
      }
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd watch{fromServer_, POLLIN, 0};
    char block[65536];
    // A negative timeout would make poll wait without limit, hence the test of the time left. End
    // of file, a read of 0, ends the wait as a timeout does.
    const ssize_t got = left.count() > 0 && ::poll(&watch, 1, static_cast<int>(left.count())) > 0
                            ? ::read(fromServer_, block, sizeof block)
                            : -1;
    if (got <= 0) {
      ADD_FAILURE() << "no message from the server";
      return Json();
    }
    buffer_.append(block, static_cast<size_t>(got));
  }
}

int LspClient::Finish() {
  ::close(toServer_);
  toServer_ = -1;
  for (int i = 0; i < kWaitMs / 10; ++i) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // Once reaped, the number may go to another process, so the destructor must not kill it.
      pid_ = -1;
      // A death by signal is reported as shells do: SIGKILL, 9, gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    ::usleep(10'000);
  }
  return -1;
}

std::string FileUri(const std::string& path) { return "file://" + path; }

}  // namespace sirvane::testing
