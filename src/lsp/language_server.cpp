/*
 * Takes the client's frames, keeps the open scripts, and sends answers and diagnostics through one
 * function. A frame is parsed, then sorted by whether it carries an id: requests go through a
 * handler table and get an answer, while notifications change the open documents and get none.
 * Opening or changing a script sets a due time; the checker runs later, when RunDueChecks is
 * called with a time that has reached it. The lifecycle flags gate the work: scripts are served
 * between initialize and shutdown, and exit is honoured at any time.
 */
#include "lsp/language_server.h"

#include <algorithm>

#include "language/keywords.h"
#include "language/script_loader.h"
#include "lsp/completion.h"
#include "lsp/diagnostic_json.h"
#include "lsp/file_uri.h"
#include "lsp/hover.h"
#include "lsp/navigation.h"
#include "lsp/show_view.h"
#include "lsp/signature_help.h"

namespace sirvane {

namespace {

constexpr int kLogError = 1;  // MessageType of window/logMessage
constexpr int kLogWarning = 2;
constexpr int kFullSync = 1;  // TextDocumentSyncKind: the whole text with every change

std::string ScriptNameOf(const std::filesystem::path& path) {
  // "demo.qap" is the script "demo"; "menu.sys" is named as it is.
  return IsShowScriptPath(path) && !EqualsIgnoringCase(path.filename().string(), kMenuScript)
             ? path.stem().string()
             : path.filename().string();
}

// This must agree with the rest of the class: each provider needs its row in kRequests, and full
// sync is what Changed relies on when it refuses a change with a range.
Json Capabilities() {
  return {{"textDocumentSync", {{"openClose", true}, {"change", kFullSync}}},
          {"completionProvider", {{"triggerCharacters", {"'", " "}}}},
          {"hoverProvider", true},
          {"definitionProvider", true},
          {"referencesProvider", true},
          {"documentSymbolProvider", true},
          {"signatureHelpProvider", {{"triggerCharacters", {" ", ","}}}}};
}

std::string UriOf(const Json& params) { return StringMember(Member(params, "textDocument"), "uri"); }

std::string Megabytes(size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

}  // namespace

LanguageServer::LanguageServer(std::function<void(const Json&)> send)
    : send_(std::move(send)), reader_(std::make_unique<LineReader>()) {}

LanguageServer::~LanguageServer() = default;

void LanguageServer::Receive(const Frame& frame, Clock::time_point now) {
  switch (frame.kind) {
    case Frame::Kind::Malformed: send_(ErrorAnswer(nullptr, ErrorCode::ParseError, frame.body)); return;
    case Frame::Kind::TooLarge:
      send_(ErrorAnswer(nullptr, ErrorCode::InvalidRequest,
                        "a message of more than " + Megabytes(kLargestMessageBytes) + " was skipped"));
      return;
    // The end of input counts as an exit; without a shutdown before it, the exit status is 1.
    case Frame::Kind::End: exited_ = true; return;
    case Frame::Kind::Message: break;
  }
  Json message = Json::parse(frame.body, nullptr, false);
  if (message.is_discarded()) {
    send_(ErrorAnswer(nullptr, ErrorCode::ParseError, "the message is no JSON"));
    return;
  }
  ReceiveMessage(message, now);
}

void LanguageServer::ReceiveMessage(const Json& message, Clock::time_point now) {
  // The search is made on objects alone; an array or a bare value gets the answer for a message
  // without a method.
  const auto id = message.is_object() ? message.find("id") : Json::const_iterator();
  const bool hasId = message.is_object() && id != message.end();
  if (hasId && !id->is_number_integer() && !id->is_string()) {
    send_(ErrorAnswer(nullptr, ErrorCode::InvalidRequest, "the id is neither a number nor a string"));
    return;
  }
  const Json answerId = hasId ? *id : Json(nullptr);
  if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
    // An answer to a request of ours (the server sends none) is left alone.
    if (hasId && (message.contains("result") || message.contains("error"))) return;
    send_(ErrorAnswer(answerId, ErrorCode::InvalidRequest, "the message has no method"));
    return;
  }
  const std::string method = message["method"];
  const Json params = message.value("params", Json::object());
  if (!hasId) {
    ReceiveNotification(method, params, now);
    return;
  }
  try {
    // The prefix is needed: inside the class, Answer alone would find the member, which yields the
    // result and not the whole message.
    send_(sirvane::Answer(answerId, Answer(method, params)));
  } catch (const ProtocolError& e) {
    send_(ErrorAnswer(answerId, e.code, e.what()));
  } catch (const std::exception& e) {
    send_(ErrorAnswer(answerId, ErrorCode::InternalError, e.what()));
  }
}

// The order of the tests decides the error: an unknown method is reported as such even before
// initialization, and after shutdown every known method is refused, a second shutdown included.
Json LanguageServer::Answer(const std::string& method, const Json& params) {
  static constexpr std::pair<std::string_view, Handler> kRequests[] = {
      {"initialize", &LanguageServer::Initialize},
      {"shutdown", &LanguageServer::Shutdown},
      {"textDocument/completion", &LanguageServer::Completion},
      {"textDocument/hover", &LanguageServer::Hover},
      {"textDocument/definition", &LanguageServer::Definition},
      {"textDocument/references", &LanguageServer::References},
      {"textDocument/documentSymbol", &LanguageServer::DocumentSymbols},
      {"textDocument/signatureHelp", &LanguageServer::SignatureHelp},
  };
  const auto* found = std::find_if(std::begin(kRequests), std::end(kRequests),
                                   [&](const auto& request) { return request.first == method; });
  if (found == std::end(kRequests)) throw ProtocolError(ErrorCode::MethodNotFound, "no method " + method);
  if (!initialized_ && method != "initialize") {
    throw ProtocolError(ErrorCode::ServerNotInitialized, "the server is not initialized");
  }
  if (shutDown_) throw ProtocolError(ErrorCode::InvalidRequest, "the server is shut down");
  return (this->*(found->second))(params);
}

// A notification has no answer, so failures are logged to the client, while unknown methods and
// those outside the lifecycle are dropped silently.
void LanguageServer::ReceiveNotification(const std::string& method, const Json& params, Clock::time_point now) {
  if (method == "exit") {
    exited_ = true;
    return;
  }
  if (!initialized_ || shutDown_) return;
  try {
    if (method == "textDocument/didOpen") {
      Opened(params, now);
    } else if (method == "textDocument/didChange") {
      Changed(params, now);
    } else if (method == "textDocument/didClose") {
      Closed(params);
    }
  } catch (const std::exception& e) {
    Log(kLogError, method + ": " + e.what());
  }
}

Json LanguageServer::Initialize(const Json&) {
  if (initialized_) throw ProtocolError(ErrorCode::InvalidRequest, "the server is initialized already");
  initialized_ = true;
  return {{"capabilities", Capabilities()}, {"serverInfo", {{"name", "sirvane-lsp"}, {"version", SIRVANE_VERSION}}}};
}

// Sets the flag without ending the server: that waits for the exit notification or the end of
// input, and the exit status is 0 from now on.
Json LanguageServer::Shutdown(const Json&) {
  shutDown_ = true;
  return nullptr;
}

void LanguageServer::Opened(const Json& params, Clock::time_point now) {
  const Json& item = Member(params, "textDocument");
  std::string uri = StringMember(item, "uri");
  const std::optional<std::filesystem::path> path = PathOfUri(uri);
  if (!path || !IsShowScriptPath(*path)) {
    Log(kLogWarning, uri + " is no show script (NAME.qap or menu.sys): left alone");
    return;
  }
  const Json& version = Member(item, "version");
  const Document& d =
      documents_.Open(uri, *path, StringMember(item, "text"), version.is_number_integer() ? version.get<int64_t>() : 0);
  // Due at once, without the delay given to changes, as there is no typing to wait out.
  checksDue_[d.uri] = now;
}

void LanguageServer::Changed(const Json& params, Clock::time_point now) {
  const Json& item = Member(params, "textDocument");
  const Json& changes = Member(params, "contentChanges");
  if (!changes.is_array() || changes.empty()) throw ProtocolError(ErrorCode::InvalidParams, "no contentChanges");
  // Each whole text replaces the one before, so the last entry is the final state.
  const Json& last = changes.back();
  if (last.contains("range")) throw ProtocolError(ErrorCode::InvalidParams, "the server takes whole texts only");
  const Json& version = Member(item, "version");
  const Document* d = documents_.Change(StringMember(item, "uri"), StringMember(last, "text"),
                                        version.is_number_integer() ? version.get<int64_t>() : 0);
  // Every change pushes the time back: with changes at 0, 100 and 200 ms, the check falls due at
  // 350 ms and runs once. A script that is not open is ignored.
  if (d) checksDue_[d->uri] = now + kCheckDelay;
}

void LanguageServer::Closed(const Json& params) {
  const std::string uri = UriOf(params);
  if (!documents_.Find(uri)) return;
  documents_.Close(uri);
  outlines_.erase(uri);
  checksDue_.erase(uri);
  // An empty list clears the marks the client still shows for the script.
  send_(Notification("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", Json::array()}}));
}

