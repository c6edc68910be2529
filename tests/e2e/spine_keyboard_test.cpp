// Keyboard mode driven by --keys: the line editor, its echo in the transcript, and errors drawn on screen.
#include <gtest/gtest.h>

#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

// The transcript without its times: one "word<TAB>text" per line.
std::string WordsAndTexts(const std::string& transcript) {
  std::string result;
  size_t start = 0;
  while (start < transcript.size()) {
    const size_t end = transcript.find('\n', start);
    // On a last line without a newline, end is npos; end - start then exceeds what is left, and
    // substr stops at the end of the text.
    const std::string line = transcript.substr(start, end - start);
    // Only the first tab ends the cut, so "0.5<TAB>(keyboard)<TAB>quits" becomes
    // "(keyboard)<TAB>quits". A line with no tab is kept whole, because npos + 1 wraps to 0.
    result += line.substr(line.find('\t') + 1) + "\n";
    // Without the npos case, end + 1 would wrap to 0 and the loop would start over forever.
    start = end == std::string::npos ? transcript.size() : end + 1;
  }
  return result;
}

const std::string kBanner = "(banner)\tSirvane " SIRVANE_VERSION " - \"quits\" leaves\n";

TEST(SpineKeyboardTest, TypedLinesRunAndBadOnesAreDrawnAsErrors) {
  const struct {
    const char* name;
    const char* keys;
    const char* out;
    // A doubled backslash before n stands for the two characters the transcript shows, not for a
    // line break.
    std::string transcript;  // after the banner
  } cases[] = {
      {"a bad line, then the next line runs", "0.1:text=bogus 1,0.5:enter,1:text=quits,1.3:enter", "",
       "(keyboard)\tbogus 1\nbogus\tsyntax  error \\n\n(keyboard)\tquits\n"},
      {"backspace removes the last character", "0.1:text=quitx,0.5:backspace,0.6:s,0.7:enter", "",
       "(keyboard)\tquits\n"},
      {"backspace on an empty line does nothing", "0.1:backspace,0.2:backspace,0.3:text=quits,0.6:enter", "",
       "(keyboard)\tquits\n"},
      {"a line that begins with a blank does nothing", "0.1:text= say,0.5:enter,1:text=quits,1.3:enter", "",
       "(keyboard)\t say\n(keyboard)\tquits\n"},
      {"arrows and function keys are not typed", "0.1:left,0.2:f1,0.3:text=quits,0.6:enter", "", "(keyboard)\tquits\n"},
      {"run starts a script that reports in script mode", "0.1:text=run 'second',0.6:enter",
       "syntax error on line 1 ( 4 )\n ", "(keyboard)\trun 'second'\n"},
  };
  for (const auto& c : cases) {
    ScratchFolder show;
    show.Write("second.qap", "bad2\n");
    const RunResult r =
        RunSirvane({"--headless", "--until", "5", "--keys", c.keys, "--transcript", "t.txt"}, show.Path());
    // The expected output also picks the status: a bad typed line leaves standard output empty and
    // the run goes on to quits with 0, while the script error in the last case prints there and
    // ends with 5.
    EXPECT_EQ(r.status, std::string(c.out).empty() ? 0 : 5) << c.name << "\n" << r.err;
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(WordsAndTexts(show.Read("t.txt")), kBanner + c.transcript) << c.name;
  }
}

TEST(SpineKeyboardTest, GotoToAMissingLabelIsNamedOnStandardError) {
  ScratchFolder show;
  const RunResult r =
      RunSirvane({"--headless", "--until", "5", "--keys", "0.1:text=goto 'nowhere',0.8:enter,1:text=quits,1.3:enter"},
                 show.Path());
  EXPECT_EQ(r.status, 0);
  // The whole of standard error is compared, so a second message would fail too. The quits typed
  // afterwards still gives status 0, which shows that the failed jump leaves the keyboard working.
  EXPECT_EQ(r.err, "sirvane: (keyboard):1: no label 'nowhere' for the jump; going to the start of the script\n");
}

}  // namespace
}  // namespace sirvane::testing
