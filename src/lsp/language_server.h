// The language server: the protocol's lifecycle, the open show scripts, and each request and
// notification answered from the command table, the readers and the checker. Reads the show
// folder, runs no show and writes no file.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "checker/show_checker.h"
#include "lsp/documents.h"
#include "lsp/line_reading.h"
#include "lsp/message_framing.h"
#include "lsp/protocol.h"
#include "lsp/script_outline.h"
#include "lsp/song_stamps.h"

namespace sirvane {

class LanguageServer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kCheckDelay = std::chrono::milliseconds(150);  // after the last change

  // `send` writes one message to the client.
  explicit LanguageServer(std::function<void(const Json&)> send);
  ~LanguageServer();

  // Answers one frame from the client.
  void Receive(const Frame& frame, Clock::time_point now);
  // When the next check of an edited script falls due; nullopt when none waits.
  std::optional<Clock::time_point> NextCheckDue() const;
  // Checks the scripts whose time has come and publishes what the checker found.
  void RunDueChecks(Clock::time_point now);

  bool Exited() const { return exited_; }
  int ExitStatus() const { return shutDown_ ? 0 : 1; }  // as the protocol asks of "exit"

 private:
  using Handler = Json (LanguageServer::*)(const Json& params);
  struct CachedOutline {
    int64_t revision = 0;
    std::unique_ptr<ScriptOutline> outline;
  };

  void ReceiveMessage(const Json& message, Clock::time_point now);
  void ReceiveNotification(const std::string& method, const Json& params, Clock::time_point now);
  Json Answer(const std::string& method, const Json& params);

  Json Initialize(const Json& params);
  Json Shutdown(const Json& params);
  Json Completion(const Json& params);
  Json Hover(const Json& params);
  Json Definition(const Json& params);
  Json References(const Json& params);
  Json DocumentSymbols(const Json& params);
  Json SignatureHelp(const Json& params);

  void Opened(const Json& params, Clock::time_point now);
  void Changed(const Json& params, Clock::time_point now);
  void Closed(const Json& params);

  // The open show script a request names, or a ProtocolError saying why there is none.
  const Document& DocumentOf(const Json& params) const;
  const ScriptOutline& OutlineOf(const Document& document);
  Json WithView(const Json& params, const std::function<Json(const struct ShowView&)>& answer);
  void Check(const Document& document);
  void PublishTooLarge(const Document& document);
  void Log(int type, const std::string& message);

  std::function<void(const Json&)> send_;
  Documents documents_;
  std::map<std::string, CachedOutline, std::less<>> outlines_;
  std::map<std::string, Clock::time_point, std::less<>> checksDue_;  // by URI
  std::unique_ptr<LineReader> reader_;
  KeptSongs songs_;
  bool initialized_ = false;
  bool shutDown_ = false;
  bool exited_ = false;
};

}  // namespace sirvane
