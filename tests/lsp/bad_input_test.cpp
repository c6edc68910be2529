// Bad input to the built sirvane-lsp: each case is answered with the protocol's error, and the
// server goes on answering and ends cleanly.
#include <gtest/gtest.h>

#include "lsp/lsp_client.h"
#include "support/scratch_folder.h"

namespace sirvane::testing {
namespace {

// Sends broken or untimely messages to a running language server and checks the error code of each
// answer. The helpers build complete messages, each a byte count in a header followed by the JSON
// body, so a case can join several into one run of bytes. Each case has its own server process, is
// normally initialised first, and must end with the right exit status after its error.
std::string Framed(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A notification, so it has no id and gets no answer; a case can put it before a request and still
// expect one reply.
std::string Open(const std::string& uri, const std::string& text) {
  return Framed(
      Json{{"jsonrpc", "2.0"},
           {"method", "textDocument/didOpen"},
           {"params", {{"textDocument", {{"uri", uri}, {"languageId", "sirvane"}, {"version", 1}, {"text", text}}}}}}
          .dump());
}

// The id 7 is the one BadInput expects by default.
std::string Completion(const std::string& uri, int line = 0) {
  return Framed(Json{{"jsonrpc", "2.0"},
                     {"id", 7},
                     {"method", "textDocument/completion"},
                     {"params", {{"textDocument", {{"uri", uri}}}, {"position", {{"line", line}, {"character", 1}}}}}}
                    .dump());
}

struct BadInput {
  const char* what;
  std::string bytes;  // sent after "initialize"
  int code;           // of the error answered
  // Stays 7 for a message whose id could be read, even if the rest of it was wrong.
  Json id = 7;        // the answer's id (null when the message could not be read)
  // False leaves out the handshake, which also changes the exit status expected at the end.
  bool initialize = true;
};

TEST(BadInput, IsAnsweredWithAProtocolErrorAndTheServerGoesOn) {
  ScratchFolder show;
  show.Write("show.qap", "cls\n");
  const std::string script = FileUri((show.Path() / "show.qap").string());
  // Only the name matters here: the file is never written, and its text arrives with the open
  // message.
  const std::string notes = FileUri((show.Path() / "notes.txt").string());
  const BadInput cases[] = {
      {"malformed JSON", Framed("{\"jsonrpc\": \"2.0\", \"id\": 7, \"method\""), -32700, nullptr},
      {"JSON that is not UTF-8", Framed("{\"jsonrpc\":\"2.0\",\"id\":7,\"method\":\"x\",\"params\":\"\xff\"}"), -32700,
       nullptr},
      {"headers without a length", "Content-Type: application/json\r\n\r\n", -32700, nullptr},
      {"a batch", Framed("[{\"jsonrpc\":\"2.0\",\"id\":7,\"method\":\"shutdown\"}]"), -32600, nullptr},
      {"an id that is an object", Framed("{\"jsonrpc\":\"2.0\",\"id\":{},\"method\":\"shutdown\"}"), -32600, nullptr},
      {"no method", Framed("{\"jsonrpc\":\"2.0\",\"id\":7}"), -32600},
      {"an unknown method", Framed("{\"jsonrpc\":\"2.0\",\"id\":7,\"method\":\"textDocument/rename\"}"), -32601},
      {"an unknown notification, then a request",
       Framed("{\"jsonrpc\":\"2.0\",\"method\":\"$/somethingNew\"}") +
           Framed("{\"jsonrpc\":\"2.0\",\"id\":7,\"method\":\"x\"}"),
       -32601},
      {"a request before initialize", Completion(script), -32002, 7, false},
      {"initialize twice", Framed("{\"jsonrpc\":\"2.0\",\"id\":7,\"method\":\"initialize\",\"params\":{}}"), -32600},
      {"params without the document",
       Framed("{\"jsonrpc\":\"2.0\",\"id\":7,\"method\":\"textDocument/hover\",\"params\":{}}"), -32602},
      {"a position that is no number",
       Framed(
           "{\"jsonrpc\":\"2.0\",\"id\":7,\"method\":\"textDocument/hover\",\"params\":{\"textDocument\":{\"uri\":\"" +
           script + "\"},\"position\":{\"line\":\"one\",\"character\":0}}}"),
       -32602},
      {"a document never opened", Completion(script), -32602},
      {"a document that is no show", Open(notes, "not a show\n") + Completion(notes), -32602},
      {"a document of another scheme", Open("untitled:Untitled-1", "cls\n") + Completion("untitled:Untitled-1"),
       -32602},
      {"a 10 MB document", Open(script, std::string(10 << 20, 'x')) + Completion(script), -32803},
  };
  for (const BadInput& c : cases) {
    // Names the case in any failure below, as all cases share the same checks.
    SCOPED_TRACE(c.what);
    // A new client for each case, so no state or unread message carries over to the next.
    LspClient client;
    // The answer to this request is taken here, so the loop below cannot mistake it for the answer
    // to the bad bytes.
    if (c.initialize) client.Request("initialize", Json::object());
    client.SendBytes(c.bytes);
    Json answer;
    // An error with a null id still has the "id" key, so it ends the loop as well. So does
    // anything that is not an object, which keeps the loop from running on without a usable
    // message.
    do {
      answer = client.NextMessage();
    } while (answer.is_object() && !answer.contains("id"));  // notifications: logs, diagnostics
    EXPECT_EQ(answer["id"], c.id);
    EXPECT_EQ(answer["error"]["code"], c.code) << answer.dump();
    // Still there, and it ends as the protocol asks.
    if (c.initialize) {
      // A proper answer to shutdown shows that the bad message did not stop the server; exit after
      // it must give status 0.
      EXPECT_EQ(client.Request("shutdown", nullptr)["result"], nullptr);
      client.Notify("exit", nullptr);
      EXPECT_EQ(client.Finish(), 0);
    } else {
      client.Notify("exit", nullptr);
      EXPECT_EQ(client.Finish(), 1);  // exit without shutdown
    }
  }
}

TEST(BadInput, AHugeDocumentIsReportedInItsDiagnosticsAndAPositionPastTheEndIsKept) {
  ScratchFolder show;
  const std::string script = FileUri((show.Path() / "show.qap").string());
  LspClient client;
  client.Request("initialize", Json::object());
  // 10 << 20 is 10485760 bytes, the count the message below must quote, and ten times the 1 MiB
  // limit.
  client.SendBytes(Open(script, std::string(10 << 20, 'x')));
  const Json diagnostics = client.Notification("textDocument/publishDiagnostics")["params"]["diagnostics"];
  // Stops the test here if the list is empty, since the next check reads its first entry.
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_EQ(diagnostics[0]["message"],
            "the script has 10485760 bytes, more than the 1 MiB the language server reads; it is not checked");
  // Replaced by a show of its own size: a request past its last line reads the last line.
  client.Notify("textDocument/didChange",
                {{"textDocument", {{"uri", script}, {"version", 2}}}, {"contentChanges", {{{"text", "cls\ngo"}}}}});
  // Line and character 99 both lie outside the two-line text. The request is taken as the end of
  // the last line, "go", so "goto" comes first.
  const Json answer = client.Request("textDocument/completion", {{"textDocument", {{"uri", script}}},
                                                                 {"position", {{"line", 99}, {"character", 99}}}});
  EXPECT_EQ(answer["result"]["items"][0]["label"], "goto") << answer.dump();
}

}  // namespace
}  // namespace sirvane::testing