const Document& LanguageServer::DocumentOf(const Json& params) const {
  const std::string uri = UriOf(params);
  const Document* d = documents_.Find(uri);
  if (!d) throw ProtocolError(ErrorCode::InvalidParams, uri + " is no show script open in the server");
  // A refused script is open but has an empty text, so the request fails here rather than being
  // answered as if the show were empty.
  if (d->refusedBytes > 0) {
    throw ProtocolError(ErrorCode::RequestFailed, uri + " has " + std::to_string(d->refusedBytes) +
                                                      " bytes, more than the " + Megabytes(kLargestDocumentBytes) +
                                                      " the server reads");
  }
  return *d;
}

// Built on the first request after a change and kept until the revision differs: several requests
// at revision 7 share one outline, and revision 8 brings a new one. The revision is stored after
// the outline, so a build that throws is tried again.
const ScriptOutline& LanguageServer::OutlineOf(const Document& d) {
  CachedOutline& cached = outlines_[d.uri];
  if (!cached.outline || cached.revision != d.revision) {
    cached.outline = std::make_unique<ScriptOutline>(d.text, *reader_);
    cached.revision = d.revision;
  }
  return *cached.outline;
}

// Gives the requests on a script a common start: the document must be open and within the size
// limit, its outline is current, and the folder is the one the script lies in.
Json LanguageServer::WithView(const Json& params, const std::function<Json(const ShowView&)>& answer) {
  const Document& d = DocumentOf(params);
  const ShowView view{d.uri, d.path.parent_path(), OutlineOf(d)};
  return answer(view);
}

