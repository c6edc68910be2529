// sirvane-editor-syntax FOLDER: writes the editors' syntax files of the show language into
// FOLDER, made from the rows of the command table so that they name every word it has:
// sirvane.tmLanguage.json (a TextMate grammar) and vim/syntax/sirvane.vim with
// vim/ftdetect/sirvane.vim (Vim and Neovim).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "interpreter/command_table.h"

namespace sirvane {
namespace {

using Json = nlohmann::ordered_json;

// The words of the rows, longest first, so that no word stops a longer one from matching.
template <class Rows>
std::vector<std::string> WordsOf(const Rows& rows, bool handled) {
  std::vector<std::string> words;
  for (const auto& row : rows) {
    if constexpr (requires { row.mark; }) {
      if ((row.mark == LineMark::Handled) != handled) continue;
    }
    words.emplace_back(row.word);
  }
  std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  return words;
}

// The words as alternatives of one regular expression, in `escape`'s syntax.
std::string Alternatives(const std::vector<std::string>& words, std::string_view special, std::string_view bar) {
  std::string out;
  for (const std::string& word : words) {
    if (!out.empty()) out += bar;
    for (const char c : word) {
      if (special.find(c) != std::string_view::npos) out += '\\';
      out += c;
    }
  }
  return out;
}

std::string AssignmentSuffixes() {
  std::string suffixes;
  for (const AssignmentRow& row : AssignmentLineRows()) suffixes += row.suffix;
  return suffixes;
}

// A first word ends at a blank, ":" or ",".
constexpr std::string_view kTmWordEnd = "(?=[\\s:,]|$)";
constexpr std::string_view kTmSpecial = "\\^$.|?*+()[]{}";

Json Arguments() {
  return Json::array(
      {{{"include", "#string"}}, {{"include", "#variable"}}, {{"include", "#number"}}, {{"include", "#operator"}}});
}

Json CommandLine(const std::string& words, const std::string& scope) {
  return {{"begin", "(?i)^\\s*(" + words + ")" + std::string(kTmWordEnd)},
          {"beginCaptures", {{"1", {{"name", scope}}}}},
          {"end", "$"},
          {"patterns", Arguments()}};
}

Json Grammar() {
  const std::string commands = Alternatives(WordsOf(CommandRows(), true), kTmSpecial, "|");
  const std::string unhandled = Alternatives(WordsOf(CommandRows(), false), kTmSpecial, "|");
  const std::string keys = Alternatives(WordsOf(SetKeyRows(), true), kTmSpecial, "|");
  const std::string suffixes = "[" + Alternatives({AssignmentSuffixes()}, "\\^]-[", "") + "]";
  Json g;
  g["$schema"] = "https://raw.githubusercontent.com/martinring/tmlanguage/master/tmlanguage.json";
  g["name"] = "Sirvane show";
  g["scopeName"] = "source.sirvane";
  g["fileTypes"] = {"qap", "sys"};
  g["patterns"] = Json::array({{{"include", "#frame"}},
                               {{"include", "#set"}},
                               {{"include", "#command"}},
                               {{"include", "#unhandled"}},
                               {{"include", "#assignment"}},
                               {{"include", "#unknown"}}});
  Json& r = g["repository"];
  r["frame"] = {{"begin", "(?i)^\\s*(frame)" + std::string(kTmWordEnd) + "\\s*('[^']*'?)?"},
                {"beginCaptures",
                 {{"1", {{"name", "keyword.control.frame.sirvane"}}}, {"2", {{"name", "entity.name.label.sirvane"}}}}},
                {"end", "$"},
                {"patterns", Arguments()}};
  r["set"] = {
      {"begin", "(?i)^\\s*(set)" + std::string(kTmWordEnd) + "\\s*(?:(" + keys + ")" + std::string(kTmWordEnd) + ")?"},
      {"beginCaptures",
       {{"1", {{"name", "keyword.other.command.sirvane"}}}, {"2", {{"name", "support.constant.key.sirvane"}}}}},
      {"end", "$"},
      {"patterns", Arguments()}};
  r["command"] = CommandLine(commands, "keyword.other.command.sirvane");
  r["unhandled"] = CommandLine(unhandled, "invalid.illegal.unhandled.sirvane");
  r["assignment"] = {{"begin", "^\\s*([A-Za-z]" + suffixes + ")" + std::string(kTmWordEnd)},
                     {"beginCaptures", {{"1", {{"name", "variable.other.assignment.sirvane"}}}}},
                     {"end", "$"},
                     {"patterns", Arguments()}};
  r["unknown"] = {{"match", "^\\s*([^\\s:,]+)"}, {"captures", {{"1", {{"name", "invalid.illegal.command.sirvane"}}}}}};
  r["string"] = {{"name", "string.quoted.single.sirvane"}, {"begin", "'"}, {"end", "'|$"}};
  r["variable"] = {{"name", "variable.other.sirvane"}, {"match", "\\b[A-Za-z]" + suffixes}};
  r["number"] = {{"name", "constant.numeric.sirvane"}, {"match", "\\b\\d+(?:\\.\\d*)?(?:[eE][+-]?\\d+)?"}};
  r["operator"] = {{"name", "keyword.operator.sirvane"}, {"match", "[-+*/^<>=()]"}};
  return g;
}

constexpr std::string_view kVimSpecial = "\\/.*~[]^$";

std::string VimSyntax() {
  const std::string commands = Alternatives(WordsOf(CommandRows(), true), kVimSpecial, "\\|");
  const std::string unhandled = Alternatives(WordsOf(CommandRows(), false), kVimSpecial, "\\|");
  const std::string keys = Alternatives(WordsOf(SetKeyRows(), true), kVimSpecial, "\\|");
  const std::string suffixes = "[" + Alternatives({AssignmentSuffixes()}, "\\^]-[", "") + "]";
  const std::string end = "\\ze\\([ \\t:,]\\|$\\)";
  std::string s;
  s += "\" Vim syntax file\n\" Language: Sirvane show script (NAME.qap, menu.sys)\n";
  s += "\" Made from Sirvane's command table by sirvane-editor-syntax; do not edit.\n\n";
  s += "if exists('b:current_syntax')\n  finish\nendif\n\nsyn case ignore\n\n";
  s += "\" Of matches at one place the last defined wins: any first word is an error unless it\n";
  s += "\" is a command or an assignment.\n";
  s += "syn match sirvaneUnknown /^\\s*\\zs[^ \\t:,]\\+/\n";
  s += "syn match sirvaneNumber /\\<\\d\\+\\(\\.\\d*\\)\\=\\([eE][-+]\\=\\d\\+\\)\\=/\n";
  s += "syn match sirvaneVariable /\\<\\a" + suffixes + "/\n";
  s += "syn region sirvaneString start=/'/ end=/'\\|$/ oneline\n";
  s += "syn match sirvaneAssignment /^\\s*\\zs\\a" + suffixes + end + "/\n";
  s += "syn match sirvaneUnhandled /^\\s*\\zs\\(" + unhandled + "\\)" + end + "/\n";
  s += "syn match sirvaneCommand /^\\s*\\zs\\(" + commands + "\\)" + end + "/\n";
  s += "syn match sirvaneSetKey /\\(^\\s*set\\s\\+\\)\\@<=\\(" + keys + "\\)" + end + "/\n";
  s += "syn match sirvaneLabel /\\(^\\s*frame\\s*\\)\\@<='[^']*'\\=/\n\n";
  s += "hi def link sirvaneUnknown Error\nhi def link sirvaneUnhandled Error\n";
  s += "hi def link sirvaneCommand Statement\nhi def link sirvaneAssignment Identifier\n";
  s += "hi def link sirvaneSetKey Type\nhi def link sirvaneLabel Label\nhi def link sirvaneNumber Number\n";
  s += "hi def link sirvaneVariable Identifier\nhi def link sirvaneString String\n\n";
  s += "let b:current_syntax = 'sirvane'\n";
  return s;
}

std::string VimFiletype() {
  // "set filetype", not "setfiletype": the default rules take any *.sys for a DOS batch file.
  return "\" Sirvane show scripts: NAME.qap and menu.sys, in any case of letters.\n"
         "autocmd BufRead,BufNewFile *.[qQ][aA][pP],[mM][eE][nN][uU].[sS][yY][sS] set filetype=sirvane\n";
}

bool Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
  out.close();
  if (!out) std::cerr << "sirvane-editor-syntax: " << file.string() << ": cannot be written\n";
  return static_cast<bool>(out);
}

}  // namespace
}  // namespace sirvane

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sirvane-editor-syntax FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const bool written = sirvane::Write(folder / "sirvane.tmLanguage.json", sirvane::Grammar().dump(2) + "\n") &&
                       sirvane::Write(folder / "vim/syntax/sirvane.vim", sirvane::VimSyntax()) &&
                       sirvane::Write(folder / "vim/ftdetect/sirvane.vim", sirvane::VimFiletype());
  return written ? 0 : 1;
}
