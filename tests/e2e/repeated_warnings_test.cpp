// A loop of failing lines: warnings held back after ten of a kind, the show's own messages
// after one a line, counted at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

TEST(RepeatedWarningsTest, ALoopOfFailingLinesSaysEachKindTenTimesAndCountsTheRest) {
  ScratchFolder show;
  const std::string deep = std::string(1200, '(') + "1" + std::string(1200, ')');
  show.Write("loop.qap", "box 'red' " + deep + ",1,1,1\nloadpcx 'none.pcx' 0,0,1,1,9\ngoto 'nowhere'\nB% 3 +* 4\n");
  const RunResult r = RunSirvane({"--headless", "--until", "1", "loop"}, show.Path());
  EXPECT_EQ(r.status, 0);
  const auto count = [&r](const std::string& text) {
    size_t n = 0;
    for (size_t at = r.err.find(text); at != std::string::npos; at = r.err.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("sirvane: loop.qap:2: cannot open picture file none.pcx: no such file\n"), 10u);
  EXPECT_EQ(count("sirvane: loop.qap:3: no label 'nowhere' for the jump; going to the start of the script\n"), 10u);
  for (const char* kind : {"loop.qap:2: cannot open picture file none.pcx: no such file",
                           "loop.qap:3: no label 'nowhere' for the jump; going to the start of the script"}) {
    EXPECT_NE(r.err.find(" more warnings like \"" + std::string(kind) + "\"\n"), std::string::npos) << kind;
  }
  EXPECT_LT(count("sirvane: "), 40u) << r.err.substr(0, 2000);
}

// The show's own messages: word for word the first time at a line, with the place and the
// line after them; the repeats at that line counted once at the end.
TEST(RepeatedWarningsTest, TheShowsOwnMessagesSayWhereOnceAndCountTheRepeats) {
  ScratchFolder show;
  show.Write("loop.qap", "frame 'top'\nB% 3 +* 4\nC% (1\nB% 3 +* 4\ngoto 'top'\n\n");
  const RunResult r = RunSirvane({"--headless", "--until", "0.5", "loop"}, show.Path());
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(
      r.err.starts_with("Unexpected operator\nsirvane: loop.qap:2: B% 3 +* 4\n"
                        "\")\" expected\nsirvane: loop.qap:3: C% (1\n"
                        "Unexpected operator\nsirvane: loop.qap:4: B% 3 +* 4\n"))
      << r.err.substr(0, 2000);
  for (const char* summary :
       {"sirvane: loop.qap:2: \"Unexpected operator\" ", "sirvane: loop.qap:3: \"\")\" expected\" ",
        "sirvane: loop.qap:4: \"Unexpected operator\" "}) {
    const size_t at = r.err.find(summary);
    ASSERT_NE(at, std::string::npos) << summary << "\n" << r.err;
    const size_t end = r.err.find('\n', at);
    EXPECT_TRUE(r.err.substr(0, end).ends_with(" more times")) << r.err.substr(at, end - at);
  }
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 9) << r.err;
}

// The fuzzed scripts of the test data, read in place beside links to the demo's files they
// name: each ends cleanly and says each warning a few times only.
TEST(RepeatedWarningsTest, TheFuzzedScriptsEndCleanlyWithFewWarnings) {
  namespace fs = std::filesystem;
  const fs::path fuzz = fs::path(SIRVANE_TESTDATA_DIR) / "fuzz";
  if (!fs::exists(fuzz / "slow-1.qap")) GTEST_SKIP() << "no test data";
  for (const char* name : {"slow-1.qap", "slow-2.qap", "slow-3.qap"}) {
    ScratchFolder show;
    for (const auto& entry : fs::directory_iterator(fs::path(SIRVANE_BINARY_DIR) / "demo")) {
      fs::create_symlink(entry.path(), show.Path() / entry.path().filename());
    }
    fs::create_symlink(fuzz / name, show.Path() / "f.qap");
    const RunResult r = RunSirvane({"--headless", "--allow-outside-files", "--until", "3", "f"}, show.Path());
    EXPECT_EQ(r.status, 0) << name << ": " << r.err.substr(0, 2000);
    EXPECT_LT(r.err.size(), 20000u) << name;
    EXPECT_NE(r.err.find(" more warnings like "), std::string::npos) << name;
  }
}

// Our warnings name the line of the file, past the show's 16-bit count and after jumps.
TEST(RepeatedWarningsTest, WarningsNameTheLineOfTheFile) {
  ScratchFolder show;
  std::string longScript;
  for (int i = 0; i < 40000; ++i) longScript += "flashing\n";  // a line that does nothing
  show.Write("long.qap", longScript + "frame 'a'\nloadfont 'none.fnt'\ngoto 'back'\nfill 99\n");
  const RunResult r = RunSirvane({"--headless", "--until", "5", "long"}, show.Path());
  EXPECT_NE(r.err.find("sirvane: long.qap:40003: no label 'back' for the jump;"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("sirvane: long.qap:40002: cannot open font file none.fnt: no such file"), std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("line -"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace sirvane::testing
