// The checker against the run: every script of a corpus is checked with --check and run
// headless, and the lines where each says the show fails are compared. A line the run fails
// on that the check does not name is a false negative; a check error in a script whose run
// ends cleanly, without failing anywhere, is a false positive. Either fails the test; the
// table of the corpus is printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/cmf_file.h"
#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

namespace fs = std::filesystem;

struct Script {
  std::string name;   // in the table
  fs::path folder;    // the show folder
  std::string entry;  // the script named on the command line
};

// "FILE:LINE" of every line a check calls an error.
std::set<std::string> CheckErrors(const std::string& out) {
  std::set<std::string> lines;
  const std::regex error(R"(^([^ :]+):(\d+):\d+: error: )");
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, error)) lines.insert(m[1].str() + ":" + m[2].str());
  }
  return lines;
}

// "FILE:LINE" of every line the run failed on: an error report, a script or voice that could
// not be opened, and a line whose expression the evaluator refused (its message, then ours).
std::set<std::string> RunFailures(const std::string& err) {
  std::set<std::string> lines;
  const std::regex report(
      R"(^sirvane: ([^ :]+):(\d+): (syntax error|object name error|file open error|cannot open script|cannot open voice))");
  const std::regex place(R"(^sirvane: ([^ :]+):(\d+): )");
  std::istringstream in(err);
  std::string previous;
  for (std::string line; std::getline(in, line); previous = line) {
    std::smatch m;
    const bool afterShowMessage = !previous.empty() && !previous.starts_with("sirvane: ");
    if (std::regex_search(line, m, report) || (afterShowMessage && std::regex_search(line, m, place))) {
      lines.insert(m[1].str() + ":" + m[2].str());
    }
  }
  return lines;
}

// Lines written as scripts of their own, for what the test suite's shows leave out.
const char* const kGeneratedScripts[] = {
    "box 'red' 100/0,1,1,1\nend\n",
    "A% 5\nbox 'red' 100/A%,1,1,1\nend\n",
    "C% 200 * 200\nend\n",
    "A% 0\nbox 'red' 100/A%,1,1,1\nend\n",
    "A! 200\nB% A! * A!\nend\n",
    "A% 0\nframe 'x'\nA% 1\nbox 'red' 100/A%,1,1,1\nend\n",
    "B% A! * 40000\nend\n",
    "D% 3 +* 4\nend\n",
    "prnt 'x'\nend\n",
    "say\nend\n",
    "draw star 'red' 1,1,1\nend\n",
    "openfile 'none.txt'\nend\n",
    "run 'none'\nend\n",
    "playvoice 'none.raw' 1,1\nend\n",
    "loadpcx 'none' 0,0,1,1,9\nloadfont 'none.fnt'\nplaymusic 'none'\nend\n",
    "goto 'none'\nend\n",
    "loadpcx 'none' 0,0,1,1,4\nend\n",
    "\tprnt 'x'\nend\n",
    "end\nbad\n",
    "goto 'a'\nbad\nframe 'a'\nend\n",
    "onkey 'f1' 'none'\nend\n",
    "set colr 'red'\nset\nA!\nend\n",
    "box 'rred' 1,1,5,5,0\nend\n",
    "print 'x' 'white' 'black'\nprints done\nend\n",
    "line 10 20 30 40\nprint1 C%,20 'hi' 'white' 'black' 0,14\ncircle 'red' 100,100,R%,1\n",
    "box 'red' 10,20,30,40,2*5\nellipse 'red' 150,100,30\nprint1 10,30 'x' 'white' 'black',0,14\n",
    "box 'red' (1 2),1,5,5,1\nN% 5 5\nbox 'red' 100,100,-20,10,1\nend\n",
    "input A\nreadfile zz\ninput\nprint 'after'\nend\n",
};

std::vector<Script> Corpus(const fs::path& scratch) {
  std::vector<Script> corpus;
  const fs::path shows = fs::path(SIRVANE_SOURCE_DIR) / "tests" / "shows";
  for (const auto& entry : fs::directory_iterator(shows)) {
    if (entry.path().extension() != ".qap") continue;
    std::ifstream expect(fs::path(entry.path()).replace_extension(".expect"));
    const std::string text((std::istreambuf_iterator<char>(expect)), std::istreambuf_iterator<char>());
    // Shows driven by keys or options play otherwise without them; --check cases are checks.
    if (text.find("\nkeys:") != std::string::npos || text.find("\noptions:") != std::string::npos) continue;
    const std::string name = entry.path().stem().string();
    const fs::path folder = scratch / name;
    fs::create_directories(folder);
    fs::copy_file(entry.path(), folder / entry.path().filename());
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      if (!line.starts_with("file: ")) continue;
      const fs::path file = shows / line.substr(6);
      fs::copy(file, folder / file.filename(), fs::copy_options::recursive);
    }
    corpus.push_back({"tests/shows/" + name, folder, entry.path().filename().string()});
  }
  for (const char* example : {"hello/hello"}) {
    const fs::path script = fs::path(SIRVANE_BINARY_DIR) / "examples" / example;
    corpus.push_back({std::string("examples/") + example, script.parent_path(), script.filename().string()});
  }
  int n = 0;
  for (const char* text : kGeneratedScripts) {
    const fs::path folder = scratch / ("generated-" + std::to_string(++n));
    fs::create_directories(folder);
    std::ofstream(folder / "g.qap") << text;
    corpus.push_back({"generated " + std::to_string(n), folder, "g.qap"});
  }
  return corpus;
}

