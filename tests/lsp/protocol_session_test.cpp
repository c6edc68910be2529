// A scripted editor session with the built sirvane-lsp: initialize, open, change, completion,
// hover, definition, references, symbols, signature help, shutdown, each answered exactly.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "lsp/lsp_client.h"
#include "support/scratch_folder.h"

namespace sirvane::testing {
namespace {

// The show as the editor holds it; the file on disk is an older version.
constexpr const char* kOpened =
    "frame 'intro'\n"
    "box 'yelow' 10,10,100,50,1\n"
    "goto 'missing'\n"
    "onkey 'esc' 'Intro'\n"
    "run 'next'\n";
// Then the colour mended, and two lines being written.
constexpr const char* kWriting =
    "frame 'intro'\n"
    "box 'yellow' 10,10,100,50,1\n"
    "goto 'missing'\n"
    "onkey 'esc' 'Intro'\n"
    "run 'next'\n"
    "loadpcx '\n"
    "go\n";

// Each test gets its own folder and its own server process. The client is declared after the
// folder and so destroyed before it: the server is gone by the time the folder's destructor runs.
class ProtocolSession : public ::testing::Test {
 protected:
  ProtocolSession() {
    // Differs from kOpened and has none of its faults, so the diagnostics tell which of the two
    // texts was checked.
    show.Write("show.qap", "end\n");
    // The misspelt command gives this script a diagnostic of its own.
    show.Write("next.qap", "prnt 'x'\nend\n");
    show.Write("next.eb", "");
    show.Write("title.pcx", std::string(300, '\0'));
    // A tune and a text file beside the picture, which the completion after loadpcx must leave
    // out.
    show.Write("tune.cmf", "");
    show.Write("words.txt", "a line\n");
    uri = FileUri((show.Path() / "show.qap").string());
    nextUri = FileUri((show.Path() / "next.qap").string());
  }

  // Lines and characters count from 0: At(6, 2) is the place after "go" in the seventh line of
  // kWriting.
  Json At(int line, int character) const {
    return {{"textDocument", {{"uri", uri}}}, {"position", {{"line", line}, {"character", character}}}};
  }
  // An error answer has no "result"; operator[] then adds a null, so the comparison fails instead
  // of throwing.
  Json Result(const std::string& method, const Json& params) { return client.Request(method, params)["result"]; }
  // The JSON text with $SHOW and $NEXT standing for the two scripts' URIs.
  Json Expected(std::string text) const {
    for (const auto& [name, value] : {std::pair{"$SHOW", uri}, std::pair{"$NEXT", nextUri}}) {
      // The search starts again at the front after each replacement, so a URI must not itself
      // contain the placeholder, or the loop would not end.
      for (size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, std::string(name).size(), value);
    }
    // Comparing parsed values makes blanks and the order of keys irrelevant; the order of array
    // elements still counts.
    return Json::parse(text);
  }
  // The diagnostics published next for `of`; those of other scripts are kept for their turn.
  Json DiagnosticsOf(const std::string& of) {
    while (!published.contains(of)) {
      const Json n = client.Notification("textDocument/publishDiagnostics");
      if (n.is_null()) return n;
      // Queued per URI in order of arrival, so a test may ask for the scripts in another order
      // than the server published them.
      published[n["params"]["uri"]].push_back(n["params"]["diagnostics"]);
    }
    Json diagnostics = published[of].front();
    published[of].erase(published[of].begin());
    // An empty queue must go, as the loop above takes a present key to mean that front() exists.
    if (published[of].empty()) published.erase(of);
    return diagnostics;
  }
  // Sends the whole text: a change without a range replaces the document, which fits the sync kind
  // 1 the server announces in its answer to initialize.
  void Change(int version, const std::string& text) {
    client.Notify("textDocument/didChange",
                  {{"textDocument", {{"uri", uri}, {"version", version}}}, {"contentChanges", {{{"text", text}}}}});
  }

  ScratchFolder show;
  LspClient client;
  std::string uri, nextUri;
  std::map<std::string, std::vector<Json>> published;
};

TEST_F(ProtocolSession, AnswersAnEditorsSession) {
  // The version is spliced in from the build's macro by joining adjacent literals, so a new
  // version number needs no edit here.
  EXPECT_EQ(Result("initialize", {{"processId", nullptr}, {"rootUri", nullptr}, {"capabilities", Json::object()}}),
            Expected(R"({"capabilities":{"completionProvider":{"triggerCharacters":["'"," "]},
              "definitionProvider":true,"documentSymbolProvider":true,"hoverProvider":true,
              "referencesProvider":true,"signatureHelpProvider":{"triggerCharacters":[" ",","]},
              "textDocumentSync":{"change":1,"openClose":true}},
              "serverInfo":{"name":"sirvane-lsp","version":")" SIRVANE_VERSION R"("}})"));
  client.Notify("initialized", Json::object());

