// The language server: a script of any bytes open in the editor, every request at places all
// over it, and the same bytes as a message, end without a crash or an escaping exception.
#include <algorithm>
#include <filesystem>
#include <string>

#include "fuzz_targets.h"
#include "lsp/language_server.h"

namespace sirvane::fuzz {

namespace {

// The places asked about: a few columns of the first lines, so that one input stays quick.
constexpr size_t kLinesAsked = 12;
constexpr int kColumnStep = 5;
constexpr int kColumnsAsked = 40;

constexpr const char* kRequests[] = {"textDocument/completion", "textDocument/hover", "textDocument/definition",
                                     "textDocument/references", "textDocument/signatureHelp"};

}  // namespace

void FuzzLanguageServer(Input input) {
  LanguageServer server(
      [](const Json& message) { (void)message.dump(-1, ' ', false, Json::error_handler_t::replace); });
  const auto now = LanguageServer::Clock::now();
  auto receive = [&](const Json& message) {
    server.Receive(Frame{Frame::Kind::Message, message.dump(-1, ' ', false, Json::error_handler_t::replace)}, now);
  };
  // A folder that is not there: the server reads no file of this machine.
  const std::string uri =
      "file://" + (std::filesystem::temp_directory_path() / "sirvane-fuzz-no-such-show" / "show.qap").string();
  const std::string text(AsText(input));
  receive({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", Json::object()}});
  receive({{"jsonrpc", "2.0"},
           {"method", "textDocument/didOpen"},
           {"params", {{"textDocument", {{"uri", uri}, {"languageId", "sirvane"}, {"version", 1}, {"text", text}}}}}});
  size_t line = 0;
  for (size_t start = 0; start <= text.size() && line < kLinesAsked; ++line) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const int last = std::min(static_cast<int>(end - start) + 1, kColumnsAsked);
    for (int column = 0; column <= last; column += kColumnStep) {
      for (const char* method : kRequests) {
        receive({{"jsonrpc", "2.0"},
                 {"id", 2},
                 {"method", method},
                 {"params",
                  {{"textDocument", {{"uri", uri}}},
                   {"position", {{"line", line}, {"character", column}}},
                   {"context", {{"includeDeclaration", true}}}}}});
      }
    }
    start = end + 1;
  }
  receive({{"jsonrpc", "2.0"},
           {"id", 3},
           {"method", "textDocument/documentSymbol"},
           {"params", {{"textDocument", {{"uri", uri}}}}}});
  server.Receive(Frame{Frame::Kind::Message, text}, now);
}

}  // namespace sirvane::fuzz
