// sirvane-lsp: the language server of the show language, over standard input and output.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>

#include "lsp/language_server.h"

namespace {

// False once the client has gone.
bool WriteAll(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    // A signal came before anything was written, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // A write to a pipe may take only part of the bytes; the loop goes on with the rest.
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using sirvane::LanguageServer;
  // The server runs only without arguments; with one, the program prints and exits.
  if (argc > 1) {
    const std::string option = argv[1];
    if (option == "--version") {
      std::cout << "sirvane-lsp " << SIRVANE_VERSION << "\n";
      return 0;
    }
    std::cout << "Usage: sirvane-lsp [OPTION]\n"
                 "The language server of Sirvane's show scripts (NAME.qap, menu.sys): an editor starts it\n"
                 "and speaks the Language Server Protocol over its standard input and output.\n\n"
                 "Options:\n"
                 "  --help     show this help and exit\n"
                 "  --version  show the version and exit\n";
    // An unknown option prints the same help but exits with 2, so a caller can tell it from
    // --help.
    return option == "--help" ? 0 : 2;
  }
  std::signal(SIGPIPE, SIG_IGN);  // a client that has gone is seen as a failed write
  // Declared before the server, whose callback holds a reference to it, so that it outlives the
  // server. Once false, further messages are dropped and the main loop ends.
  bool clientThere = true;
  LanguageServer server([&clientThere](const sirvane::Json& message) {
    if (clientThere) {
      // Text that is not valid UTF-8 gets replacement characters; by default dump would throw on
      // it.
      clientThere =
          WriteAll(sirvane::FrameMessage(message.dump(-1, ' ', false, sirvane::Json::error_handler_t::replace)));
    }
  });
  sirvane::FrameReader reader(STDIN_FILENO);
  while (!server.Exited() && clientThere) {
    // With no check due, the reader waits until input comes.
    int timeoutMs = -1;
    if (const auto due = server.NextCheckDue()) {
      const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(*due - LanguageServer::Clock::now());
      // An overdue check gives a negative wait, and a negative timeout would make poll wait for
      // ever; zero only looks for input that is already there.
      timeoutMs = static_cast<int>(std::max<int64_t>(wait.count(), 0));
    }
    // No frame means the wait ran out, which is when a check falls due.
    if (const std::optional<sirvane::Frame> frame = reader.Next(timeoutMs)) {
      server.Receive(*frame, LanguageServer::Clock::now());
    }
    // Runs after a frame as well as after a timeout, so a steady stream of messages does not hold
    // up checks that are due.
    server.RunDueChecks(LanguageServer::Clock::now());
  }
  return server.ExitStatus();
}