TEST(CheckVersusRun, NoFalsePositiveOrNegativeOnTheCorpus) {
  ScratchFolder scratch;
  int agreed = 0, falsePositives = 0, falseNegatives = 0;
  std::ostringstream table;
  for (const Script& s : Corpus(scratch.Path())) {
    const RunResult check = RunSirvane({"--check", s.entry}, s.folder);
    const RunResult run = RunSirvane({"--headless", "--until", "30", s.entry}, s.folder);
    const std::set<std::string> errors = CheckErrors(check.out);
    const std::set<std::string> failures = RunFailures(run.err);
    std::string verdict = "agrees";
    for (const std::string& line : failures) {
      if (!errors.contains(line)) verdict = "false negative at " + line;
    }
    if (failures.empty() && run.status == 0 && !errors.empty()) verdict = "false positive at " + *errors.begin();
    if (verdict.starts_with("false negative")) ++falseNegatives;
    if (verdict.starts_with("false positive")) ++falsePositives;
    if (verdict == "agrees") ++agreed;
    if (verdict != "agrees") table << "  " << s.name << ": " << verdict << "\n";
  }
  std::cout << "check versus run: " << agreed << " agree, " << falsePositives << " false positives, " << falseNegatives
            << " false negatives\n"
            << table.str();
  EXPECT_EQ(falsePositives, 0) << table.str();
  EXPECT_EQ(falseNegatives, 0) << table.str();
}

// Scripts whose run warns on lines that the text alone decides, with the files they name.
struct WarningScript {
  std::string text;
  std::vector<std::pair<std::string, std::string>> files;  // name, content
};

std::vector<WarningScript> WarningScripts() {
  std::vector<uint8_t> longStream = {0};  // note events one tick apart, past 64 KiB, no end marker
  for (int i = 0; i < 17000; ++i) longStream.insert(longStream.end(), {0x90, 0x3C, 0x40, 0x01});
  std::vector<uint8_t> paddedStream = {0, 0x90, 0x3C, 0x40, 0x10, 0xFF, 0x2F, 0x00};  // ends, then zeros
  paddedStream.resize(70000);
  return {
      {"print1 10,10 'hi' 'white' 'black' 0,15\nprint1 10,30 'hi' 'white' 'black' -1,14\n"
       "print1 10,50 'a~b' 'white' 'black' 0,14\nprint1 10,70 'ok' 'white' 'black' 0,14\nend\n",
       {}},
      {"spray 'dots' 'red' 0,0,40000,10,5,1\nspray 'dots' 'red' 0,0,10,32768,5,1\nspray 'dots' 'red' "
       "0,0,10,10,5,1\nend\n",
       {}},
      {"1% 5\ninput 1%\nreadfile 2$\nA% 5\nend\n", {}},
      {"loadfont 'big.fnt'\nloadfont 'small.fnt'\nend\n",
       {{"big.fnt", std::string(10001, '\0')}, {"small.fnt", std::string(100, '\0')}}},
      {"playmusic 'long'\nplaymusic 'padded'\nplaymusic 'short'\nplaymusic 'noise'\nend\n",
       {{"long.cmf", MakeSong({Instrument{}}, longStream)},
        {"padded.cmf", MakeSong({Instrument{}}, paddedStream)},
        {"short.cmf", MakeSong({Instrument{}}, {0, 0x90, 0x3C, 0x40, 0x10, 0xFF, 0x2F, 0x00})},
        {"noise.cmf", "not a song"}}},
  };
}

// "FILE:LINE" of every line a check warns about.
std::set<std::string> CheckWarnings(const std::string& out) {
  std::set<std::string> lines;
  const std::regex warning(R"(^([^ :]+):(\d+):\d+: warning: )");
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, warning)) lines.insert(m[1].str() + ":" + m[2].str());
  }
  return lines;
}

// "FILE:LINE" of every warning of a run: "sirvane: FILE:LINE: ...".
std::set<std::string> RunWarnings(const std::string& err) {
  std::set<std::string> lines;
  const std::regex place(R"(^sirvane: ([^ :]+):(\d+): )");
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, place)) lines.insert(m[1].str() + ":" + m[2].str());
  }
  return lines;
}

TEST(CheckVersusRun, WarnsOnTheLinesTheRunWarnsOnWhereTheTextDecides) {
  ScratchFolder scratch;
  int n = 0;
  for (const WarningScript& script : WarningScripts()) {
    const fs::path folder = scratch.Path() / ("warning-" + std::to_string(++n));
    fs::create_directories(folder);
    std::ofstream(folder / "w.qap") << script.text;
    for (const auto& [name, content] : script.files) std::ofstream(folder / name, std::ios::binary) << content;
    const RunResult check = RunSirvane({"--check", "w.qap"}, folder);
    const RunResult run = RunSirvane({"--headless", "--until", "30", "w.qap"}, folder);
    EXPECT_EQ(run.status, 0) << script.text << run.err;
    EXPECT_TRUE(CheckErrors(check.out).empty()) << check.out;
    EXPECT_EQ(CheckWarnings(check.out), RunWarnings(run.err)) << script.text << check.out << run.err;
  }
}

}  // namespace
}  // namespace sirvane::testing
