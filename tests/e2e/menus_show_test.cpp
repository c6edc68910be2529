// Menus end to end: key bindings fired at the end of a line, the YESNO dialog answered by a
// key, and "selectf" switching to the script whose number is typed.
#include <gtest/gtest.h>

#include <sstream>

#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

// The transcript without its times: one "word<TAB>text" per line.
std::string WordsAndTexts(const std::string& transcript) {
  std::istringstream lines(transcript);
  // Everything up to the first tab is dropped: "0.989<TAB>print<TAB>intro" becomes
  // "print<TAB>intro". A line without a tab stays whole, because npos + 1 wraps round to 0.
  std::string result, line;
  while (std::getline(lines, line)) result += line.substr(line.find('\t') + 1) + "\n";
  return result;
}

// The show time of the first transcript line holding `text`, or -1.
double TimeOf(const std::string& transcript, const std::string& text) {
  // The tab before and the line end after make `text` match a whole last field, never a part of a
  // longer one.
  const size_t at = transcript.find("\t" + text + "\n");
  if (at == std::string::npos) return -1;
  // `at` is the tab after the word, so the inner search steps back to the tab after the time and
  // the outer one to the line end before it. On the first line there is none, and npos + 1 gives
  // 0, the start of the transcript.
  const size_t lineStart = transcript.rfind('\n', transcript.rfind('\t', at - 1)) + 1;
  // stod stops at the tab, so only the time is read.
  return std::stod(transcript.substr(lineStart));
}

// In each case the key comes at 0.5 s, in the middle of "delay 1". The single line printed
// afterwards then tells the outcome: the text right after the delay if no jump was made, the text
// under the frame if one was.
TEST(MenusShow, KeyBindingsJumpAtTheEndOfTheLineAndConsumeEveryKey) {
  const struct {
    const char* name;
    const char* script;
    const char* keys;
    const char* transcript;
  } cases[] = {
      {"of two bindings of one key the first wins",
       "onkey 'a' 'first'\nonkey 'a' 'second'\ndelay 1\nframe 'first'\nprint 'first'\nquits\nframe 'second'\n"
       "print 'second'\n",
       "0.5:a", "print\tfirst\n"},
      {"a single letter is exact: a does not bind A",
       "onkey 'a' 'bound'\ndelay 1\nprint 'unbound'\nquits\nframe 'bound'\nprint 'bound'\n", "0.5:A",
       "print\tunbound\n"},
      {"an unbound key is discarded while bindings exist",
       "onkey 'a' 'nowhere'\ndelay 1\nonkey 'b' 'kept'\nprint 'discarded'\nquits\nframe 'kept'\nprint 'kept'\n",
       "0.5:b", "print\tdiscarded\n"},
      {"without bindings a key stays for a later binding",
       "delay 1\nonkey 'b' 'kept'\nprint 'discarded'\nquits\nframe 'kept'\nprint 'kept'\n", "0.5:b", "print\tkept\n"},
      {"after clear no binding fires",
       "onkey 'esc' 'gone'\nonkey 'clear'\ndelay 1\nprint 'cleared'\nquits\nframe 'gone'\nprint 'gone'\n", "0.5:esc",
       "print\tcleared\n"},
      {"ins is taken by the card-level keys before any binding",
       "onkey 'ins' 'bound'\ndelay 1\nprint 'levels'\nquits\nframe 'bound'\nprint 'bound'\n", "0.5:ins",
       "print\tlevels\n"},
      {"<- fires while the tempo keys are off",
       "onkey '<-' 'bound'\ndelay 1\nprint 'transposed'\nquits\nframe 'bound'\nprint 'bound'\n", "0.5:left",
       "print\tbound\n"},
      {"<- is taken by the tempo keys after checktempo",
       "checktempo\nonkey '<-' 'bound'\ndelay 1\nprint 'transposed'\nquits\nframe 'bound'\nprint 'bound'\n", "0.5:left",
       "print\ttransposed\n"},
      {"a space with the tap log armed is a tap, not a bound key",
       "checktimer\nonkey ' ' 'bound'\ndelay 1\nprint 'tapped'\nquits\nframe 'bound'\nprint 'bound'\n", "0.5:space",
       "print\ttapped\n"},
  };
  for (const auto& c : cases) {
    ScratchFolder show;
    show.Write("keys.qap", c.script);
    const RunResult r =
        RunSirvane({"--headless", "--until", "5", "--keys", c.keys, "--transcript", "t.txt", "keys"}, show.Path());
    EXPECT_EQ(r.status, 0) << c.name << "\n" << r.err;
    // The show's own error reports go to standard output, so a stray one would turn up here.
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_EQ(WordsAndTexts(show.Read("t.txt")), c.transcript) << c.name;
  }
}

