// Scripts run by the built program: line messages, line endings, labels, chaining, exit statuses.
#include <gtest/gtest.h>

#include "sirvane_run.h"

namespace sirvane::testing {
namespace {

struct ScriptCase {
  const char* name;
  std::string script;  // first.qap
  std::string out;     // standard output, word for word
};

// Each script runs alone with --until 5; second.qap and MENU.SYS are there to chain to.
TEST(SpineScriptTest, LinesLabelsAndChaining) {
  const std::string longPrefix(34, 'A');
  const ScriptCase cases[] = {
      {"unknown word: its length is the second number", "say 'x'\n", "syntax error on line 1 ( 3 )\n "},
      {"leading blanks are dropped", "frame 'a'\n   Bogus 1 2\n", "syntax error on line 2 ( 5 )\n "},
      {"empty and blank lines are accepted", "\n   \nundo\nend\nsay\n", ""},
      {"a goto keeps the line number", "goto 'x'\nsay\nframe 'x'\nbad\n", "syntax error on line 2 ( 3 )\n "},
      {"CR LF reads as LF", "goto 'x'\r\nsay\r\nframe 'x'\r\nbad\r\n", "syntax error on line 2 ( 3 )\n "},
      {"Ctrl-Z ends the text", "frame 'a'\n\x1Asay\n", ""},
      {"labels ignore case", "GOTO 'Skip'\nsay\nfRaMe 'SKIP'\nend\nsay\n", ""},
      {"goto on the last line ends the script", "goto 's'\nframe 't'\nbad\nframe 's'\ngoto 't'", ""},
      {"goto before a last LF ends the script", "goto 's'\nframe 't'\nbad\nframe 's'\ngoto 't'\n", ""},
      {"goto with one more line jumps", "goto 's'\nframe 't'\nbad\nframe 's'\ngoto 't'\n\n",
       "syntax error on line 3 ( 3 )\n "},
      {"long labels are kept whole",
       "goto '" + longPrefix + "B'\nframe '" + longPrefix + "C'\nbad\nframe '" + longPrefix + "B'\nend\n", ""},
      {"long lines are kept whole", std::string(300, 'x') + "\n", "syntax error on line 1 ( 300 )\n "},
      {"run starts a script at its first line", "run 'second'\nsay\n", "syntax error on line 1 ( 4 )\n "},
      {"quit returns to menu.sys", "quit\nsay\n", "syntax error on line 1 ( 8 )\n "},
      {"quits leaves", "quits\nsay\n", ""},
      {"the ten speech words are syntax errors", "sayhigh 'x'\n", "syntax error on line 1 ( 7 )\n "},
  };
  for (const auto& c : cases) {
    ScratchFolder show;
    show.Write("first.qap", c.script);
    show.Write("second.qap", "bad2\n");
    show.Write("MENU.SYS", "MenuWord\n");
    const RunResult r = RunSirvane({"--headless", "--until", "5", "first"}, show.Path());
    EXPECT_EQ(r.status, 0) << c.name << "\n" << r.err;
    EXPECT_EQ(r.out, c.out) << c.name;
  }
}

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
    EXPECT_EQ(r.err, "sirvane: cannot open script \"" + std::string(c.file) + "\": no such file\n");
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace sirvane::testing