Json LanguageServer::Completion(const Json& params) {
  const Position position = PositionOf(params);
  return WithView(params, [&](const ShowView& view) { return CompletionAt(view, *reader_, position); });
}

Json LanguageServer::Hover(const Json& params) {
  const Position position = PositionOf(params);
  return WithView(params, [&](const ShowView& view) { return HoverAt(view, position); });
}

Json LanguageServer::Definition(const Json& params) {
  const Position position = PositionOf(params);
  return WithView(params, [&](const ShowView& view) { return DefinitionAt(view, position); });
}

Json LanguageServer::References(const Json& params) {
  const Position position = PositionOf(params);
  const Json context = params.value("context", Json::object());
  const bool declaration = context.is_object() && context.value("includeDeclaration", false);
  return WithView(params, [&](const ShowView& view) { return ReferencesAt(view, position, declaration); });
}

Json LanguageServer::DocumentSymbols(const Json& params) {
  return WithView(params, [&](const ShowView& view) { return FrameSymbols(view); });
}

Json LanguageServer::SignatureHelp(const Json& params) {
  const Position position = PositionOf(params);
  return WithView(params, [&](const ShowView& view) { return SignatureHelpAt(view, *reader_, position); });
}

// Looks through all waiting scripts, as the map is ordered by URI and not by time.
std::optional<LanguageServer::Clock::time_point> LanguageServer::NextCheckDue() const {
  std::optional<Clock::time_point> next;
  for (const auto& [uri, due] : checksDue_) {
    if (!next || due < *next) next = due;
  }
  return next;
}

