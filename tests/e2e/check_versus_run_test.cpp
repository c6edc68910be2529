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

// "FILE:LINE" of every line a check reports with `severity` ("error" or "warning").
std::set<std::string> CheckLines(const std::string& out, const std::string& severity) {
  std::set<std::string> lines;
  const std::regex report("^([^ :]+):(\\d+):\\d+: " + severity + ": ");
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, report)) lines.insert(m[1].str() + ":" + m[2].str());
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

// The run's warnings that the check predicts in the run's own words, where the text decides them.
const char* const kPredictedWarning =
    R"((waittimer: no song with a clock rate has been loaded|readfile [A-Za-z][$%!#]: no text file is open|)"
    R"(onkey: all \d+ key bindings are in use))";

// "FILE:LINE: MESSAGE" of every predicted warning: of the check (`prefix` "FILE:LINE:COLUMN: warning: ")
// or of the run ("sirvane: FILE:LINE: ").
std::set<std::string> PredictedWarnings(const std::string& text, const std::string& prefix) {
  std::set<std::string> lines;
  const std::regex warning("^" + prefix + kPredictedWarning);
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, warning))
      lines.insert(m[1].str() + ":" + m[2].str() + ": " + line.substr(static_cast<size_t>(m.position(3))));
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
    // values through labels and loops: known where every path into the label agrees
    "A% 0\nframe 'top'\nbox 'red' 100/A%,1,1,1\nA% 0\ngoto 'top'\n",
    "A% 1\nframe 'top'\nbox 'red' 100/A%,1,1,1\nA% 2\ngoto 'top'\n",
    "A% 0\ngoto 'b'\nA% 1\nframe 'b'\nB% 100/A%\nend\n",
    "A% 5\ngoto 'b'\nframe 'a'\nA% 0\nend\nframe 'b'\nB% 100/A%\ngoto 'a'\n",
    "B% 100/A%\nA% 0\ngoto 'nowhere'\nend\n",
    "A! 200\nframe 'top'\nB% A! * A!\nA! 200\ngoto 'top'\n",
    "A% 1\nframe 'top'\nB% 100/A%\ninput A%\ngoto 'top'\n",
    "A% 0\nselect 'b'\nA% 1\nframe 'b'\nB% 100/A%\nend\n",
    "F$ = 'nope.txt'\nframe 'top'\nA% 0\nonkey 'f1' 'top'\nB% 100/A%\nopenfile F$\n",
    // the lines every run reaches first, before a jump: checked as that first visit finds them
    "B% 100/B%\nB% 5\ngoto 'nowhere'\nend\n",
    "A% 0\nframe 'top'\nB% 100/A%\nA% 1\ngoto 'top'\n",
    // text variables, read where a quoted text may stand
    "F$ = 'nope.txt'\nopenfile F$\nend\n",
    "L$ = 'nowhere'\ngoto L$\nend\n",
    "S$ = 'gone'\nrun S$\nend\n",
    "S$ = 'gone'\ngoto 'b'\nS$ = 'g'\nframe 'b'\nrun S$\n",
    "S$ = 'g'\nframe 'top'\nrun S$\nS$ = 'gone'\ngoto 'top'\n",
    "A% 7\nrun A%\n",
    "C$ = 'rde'\nbox C$ 1,1,5,5,0\nend\n",
    // the run's warnings that the text decides
    "waittimer 10\nend\n",
    "readfile A$\nend\n",
    "openfile 'g.qap'\nreadfile A$\nclosefile 'g.qap'\nreadfile b%\nend\n",
    "playmusic 'none'\nwaittimer 10\nend\n",
    "goto 'b'\nframe 'a'\nreadfile A$\nend\nframe 'b'\nopenfile 'g.qap'\ngoto 'a'\n",
};

// Each "onkey" line takes a binding, so the 27th finds them all in use.
std::string TwentySevenBindings() {
  std::string script;
  for (int i = 0; i < 27; ++i) script += "onkey '" + std::string(1, static_cast<char>('a' + i % 26)) + "' 'x'\n";
  return script + "onkey 'clear'\nonkey 'a' 'x'\nframe 'x'\nend\n";
}

// The run comes to 'l0' with a% 1 through ten jumps back, each found a pass later than the one
// before; a key nobody presses brings a% 0. The check must not take the first path alone.
std::string LongChainOfJumps() {
  std::string script = "onkey 'f1' 'never'\na% 1\ngoto 'l9'\nframe 'never'\na% 0\nframe 'l0'\nb% 100/a%\nend\n";
  for (int i = 1; i < 10; ++i) {
    script += "frame 'l" + std::to_string(i) + "'\ngoto 'l" + std::to_string(i - 1) + "'\n";
  }
  return script + "end\n";
}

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
  std::vector<std::string> generated(std::begin(kGeneratedScripts), std::end(kGeneratedScripts));
  generated.push_back(TwentySevenBindings());
  generated.push_back(LongChainOfJumps());
  int n = 0;
  for (const std::string& text : generated) {
    const fs::path folder = scratch / ("generated-" + std::to_string(++n));
    fs::create_directories(folder);
    std::ofstream(folder / "g.qap") << text;
    corpus.push_back({"generated " + std::to_string(n), folder, "g.qap"});
  }
  return corpus;
}

TEST(CheckVersusRun, NoFalsePositiveOrNegativeOnTheCorpus) {
  ScratchFolder scratch;
  int agreed = 0, falsePositives = 0, falseNegatives = 0, warningsPredicted = 0, warningsMissed = 0;
  std::ostringstream table;
  for (const Script& s : Corpus(scratch.Path())) {
    const RunResult check = RunSirvane({"--check", s.entry}, s.folder);
    const RunResult run = RunSirvane({"--headless", "--until", "30", s.entry}, s.folder);
    const std::set<std::string> errors = CheckLines(check.out, "error");
    const std::set<std::string> failures = RunFailures(run.err);
    std::string verdict = "agrees";
    for (const std::string& line : failures) {
      if (!errors.contains(line)) verdict = "false negative at " + line;
    }
    if (failures.empty() && run.status == 0 && !errors.empty()) verdict = "false positive at " + *errors.begin();
    const std::set<std::string> predicted = PredictedWarnings(check.out, R"(([^ :]+):(\d+):\d+: warning: )");
    const std::set<std::string> warned = PredictedWarnings(run.err, R"(sirvane: ([^ :]+):(\d+): )");
    for (const std::string& line : warned) {
      if (!predicted.contains(line)) ++warningsMissed;
    }
    for (const std::string& line : predicted) {
      if (!warned.contains(line)) verdict = "a warning predicted that the run does not give at " + line;
    }
    warningsPredicted += static_cast<int>(predicted.size());
    if (verdict.starts_with("a warning")) ++falsePositives;
    if (verdict.starts_with("false negative")) ++falseNegatives;
    if (verdict.starts_with("false positive")) ++falsePositives;
    if (verdict == "agrees") ++agreed;
    if (verdict != "agrees") table << "  " << s.name << ": " << verdict << "\n";
  }
  std::cout << "check versus run: " << agreed << " agree, " << falsePositives << " false positives, " << falseNegatives
            << " false negatives; " << warningsPredicted << " run-time warnings predicted, " << warningsMissed
            << " not predicted\n"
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
    EXPECT_TRUE(CheckLines(check.out, "error").empty()) << check.out;
    EXPECT_EQ(CheckLines(check.out, "warning"), RunWarnings(run.err)) << script.text << check.out << run.err;
  }
}

}  // namespace
}  // namespace sirvane::testing