TEST(MenusShow, ABoundKeyPressedDuringADelayJumpsWhenTheDelayEnds) {
  ScratchFolder show;
  // The binding is spelled 'F1' and the key f1: unlike a single letter, a key's name matches in
  // either case.
  show.Write("keys.qap", "onkey 'F1' 'intro'\ndelay 2\nprint 'not reached'\nframe 'intro'\nprint 'intro'\n");
  const RunResult r = RunSirvane({"--headless", "--keys", "0.5:f1", "--transcript", "t.txt", "keys"}, show.Path());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string transcript = show.Read("t.txt");
  EXPECT_EQ(WordsAndTexts(transcript), "print\tintro\n");
  // One tick is 65536 / 1193180 = 0.0549 s, so 36 ticks are 1.977 s. A jump made as soon as the
  // key came would be near 0.5 s, far outside the tolerance of about one tick.
  EXPECT_NEAR(TimeOf(transcript, "intro"), 36 * 65536.0 / 1193180.0, 0.06) << "36 ticks of delay 2";
}

// Each line costs half a second, so the key arrives while the line that is no command is due.
TEST(MenusShow, AJumpTakesALineThatIsNoCommandWithoutASyntaxError) {
  ScratchFolder show;
  show.Write("keys.qap", "onkey 'f2' 'saved'\nbogus\nquits\nframe 'saved'\nprint 'saved'\n");
  // The cost is in microseconds: onkey takes 0 to 0.5 s and bogus 0.5 to 1.0 s, so the key at 0.7
  // s falls within bogus. Were the syntax error reported, the status would not be 0.
  const RunResult r = RunSirvane(
      {"--headless", "--line-cost", "500000", "--keys", "0.7:f2", "--transcript", "t.txt", "keys"}, show.Path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(WordsAndTexts(show.Read("t.txt")), "print\tsaved\n");
}

TEST(MenusShow, SelectAnswersTheDialogWithOneKey) {
  // Both branches print a word of their own and quit, so falling through from 'yes' into 'no'
  // cannot pass for a choice.
  const std::string script =
      "select 'YESNO' 'yes' 'no'\nframe 'yes'\nprint 'took yes'\nquits\nframe 'no'\nprint 'took no'\nquits\n";
  const struct {
    const char* name;
    std::string script;
    // The last case leaves this empty, since a plain jump opens no dialog and waits for no key.
    const char* keys;
    const char* transcript;
  } cases[] = {
      {"n picks the second target", script, "0.5:n", "select\tYES\nselect\tNO\nprint\ttook no\n"},
      {"N does too", script, "0.5:N", "select\tYES\nselect\tNO\nprint\ttook no\n"},
      {"any other key picks the first", script, "0.5:y", "select\tYES\nselect\tNO\nprint\ttook yes\n"},
      {"an extended key picks the first", script, "0.5:f1", "select\tYES\nselect\tNO\nprint\ttook yes\n"},
      {"the ok dialog's key is c",
       "select 'OK' 'go' 'stop'\nframe 'go'\nprint 'go'\nquits\nframe 'stop'\nprint 'stop'\n", "0.5:C",
       "select\tOK\nselect\tCANCELL\nprint\tstop\n"},
      {"another name is a plain jump", "select 'there'\nprint 'skipped'\nframe 'there'\nprint 'there'\n", "",
       "print\tthere\n"},
  };
  for (const auto& c : cases) {
    ScratchFolder show;
    show.Write("ask.qap", c.script);
    const RunResult r =
        RunSirvane({"--headless", "--until", "5", "--keys", c.keys, "--transcript", "t.txt", "ask"}, show.Path());
    EXPECT_EQ(r.status, 0) << c.name << "\n" << r.err;
    // The select lines are the dialog's button labels. They show that the dialog was drawn before
    // the key was taken, and their absence in the last case that none was opened.
    EXPECT_EQ(WordsAndTexts(show.Read("t.txt")), c.transcript) << c.name;
  }
}

TEST(MenusShow, SelectfRunsTheScriptWhoseNumberIsTyped) {
  const struct {
    const char* name;
    const char* menuName;
    // Typed as text at 0.1 s and confirmed with Enter at 0.3 s.
    const char* typed;
    // Expected standard output. An empty string also stands for a run that succeeds, which decides
    // the status expected below.
    const char* out;
    std::string transcript;
  } cases[] = {
      {"3 runs the third entry, with its labels and the bindings kept", "menu", "3", "",
       "(keyboard)\t3\nprint\tthree ran\nprint\tbinding kept\n"},
      {"the YESNO menu draws the dialog's labels first", "yesno", "3", "",
       "selectf\tYES\nselectf\tNO\n(keyboard)\t3\nprint\tthree ran\nprint\tbinding kept\n"},
      {"a number whose marker file is missing", "menu", "2", "file open error on line  1 (1) \n", "(keyboard)\t2\n"},
      {"0 selects the empty slot 10", "menu", "0", "file open error on line  1 (1) \n", "(keyboard)\t0\n"},
      {"a number above 10 selects no entry", "menu", "11", "file open error on line  1 (2) \n", "(keyboard)\t11\n"},
      {"a word that is no number selects no entry", "menu", "x", "file open error on line  1 (1) \n",
       "(keyboard)\tx\n"},
  };
  for (const auto& c : cases) {
    ScratchFolder show;
    // The binding is made here, but its label 'keep' exists only in three.qap, so the jump there
    // proves that bindings outlive the switch. "menu goes on" appears in no expected transcript: a
    // selectf that fails does not carry on to the next line.
    show.Write("menu.qap", std::string("onkey 'f1' 'keep'\nselectf '") + c.menuName +
                               "' 'one' 'two' 'three'\nprint 'menu goes on'\n");
    // Marker files decide which entries can be run. There is none for two, although two.qap
    // exists, so choosing 2 fails for want of the marker alone. The upper-case three.EB must be
    // found as well.
    show.Write("one.eb", "");
    show.Write("three.EB", "");
    show.Write("one.qap", "print 'one ran'\n");
    show.Write("two.qap", "print 'two ran'\n");
    // The goto must find its label in the new script rather than in the menu. The f1 at 1 s then
    // lands within "delay 2" and takes effect when the delay ends, so "not reached" is never
    // printed.
    show.Write("three.qap",
               "goto 'later'\nprint 'skipped'\nframe 'later'\nprint 'three ran'\ndelay 2\nprint 'not reached'\nquits\n"
               "frame 'keep'\nprint 'binding kept'\n");
    const std::string keys = std::string("0.1:text=") + c.typed + ",0.3:enter,1:f1";
    const RunResult r =
        RunSirvane({"--headless", "--until", "5", "--keys", keys, "--transcript", "t.txt", "menu"}, show.Path());
    // Status 5 is that of a show stopped by an error report.
    EXPECT_EQ(r.status, std::string(c.out).empty() ? 0 : 5) << c.name << "\n" << r.err;
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(WordsAndTexts(show.Read("t.txt")), c.transcript) << c.name;
  }
}

}  // namespace
}  // namespace sirvane::testing