  // The edited text is checked, not the file; the script it runs is checked from disk.
  client.Notify("textDocument/didOpen",
                {{"textDocument", {{"uri", uri}, {"languageId", "sirvane"}, {"version", 1}, {"text", kOpened}}}});
  EXPECT_EQ(DiagnosticsOf(uri), Expected(R"json([
    {"message":"'yelow' is no colour name (did you mean 'yellow'?); black (0) is drawn","severity":2,"source":"sirvane",
     "range":{"start":{"line":1,"character":4},"end":{"line":1,"character":11}}},
    {"message":"no frame line names the label 'missing'; the jump goes to the start of the script","severity":2,"source":"sirvane",
     "range":{"start":{"line":2,"character":5},"end":{"line":2,"character":14}}}])json"));
  // The editor did not open this script; it is checked because of the run line. Severity 1 is an
  // error.
  EXPECT_EQ(DiagnosticsOf(nextUri), Expected(R"json([
    {"message":"'prnt' is no command (did you mean 'print'?); the line stops the script with a syntax error",
     "severity":1,"source":"sirvane",
     "range":{"start":{"line":0,"character":0},"end":{"line":0,"character":4}}}])json"));

  std::string mended = kOpened;
  mended.replace(mended.find("yelow"), 5, "yellow");
  Change(2, mended);
  // The list replaces the former one, so the mended colour is simply missing from it.
  EXPECT_EQ(DiagnosticsOf(uri), Expected(R"([
    {"message":"no frame line names the label 'missing'; the jump goes to the start of the script","severity":2,"source":"sirvane",
     "range":{"start":{"line":2,"character":5},"end":{"line":2,"character":14}}}])"));

