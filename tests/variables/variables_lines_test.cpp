// Variable lines in-process: assignments, "input" from typed keys, and text files read by "readfile".
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "host/key_words.h"
#include "support/show_run.h"

namespace sirvane {
namespace {

using testing::ShowRun;

// A variable's value as text: "A$" the string, "A%" the integer, "A!" and "A#" the real
// with enough digits to tell the single from the double.
std::string ValueOf(Runtime& rt, const std::string& name) {
  // The name must start with a capital: 'A' is index 0 and 'D' is 3. A small letter would give an
  // index outside the arrays, so cases name the variable in capitals even where the script does
  // not.
  const size_t i = static_cast<size_t>(name[0] - 'A');
  char text[64];
  switch (name[1]) {
    case '$': return rt.vars.StringVariables[i];
    case '%': return std::to_string(rt.vars.IntegerVariables[i]);
    case '!': std::snprintf(text, sizeof text, "%.9g", rt.vars.SingleVariables[i]); return text;
    default: std::snprintf(text, sizeof text, "%.17g", rt.vars.DoubleVariables[i]); return text;
  }
}

// One script and the one variable to look at afterwards, its value written the way ValueOf prints
// it. With err left out, the run must print nothing on standard error.
struct Case {
  const char* name;
  std::string script;
  std::string variable;
  std::string value;
  std::string err = "";  // standard error of the whole run
};

// Each case gets a ShowRun of its own, so no variable or open file carries over from the case
// before. The helper script and the text files are written for all cases, whether a script uses
// them or not; dataLf and dataCrLf become data.txt and crlf.txt.
void RunCases(const std::vector<Case>& cases, const std::string& dataLf = "", const std::string& dataCrLf = "") {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowRun run;
    run.Write("show.qap", c.script);
    run.Write("second.qap", "B% A%+1\n");
    run.Write("data.txt", dataLf);
    run.Write("crlf.txt", dataCrLf);
    run.Write("other.txt", "other first\n");
    EXPECT_EQ(run.Run("show"), 0);
    EXPECT_EQ(ValueOf(run.rt(), c.variable), c.value);
    // Messages name the script with its full path, which depends on the scratch folder, so the
    // folder part is cut out before comparing.
    EXPECT_EQ(std::regex_replace(run.err.str(), std::regex("sirvane: [^\n]*/show\\.qap:"), "sirvane: show.qap:"),
              c.err);
    EXPECT_EQ(run.out.str(), "");
  }
}

TEST(VariableAssignmentTest, FourTypesAndTheirQuirks) {
  const std::string longText(100, 'x');
  // Several cases show a leftover value. "B% =5" fails to parse, so B% gets the result of the line
  // before, 3; "A% 40000" is over 32767, and the result is still 0 at that point. "B$ nothing" has
  // no quoted text and takes 'first' from the line before. "A! = 2.5" becomes 0 because the
  // conversion stops at the equals sign.
  RunCases({
      {"a small letter names the capital's variable", "b$ 'hello'\n", "B$", "hello"},
      {"an equals sign before the quoted text", "A$ = 'quoted'\n", "A$", "quoted"},
      {"no text: the earlier argument word", "A$ 'first'\nB$ nothing\n", "B$", "first"},
      {"the rest of the first word is ignored", "C$xyz 'c'\n", "C$", "c"},
      {"a string of more than 79 characters is cut", "A$ '" + longText + "'\n", "A$", std::string(79, 'x'),
       "sirvane: show.qap:1: A$ holds 79 characters; the text is cut\n"},
      {"an integer takes an expression", "A% 160+2*3\n", "A%", "166"},
      {"an equals sign: the previous IntegerResult", "A% 3\nB% =5\n", "B%", "3",
       "Unexpected operator\nsirvane: show.qap:2: B% =5\n"},
      {"an integer out of range keeps IntegerResult", "A% 40000\n", "A%", "0",
       "Integer overflow\nsirvane: show.qap:1: A% 40000\n"},
      {"a single is rounded to single precision", "A! 0.1\n", "A!", "0.100000001"},
      {"a single written with an equals sign is 0", "A! 5\nA! = 2.5\n", "A!", "0"},
      {"a double keeps its precision", "A# 0.1\n", "A#", "0.10000000000000001"},
      {"a double takes the atof rule", "A# 12.5abc\n", "A#", "12.5"},
      {"a first character that is no letter assigns nothing", "A% 4\n1% 9\n", "A%", "4",
       "sirvane: show.qap:2: 1% names no variable; nothing is assigned\n"},
      {"variables keep their values across run", "A% 5\nrun 'second'\n", "B%", "6"},
  });
}

TEST(TextFileTest, LinesEndingInLfAndCrLfReadTheSame) {
  const std::string lf = "first line\n12abc\n  3.5\n";
  const std::string crLf = "first line\r\n12abc\r\n  3.5\r\n";
  // The capital name must still open crlf.txt, so file names are matched without regard to case.
  for (const char* file : {"data.txt", "CRLF.TXT"}) {
    const std::string open = std::string("openfile '") + file + "'\n";
    // Each readfile takes one whole line, whatever the variable's type: the number cases first
    // read the lines before theirs into A$. "12abc" gives 12, and the spaces before 3.5 are
    // skipped. A string read past the end prints no message, unlike a number.
    RunCases(
        {
            {"a string line", open + "readfile A$\n", "A$", "first line"},
            {"an integer by atoi", open + "readfile A$\nreadfile B%\n", "B%", "12"},
            {"a single by atof", open + "readfile A$\nreadfile A$\nreadfile C!\n", "C!", "3.5"},
            {"a string past the end is empty", open + "readfile A$\nreadfile A$\nreadfile A$\nreadfile D$\n", "D$", ""},
        },
        lf, crLf);
  }
}

TEST(TextFileTest, EndsMissingFilesAndLongLines) {
  const std::string longLine(300, 'y');
  // data.txt has two lines, 300 times y and then 7. A number read from the first is 0 and takes
  // the whole line with it, without the message about cut text that a string gets. In the Ctrl-Z
  // case A$ is read twice, so the second read must replace "one" with an empty string.
  RunCases(
      {
          {"no open file keeps the value", "A% 4\nreadfile A%\n", "A%", "4",
           "sirvane: show.qap:2: readfile A%: no text file is open; the variable keeps its value\n"},
          {"after closefile no file is open", "openfile 'data.txt'\nclosefile 'x'\nreadfile A$\n", "A$", "",
           "sirvane: show.qap:3: readfile A$: no text file is open; the variable keeps its value\n"},
          {"a number past the end keeps the value",
           "A% 4\nopenfile 'data.txt'\nreadfile B%\nreadfile B%\nreadfile A%\n", "A%", "4",
           "sirvane: show.qap:5: readfile A%: end of the text file; the variable keeps its value\n"},
          {"a long line is cut for the variable", "openfile 'data.txt'\nreadfile A$\n", "A$", std::string(79, 'y'),
           "sirvane: show.qap:2: A$ holds 79 characters; the text is cut\n"},
          {"the next readfile starts on the next line", "openfile 'data.txt'\nreadfile A%\nreadfile B%\n", "B%", "7"},
          {"a second openfile replaces the first", "openfile 'data.txt'\nopenfile 'other.txt'\nreadfile A$\n", "A$",
           "other first"},
          {"Ctrl-Z ends the text", "openfile 'crlf.txt'\nreadfile A$\nreadfile A$\n", "A$", ""},
      },
      longLine + "\n7\n", "one\r\n\x1Atwo\r\n");
}

// What a variable cannot keep of a line is skipped, not stored: a Ctrl-Z in that part still
// ends the text, a CR in it is dropped with it.
TEST(TextFileTest, TheUnkeptRestOfALineIsSkipped) {
  const std::string longLine(100000, 'y');
  const std::string cut = "sirvane: show.qap:2: A$ holds 79 characters; the text is cut\n";
  // The first read keeps at most 79 of 100000 characters, and the next must start at "7after", not
  // in the middle of the y's. In crlf.txt the Ctrl-Z stands behind the y's, far past what A$
  // keeps, and still hides the line after it.
  RunCases(
      {
          {"a string after a long line", "openfile 'data.txt'\nreadfile A$\nreadfile B$\n", "B$", "7after", cut},
          {"a number after a long line", "openfile 'data.txt'\nreadfile A%\nreadfile B%\n", "B%", "7"},
          {"Ctrl-Z in the skipped part ends the text", "openfile 'crlf.txt'\nreadfile A$\nreadfile B$\n", "B$", "",
           cut},
      },
      longLine + "\r\n7after\n", longLine + "\x1A\r\nnot read\r\n");
}

TEST(TextFileTest, AFileThatCannotBeOpenedIsAFileOpenError) {
  // One name does not exist and the other is a folder made below; both must give the same error.
  for (const char* name : {"missing.txt", "folders.txt"}) {  // a folder is no text file
    SCOPED_TRACE(name);
    ShowRun run;
    run.MakeFolder("folders.txt");
    // The assignment would set A% to 1 if the script went on after the failed openfile, which is
    // what the last check looks for.
    run.Write("show.qap", std::string("openfile '") + name + "'\nA% 1\n");
    run.Run("show");
    // This error goes to standard output, unlike the variable messages in the other tests.
    EXPECT_EQ(run.out.str(), "file open error on line  1 (22) \n");
    EXPECT_EQ(run.rt().vars.IntegerVariables[0], 0);  // the script ended at the error
  }
}

// A string keeps the carriage return of the Enter key, so "hello" is stored as "hello\r". Numbers
// stop at the first character that does not fit: "12 34" gives 12 and "2.5x" gives 2.5. "input E"
// has no type suffix and does not wait for a line, so the assignment after it runs.
TEST(InputTest, TypedLinesFillTheVariables) {
  const struct {
    const char* script;
    const char* typed;
    std::string variable, value;
  } cases[] = {
      {"input A$\n", "hello", "A$", "hello\r"}, {"input b%\n", "12 34", "B%", "12"},
      {"input C!\n", "2.5x", "C!", "2.5"},      {"input D#\n", "0.1", "D#", "0.10000000000000001"},
      {"input E\nA% 1\n", "", "A%", "1"},  // no suffix: nothing is typed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    ShowRun run;
    run.Write("show.qap", c.script);
    // The text is typed at 0.1 and Enter pressed at 1.0, so the line is complete before it is
    // ended.
    run.Type(0.1, c.typed);
    run.Press(1.0, kKeyEnter);
    EXPECT_EQ(run.Run("show", 2.0), 0);
    EXPECT_EQ(ValueOf(run.rt(), c.variable), c.value);
    EXPECT_EQ(run.err.str(), "");
  }
}

}  // namespace
}  // namespace sirvane
