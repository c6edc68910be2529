// A loop of failing lines: warnings held back after ten of a kind, counted at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

TEST(RepeatedWarningsTest, ALoopOfFailingLinesSaysEachKindTenTimesAndCountsTheRest) {
  ScratchFolder show;
  const std::string deep = std::string(1200, '(') + "1" + std::string(1200, ')');
  show.Write("loop.qap",
             "box 'red' " + deep + ",1,1,1\nloadpcx 'none.pcx' 0,0,1,1,9\ngoto 'nowhere'\nprints 'never'\n");
  const RunResult r = RunSirvane({"--headless", "--until", "1", "loop"}, show.Path());
  EXPECT_EQ(r.status, 0);
  const auto count = [&r](const std::string& text) {
    size_t n = 0;
    for (size_t at = r.err.find(text); at != std::string::npos; at = r.err.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("sirvane: groups nested more than 1000 deep\n"), 10u);
  EXPECT_EQ(count("sirvane: cannot open picture file none.pcx: no such file\n"), 10u);
  EXPECT_EQ(count("sirvane: no label 'nowhere' for the jump on line 3; going to the start of the script\n"), 10u);
  for (const char* kind : {"groups nested more than 1000 deep", "cannot open picture file none.pcx: no such file",
                           "no label 'nowhere' for the jump on line 3; going to the start of the script"}) {
    EXPECT_NE(r.err.find(" more warnings like \"" + std::string(kind) + "\"\n"), std::string::npos) << kind;
  }
  EXPECT_LT(count("sirvane: "), 40u) << r.err.substr(0, 2000);  // the show's own messages all stay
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
  EXPECT_NE(r.err.find("sirvane: no label 'back' for the jump on line 40003;"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("sirvane: cannot open font file none.fnt: no such file"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("line -"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace sirvane::testing