  // Requests read the latest text at once, before its check falls due.
  Change(3, kWriting);
  // The edit covers the two letters typed, characters 0 to 2, rather than inserting after them.
  EXPECT_EQ(Result("textDocument/completion", At(6, 2)), Expected(R"({"isIncomplete":false,"items":[
    {"label":"goto","kind":14,"detail":"goto 'label'",
     "documentation":{"kind":"markdown","value":"```\ngoto 'label'\n```\n\nContinues after the frame line of the label, whatever the case of its letters; a missing label is reported and the script goes on from its start. On the script's last line it ends the script instead.\n\n- `'label'`: the name of a frame line, in single quotes\n"},
     "textEdit":{"newText":"goto","range":{"start":{"line":6,"character":0},"end":{"line":6,"character":2}}}}]})"));
  // The quote at character 8 is still open, so the new text brings the closing one along; the
  // range is empty because no letter of the name is typed yet.
  EXPECT_EQ(Result("textDocument/completion", At(5, 9)), Expected(R"({"isIncomplete":false,"items":[
    {"label":"title.pcx","kind":17,"detail":"picture: title.pcx",
     "textEdit":{"newText":"title.pcx'","range":{"start":{"line":5,"character":9},"end":{"line":5,"character":9}}}}]})"));
  // The cursor stands after the "I", yet the whole word from 13 to 18 is replaced, so no "ntro" is
  // left behind. The closing quote is there already and is not added. The detail counts lines from
  // 1, the ranges from 0.
  EXPECT_EQ(Result("textDocument/completion", At(3, 14)), Expected(R"({"isIncomplete":false,"items":[
    {"label":"intro","kind":18,"detail":"label, line 1",
     "textEdit":{"newText":"intro","range":{"start":{"line":3,"character":13},"end":{"line":3,"character":18}}}}]})"));
  // Only the "y" before the cursor selects the names, which is why the short name "y" is offered
  // beside "yellow".
  EXPECT_EQ(Result("textDocument/completion", At(1, 6)), Expected(R"({"isIncomplete":false,"items":[
    {"label":"yellow","kind":16,"detail":"colour 14",
     "textEdit":{"newText":"yellow","range":{"start":{"line":1,"character":5},"end":{"line":1,"character":11}}}},
    {"label":"y","kind":16,"detail":"colour 14",
     "textEdit":{"newText":"y","range":{"start":{"line":1,"character":5},"end":{"line":1,"character":11}}}}]})"));

  EXPECT_EQ(Result("textDocument/hover", At(1, 1)), Expected(R"({"contents":{"kind":"markdown","value":
    "```\nbox 'colour' x, y, width, height, fill\n```\n\nDraws a rectangle from (x, y) to (x + width, y + height), its outline with fill 0, else filled with that pattern; a mixed colour such as orange fills in two colours.\n\n- `'colour'`: a colour name in single quotes (or a variable holding one)\n- `x, y`: two expressions, x and y, each followed by a comma\n- `width, height`: two plain decimal integers\n- `fill`: a fill number: 0 outline, 1 solid, 2 to 23 patterns\n"},
    "range":{"start":{"line":1,"character":0},"end":{"line":1,"character":3}}})"));
  // Here the range takes in the quotes, 12 to 19, unlike that of the completion on the same word.
  EXPECT_EQ(Result("textDocument/hover", At(3, 15)), Expected(R"({"contents":{"kind":"markdown",
    "value":"label 'intro', line 1:\n```\nframe 'intro'\n```\n"},
    "range":{"start":{"line":3,"character":12},"end":{"line":3,"character":19}}})"));

  EXPECT_EQ(Result("textDocument/definition", At(3, 15)),
            Expected(R"({"uri":"$SHOW","range":{"start":{"line":0,"character":6},"end":{"line":0,"character":13}}})"));
  // A script's name leads to the start of its file, given as an empty range.
  EXPECT_EQ(Result("textDocument/definition", At(4, 6)),
            Expected(R"({"uri":"$NEXT","range":{"start":{"line":0,"character":0},"end":{"line":0,"character":0}}})"));
  // Asked on the frame line itself, the label's declaration; with includeDeclaration set, that
  // line is listed along with the onkey line.
  Json references = At(0, 8);
  references["context"] = {{"includeDeclaration", true}};
  EXPECT_EQ(Result("textDocument/references", references), Expected(R"([
    {"uri":"$SHOW","range":{"start":{"line":0,"character":6},"end":{"line":0,"character":13}}},
    {"uri":"$SHOW","range":{"start":{"line":3,"character":12},"end":{"line":3,"character":19}}}])"));
  EXPECT_EQ(Result("textDocument/documentSymbol", {{"textDocument", {{"uri", uri}}}}), Expected(R"([
    {"name":"intro","kind":3,"range":{"start":{"line":0,"character":0},"end":{"line":7,"character":0}},
     "selectionRange":{"start":{"line":0,"character":6},"end":{"line":0,"character":13}}}])"));
  // Character 16 is in the second number, past the first comma. "x, y" counts as one parameter, so
  // the active one is still 1, counted from 0 after the colour.
  const Json signature = Result("textDocument/signatureHelp", At(1, 16));
  EXPECT_EQ(signature["activeParameter"], 1);
  EXPECT_EQ(signature["signatures"][0]["label"], "box 'colour' x, y, width, height, fill");
  // Each pair is a start and an end offset in the label above: "x, y" is characters 13 to 17 of
  // it.
  EXPECT_EQ(signature["signatures"][0]["parameters"], Expected(R"([{"label":[4,12]},{"label":[13,17]},
    {"label":[19,32]},{"label":[34,38]}])"));

  // The thirteenth request of this test, and ids count from 1; notifications take none. A request
  // added above shifts this number.
  EXPECT_EQ(client.Request("shutdown", nullptr), Expected(R"({"jsonrpc":"2.0","id":13,"result":null})"));
  client.Notify("exit", nullptr);
  // The protocol asks for status 0 when exit follows shutdown, and 1 without it.
  EXPECT_EQ(client.Finish(), 0);
}

TEST_F(ProtocolSession, ChecksABurstOfChangesOnceTheLastHasSettled) {
  client.Request("initialize", Json::object());
  client.Notify("textDocument/didOpen",
                {{"textDocument", {{"uri", uri}, {"languageId", "sirvane"}, {"version", 1}, {"text", "cls\n"}}}});
  // A script without faults still gets an empty list. Waiting for it here keeps version 1 from
  // being taken for the answer to the burst. The raw notification is read, as DiagnosticsOf drops
  // the version.
  EXPECT_EQ(client.Notification("textDocument/publishDiagnostics")["params"],
            Expected(R"({"uri":"$SHOW","version":1,"diagnostics":[]})"));
  // Each version names a label of its own, so the message shows which text was checked.
  for (int version = 2; version <= 4; ++version) Change(version, "goto 'v" + std::to_string(version) + "'\ncls\n");
  // The next publication must already be that of version 4; one for version 2 or 3 would arrive
  // first and fail the comparison.
  EXPECT_EQ(client.Notification("textDocument/publishDiagnostics")["params"], Expected(R"({"uri":"$SHOW","version":4,
    "diagnostics":[{"message":"no frame line names the label 'v4'; the jump goes to the start of the script","severity":2,"source":"sirvane",
                    "range":{"start":{"line":0,"character":5},"end":{"line":0,"character":9}}}]})"));
}

}  // namespace
}  // namespace sirvane::testing