void LanguageServer::RunDueChecks(Clock::time_point now) {
  for (auto it = checksDue_.begin(); it != checksDue_.end();) {
    if (it->second > now) {
      ++it;
      continue;
    }
    // Looked up before the erase, which ends the life of the key. The erase comes before the
    // check, so a check that fails is logged once and not repeated until the script is changed or
    // opened again.
    const Document* d = documents_.Find(it->first);
    it = checksDue_.erase(it);
    if (!d) continue;
    try {
      if (d->refusedBytes > 0) {
        PublishTooLarge(*d);
      } else {
        Check(*d);
      }
    } catch (const std::exception& e) {
      Log(kLogError, "checking " + d->uri + ": " + e.what());
    }
  }
}

// Hands the checker the editor's texts, unsaved changes included, and publishes one message for
// each script checked. All open scripts go along, since checking one can take in others.
void LanguageServer::Check(const Document& document) {
  ScriptTexts texts;
  std::map<std::filesystem::path, const Document*> open;  // by file
  for (const auto& [uri, d] : documents_.All()) {
    // A refused script has no text to lend, but it stays in the open map so that its results go to
    // the editor's own URI.
    if (d.refusedBytes == 0) texts[d.path] = d.text;
    open[d.path] = &d;
  }
  const std::filesystem::path folder = document.path.parent_path();
  const ShowCheck check = CheckShowScripts(folder, ScriptNameOf(document.path), texts, songs_.Fresh());
  // Every script checked, in the order checked, the edited one first.
  std::vector<std::pair<std::string, Json>> published;
  // Each script starts with an empty list, so one without findings is still published and loses
  // its earlier marks.
  for (const std::string& script : check.scripts) published.emplace_back(script, Json::array());
  for (const Diagnostic& d : check.diagnostics) {
    const auto script =
        std::find_if(published.begin(), published.end(), [&](const auto& p) { return p.first == d.file; });
    if (script != published.end()) script->second.push_back(DiagnosticJson(d));
  }
  for (auto& [file, diagnostics] : published) {
    const std::filesystem::path path = (folder / file).lexically_normal();  // the file may be named as in the folder
    const auto editing = open.find(path);
    // The editor's own spelling of the URI is used where there is one, as UriOfPath may escape
    // other characters than the editor did.
    Json params = {{"uri", editing != open.end() ? editing->second->uri : UriOfPath(path)},
                   {"diagnostics", std::move(diagnostics)}};
    if (editing != open.end()) params["version"] = editing->second->version;  // of the text checked
    send_(Notification("textDocument/publishDiagnostics", std::move(params)));
  }
}

void LanguageServer::PublishTooLarge(const Document& d) {
  const std::string message = "the script has " + std::to_string(d.refusedBytes) + " bytes, more than the " +
                              Megabytes(kLargestDocumentBytes) + " the language server reads; it is not checked";
  // The range is empty and at the start of the script, as no part of the text was kept; severity 1
  // is the protocol's error.
  Json diagnostic = {{"range", RangeJson(0, 0, 0)}, {"severity", 1}, {"source", "sirvane"}, {"message", message}};
  send_(Notification("textDocument/publishDiagnostics", {{"uri", d.uri}, {"diagnostics", {diagnostic}}}));
}

void LanguageServer::Log(int type, const std::string& message) {
  send_(Notification("window/logMessage", {{"type", type}, {"message", "sirvane-lsp: " + message}}));
}

}  // namespace sirvane
