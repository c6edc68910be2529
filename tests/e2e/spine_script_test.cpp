// Scripts run by the built program: script names and the files they open (the line messages,
// line endings, labels and chaining are show cases in tests/shows/).
#include <gtest/gtest.h>

#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

TEST(SpineScriptTest, ScriptNamesAndTheirFiles) {
  ScratchFolder show;
  show.Write("Menu.Sys", "end\n");
  show.Write("Long_Script_Name_Of_Forty_Characters.qap", "end\n");
  show.Write("chain.qap", "run 'long_script_name_of_forty_characters'\n");
  for (const char* name : {"mEnU.sYs", "Long_Script_Name_Of_Forty_Characters", "chain"}) {
    const RunResult r = RunSirvane({"--headless", "--until", "5", name}, show.Path());
    EXPECT_EQ(r.status, 0) << name << "\n" << r.err;
    EXPECT_EQ(r.out + r.err, "") << name;
  }
}

// A script that cannot be opened ends the run with status 4 and a message naming the file.
TEST(SpineScriptTest, UnopenableScripts) {
  const struct {
    const char* script;  // first.qap; nullptr: the program is started on a missing name
    const char* file;
  } cases[] = {
      {nullptr, "missing.qap"},
      {"run 'gone'\n", "gone.qap"},
      {"run 'second.qap'\n", "second.qap.qap"},  // a name given with its extension gets another
      {"run second\n", "first.qap.qap"},         // not a text argument: the name stays as loaded
      {"quit\n", "menu.sys"},
  };
  for (const auto& c : cases) {
    ScratchFolder show;
    show.Write("second.qap", "end\n");
    if (c.script) show.Write("first.qap", c.script);
    const RunResult r = RunSirvane({"--headless", "--until", "5", c.script ? "first" : "missing"}, show.Path());
    EXPECT_EQ(r.status, 4) << c.file;
    const std::string place = c.script ? "first.qap:1: " : "";  // the line of the run, quit or start-up
    EXPECT_EQ(r.err, "sirvane: " + place + "cannot open script \"" + std::string(c.file) + "\": no such file\n");
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace sirvane::testing
