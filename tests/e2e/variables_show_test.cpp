// Variables in whole shows: assignments printed, lines typed through --keys, text files read.
#include <gtest/gtest.h>

#include <string>

#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

// The texts that "print" drew, one a line, from the transcript (time, word, text).
std::string PrintedTexts(const std::string& transcript) {
  std::string result;
  size_t start = 0;
  while (start < transcript.size()) {
    size_t end = transcript.find('\n', start);
    // A last line without a line end is still read, up to the end of the transcript.
    if (end == std::string::npos) end = transcript.size();
    const std::string line = transcript.substr(start, end - start);
    const size_t word = line.find('\t') + 1;
    const size_t text = line.find('\t', word) + 1;
    // Both positions point just past a tab, so the word's length is one less than their distance.
    // In "0.5", tab, "print", tab, "hi" the word starts at 4 and the text at 10, which gives 5
    // characters.
    if (line.compare(word, text - word - 1, "print") == 0) result += line.substr(text) + "\n";
    start = end + 1;
  }
  return result;
}

RunResult RunShow(const ScratchFolder& show, const std::string& keys = "") {
  std::vector<std::string> args = {"--headless", "--until", "10", "--transcript", "t.txt"};
  // The option is left out when there are no keys, and the script name has to be added after it.
  if (!keys.empty()) args.insert(args.end(), {"--keys", keys});
  args.push_back("show");
  return RunSirvane(args, show.Path());
}

TEST(VariablesShowTest, AssignedValuesArePrinted) {
  ScratchFolder show;
  // 160+2*3 must give 166, so multiplication binds first. The "=5" line causes the one message on
  // standard error, yet the run goes on and ends with status 0.
  show.Write("show.qap",
             "A$ = 'words'\nB% 160+2*3\nC! 3.5\nD# 0.001\nE% -7\nF% =5\n"
             "print A$\nprint B%\nprint C!\nprint D#\nprint E%\nprint F%\nprint 'A%'\n");
  const RunResult r = RunShow(show);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Unexpected operator\n");
  // F% receives the IntegerResult of the line before: -7.
  EXPECT_EQ(PrintedTexts(show.Read("t.txt")), "words\n166\n3.5\n1.e-003\n-7\n-7\nA%\n");
}

TEST(VariablesShowTest, InputTakesTypedLines) {
  ScratchFolder show;
  show.Write("show.qap", "input A$\ninput B%\nprint A$\nprint B%\n");
  // Each "input" takes one typed text and the enter after it. A number variable keeps the leading
  // digits, so "42abc" becomes 42.
  const RunResult r = RunShow(show, "0.2:text=hello there,1:enter,1.5:text=42abc,2.5:enter");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The string keeps the CR that ended the typed line.
  EXPECT_EQ(PrintedTexts(show.Read("t.txt")), "hello there\\r\n42\n");
}

TEST(VariablesShowTest, TextFilesWithLfAndCrLfLines) {
  for (const std::string ending : {"\n", "\r\n"}) {
    ScratchFolder show;
    show.Write("Lines.TXT", "first" + ending + "12abc" + ending + "last");
    // The file is opened in another letter case than it was written. There are four reads for
    // three lines: the last one meets the end of the file and leaves D$ empty, which prints as an
    // empty line after 'end'.
    show.Write("show.qap",
               "openfile 'lines.txt'\nreadfile A$\nreadfile B%\nreadfile C$\nreadfile D$\nclosefile 'lines.txt'\n"
               "print A$\nprint B%\nprint C$\nprint 'end'\nprint D$\n");
    const RunResult r = RunShow(show);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(PrintedTexts(show.Read("t.txt")), "first\n12\nlast\nend\n\n");
  }
}

}  // namespace
}  // namespace sirvane::testing
