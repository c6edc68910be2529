// The argument readers on lines fed straight into LineBuffer.
#include "language/arguments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "expression/point_readers.h"
#include "graphics/colours.h"
#include "graphics/drawing_state.h"
#include "interpreter/runtime.h"

namespace sirvane {
namespace {

// Checks the argument readers by putting a line in LineBuffer, calling one reader or a chain of
// them, and comparing the result fields and the cursor in rt.args. The readers share
// ArgumentCursor, so a second call goes on where the first one stopped, and a fresh line needs
// Feed first. Result fields outlive a line, which several tests use to show that a reader left its
// target alone. The plain tests at the end run the number conversions on bare strings, with no
// runtime.
class ReaderTest : public ::testing::Test {
 protected:
  // Rewinds only the cursor. Results of the previous line stay in rt.args, so a test that expects
  // "unchanged" has to set the field itself after or before feeding.
  void Feed(const std::string& line) {
    rt.script.LineBuffer = line;
    rt.args.ArgumentCursor = 0;
  }
  // Static because it runs while the fixture's members are still being initialised.
  static MachineOptions Options(std::ostream* err) {
    MachineOptions options;
    options.standardError = err;
    return options;
  }
  // Declared ahead of the machine, which receives its address: members are built in this order and
  // destroyed in reverse, so the stream exists for as long as the machine does.
  std::ostringstream err;  // the evaluator's messages
  Machine machine{Options(&err)};
  Runtime rt{machine};
};

struct PairCase {
  const char* line;
  int16_t a, b;
};

TEST_F(ReaderTest, IntegerPairsAndSeparators) {
  // A token that does not start with a number reads as 0 but is still used up, so "x9 9" gives 0
  // and then 9. The minus in "10 -20" is skipped as a separator, so the second value loses its
  // sign.
  const PairCase cases[] = {
      {"10 = 20", 10, 20},
      {"10,-20", 10, 20},
      {"10 -20", 10, 20},
      {"10=20", 10, 0},  // one token "10=20", then nothing
      {"", 0, 0},
      {"\x90"
       "7,\xff"
       "8",
       7, 8},  // bytes from 128 up are blanks
      {"\t3\t4", 3, 4},
      {"70000,-1", 4464, 1},                        // modulo 65536; "-" is a separator
      {"000000000000000000000000000012 5", 12, 5},  // a long token is read whole
      {"12\r34", 12, 0},                            // a typed line ends at its CR
      {"+7:8", 7, 0},                               // a colon ends the token and is not skipped
      {"x9 9", 0, 9},
  };
  for (const auto& c : cases) {
    Feed(c.line);
    ReadIntegerPair(rt);
    EXPECT_EQ(rt.args.PairA, c.a) << c.line;
    EXPECT_EQ(rt.args.PairB, c.b) << c.line;
  }
  // The same kind of pair, but delivered in RadiusX and RadiusY.
  Feed("3 4");
  ReadRadiusPair(rt);
  EXPECT_EQ(rt.args.RadiusX, 3);
  EXPECT_EQ(rt.args.RadiusY, 4);
}

TEST_F(ReaderTest, ReaderStopsAtEndOfLineAndNeverPassesIt) {
  // The CR stands at index 2, after two blanks. Every reader called from there must leave the
  // cursor at 2, so the 5 behind the CR is never seen.
  Feed("  \r  5");
  SkipSeparators(rt);
  EXPECT_EQ(rt.args.ArgumentCursor, 2);
  ReadInteger(rt);
  EXPECT_EQ(rt.args.IntegerResult, 0);
  ReadText(rt, rt.args.ArgumentWord);
  EXPECT_EQ(rt.args.ArgumentCursor, 2);
  // Five separators and nothing else: the cursor stops at 5, the length of the line.
  Feed(",=- ,");
  SkipSeparators(rt);
  EXPECT_EQ(rt.args.ArgumentCursor, 5);
  // SkipBlanks passes the space but not the comma, so it stops at 1.
  Feed(" ,5");
  SkipBlanks(rt);
  EXPECT_EQ(rt.args.ArgumentCursor, 1);
}

// A failed group leaves its end marked with a zero byte; the readers after it stop there.
TEST_F(ReaderTest, FailedGroupEndsTheLineForTheReadersAfterIt) {
  Feed("(1+),20 30 'x'");
  // Set beforehand so that the last reader can be seen to find nothing: the quoted 'x' further on
  // would replace it.
  rt.args.ArgumentWord = "before";
  ReadFirstPoint(rt);
  ReadRadiusPair(rt);
  EXPECT_EQ(rt.args.RadiusX, 0);
  EXPECT_EQ(rt.args.RadiusY, 0);
  ReadText(rt, rt.args.ArgumentWord);
  EXPECT_EQ(rt.args.ArgumentWord, "before");
  EXPECT_EQ(err.str(), "Operand expected\n\")\" expected\n");
}

// bareFlag is the BareWordFlag that ReadWord should leave: 0 for a quoted word, 1 for a bare one
// and also when no word is found. cursor is the index where reading stops.
struct WordCase {
  const char* line;
  const char* word;
  int16_t bareFlag;
  int32_t cursor;
};

TEST_F(ReaderTest, FirstWordAndWord) {
  // An empty line or a leading blank gives "undo" with the cursor still at 0. A colon, a comma, a
  // CR or a byte from 128 up ends the word, but a quote does not, so "say'x'" is one word of six
  // characters.
  const WordCase first[] = {
      {"", "undo", 1, 0},         {" print", "undo", 1, 0},  // nothing is skipped first
      {"goto:x", "goto", 1, 4},   {"box,1", "box", 1, 3},   {"Print\x80x", "Print", 1, 5},
      {"say'x'", "say'x'", 1, 6}, {"quit\r", "quit", 1, 4},
  };
  for (const auto& c : first) {
    Feed(c.line);
    ReadFirstWord(rt, rt.script.CommandWord);
    EXPECT_EQ(rt.script.CommandWord, c.word) << c.line;
    EXPECT_EQ(rt.args.ArgumentCursor, c.cursor) << c.line;
  }
  // Here blanks before the word are skipped, so "   " gives "undo" with the cursor at 3. After a
  // quoted word the cursor is past the closing quote (8 in the first row); after a bare word it
  // rests on the separator (5, the comma).
  const WordCase words[] = {
      {"  'ab c' rest", "ab c", 0, 8},
      {"'  lead trail  '", "lead trail  ", 0, 16},  // leading spaces dropped, trailing kept
      {"'unclosed", "unclosed", 0, 9},
      {" bare,next", "bare", 1, 5},
      {"   ", "undo", 1, 3},
  };
  for (const auto& c : words) {
    Feed(c.line);
    ReadWord(rt);
    EXPECT_EQ(rt.args.ArgumentWord, c.word) << c.line;
    EXPECT_EQ(rt.args.BareWordFlag, c.bareFlag) << c.line;
    EXPECT_EQ(rt.args.ArgumentCursor, c.cursor) << c.line;
  }
}

struct TextCase {
  const char* line;
  const char* text;
  int32_t cursor;
};

TEST_F(ReaderTest, TextQuotedOrVariable) {
  // The letter picks the index, A being 0, and the suffix picks the array: $ string, % integer, !
  // single, # double. Each value below is thus read by one name, such as F# for
  // DoubleVariables[5].
  rt.vars.StringVariables[0] = "hello";
  rt.vars.IntegerVariables[1] = -7;
  rt.vars.SingleVariables[2] = 3.5f;
  rt.vars.SingleVariables[3] = 0.1f;
  rt.vars.DoubleVariables[4] = 100.0;
  rt.vars.DoubleVariables[5] = 0.001;
  // The extra character after a suffix is passed only if there is one: "B%" stops at its length,
  // 2, while "a$,x" stops at 3. A search that finds nothing still moves the cursor to the end of
  // the line, as in the last row.
  const TextCase cases[] = {
      {" = 'text'", "text", 9},
      {"'A%'", "A%", 4},
      {"B%", "-7", 2},
      {"a$,x", "hello", 3},  // the character after the suffix is passed too
      {"C!", "3.5", 2},
      {"D!", "0.10000000149", 2},
      {"E#", "100.", 2},
      {"F#", "1.e-003", 2},
      {"x A$ 'later'", "hello", 5},  // a variable before a quote wins
      {"1$ 'x'", "x", 6},            // only A to Z name variables
      {"'unclosed", "unclosed", 9},
      {"'  ab '", "ab ", 7},
      {"", "before", 0},  // nothing found: unchanged
      {"no quote here", "before", 13},
  };
  for (const auto& c : cases) {
    Feed(c.line);
    rt.args.ArgumentWord = "before";
    ReadText(rt, rt.args.ArgumentWord);
    EXPECT_EQ(rt.args.ArgumentWord, c.text) << c.line;
    EXPECT_EQ(rt.args.ArgumentCursor, c.cursor) << c.line;
  }
}

TEST_F(ReaderTest, IntegerAfterQuotedText) {
  // ReadInteger skips blanks but not a comma. After the closing quote the cursor is at 4, on the
  // comma, so the result is 0 and the cursor stays; with a space there instead, the 5 is read.
  Feed("'ab',5");
  ReadText(rt, rt.args.ArgumentWord);
  ReadInteger(rt);
  EXPECT_EQ(rt.args.IntegerResult, 0);
  EXPECT_EQ(rt.args.ArgumentCursor, 4);
  Feed("'ab' 5");
  ReadText(rt, rt.args.ArgumentWord);
  ReadInteger(rt);
  EXPECT_EQ(rt.args.IntegerResult, 5);
}

struct RealCase {
  const char* line;
  float value;
};

TEST_F(ReaderTest, Reals) {
  // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so it too must come
  // out as infinity.
  const float inf = std::numeric_limits<float>::infinity();
  const RealCase cases[] = {
      {"1.5", 1.5f},  {" -2.5e1,3", -25.0f}, {"", 0.0f},    {".5", 0.5f},    {"inf", 0.0f}, {"nan", 0.0f},
      {"0x10", 0.0f}, {"1e999", inf},        {"1e39", inf}, {"-1e39", -inf}, {"0.1", 0.1f}, {"3.25abc", 3.25f},
  };
  for (const auto& c : cases) {
    Feed(c.line);
    // A value that no row expects, so the rows with 0 prove that ReadReal stores a result even for
    // an empty line or a word.
    rt.args.SingleResult = 99.0f;
    ReadReal(rt);
    EXPECT_EQ(rt.args.SingleResult, c.value) << c.line;
  }
}

struct PointsCase {
  const char* line;
  int16_t firstX, firstY, secondX, secondY;
};

// The point readers take expressions, with the separators skipped between them.
TEST_F(ReaderTest, PointsAreExpressionsBetweenSeparators) {
  const PointsCase cases[] = {
      {"10,20,30,40", 10, 20, 30, 40},
      {"10 , 20 , 30 , 40", 10, 20, 30, 40},
  };
  for (const auto& c : cases) {
    Feed(c.line);
    ReadTwoPoints(rt);
    EXPECT_EQ(rt.args.FirstX, c.firstX) << c.line;
    EXPECT_EQ(rt.args.FirstY, c.firstY) << c.line;
    EXPECT_EQ(rt.args.SecondX, c.secondX) << c.line;
    EXPECT_EQ(rt.args.SecondY, c.secondY) << c.line;
  }
  // A blank alone does not end an expression argument.
  Feed("10 20 30 40");
  ReadTwoPoints(rt);
  // Fixes only that four numbers parted by blanks do not read as four coordinates; what they give
  // instead is left open.
  EXPECT_FALSE(rt.args.FirstX == 10 && rt.args.FirstY == 20 && rt.args.SecondX == 30 && rt.args.SecondY == 40);
}

TEST_F(ReaderTest, ColourByNameBecomesTheDrawingColour) {
  Feed(" 'RED'");
  ReadColour(rt);
  // The number of the colour is left open: it must not be 0, and the graphics side must hold the
  // same one as the drawing state.
  EXPECT_NE(rt.drawing.CurrentColour, 0);
  EXPECT_EQ(rt.gfx.Colour(), rt.drawing.CurrentColour);
}

TEST(ConvertIntegerTest, AtoiRulesModulo65536) {
  // The result is the low 16 bits taken as signed: 99999 - 65536 = 34463, which is above 32767, so
  // 65536 comes off again and leaves -31073. In the same way -32769 + 65536 = 32767.
  const struct {
    const char* text;
    int16_t value;
  } cases[] = {
      {"123", 123},
      {"-7", -7},
      {"+5", 5},
      {"  42x", 42},
      {"99999", -31073},
      {"65536", 0},
      {"-32769", 32767},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"1e5", 1},
      {"0x1F", 0},
      {"123456789012345678901234567890", 2770},  // no overflow: modulo 65536 throughout
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertInteger(c.text), c.value) << c.text;
}

TEST(ConvertRealTest, AtofRulesWithoutInfNanOrHex) {
  const double inf = std::numeric_limits<double>::infinity();
  // An exponent without digits is ignored, so "1e" is 1, and text after the number is dropped, so
  // "12.5e-1x" is 1.25. A number too large becomes infinity, yet the word "inf" reads as 0.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"1.5", 1.5},    {"-2.5e3", -2500.0}, {".5", 0.5},
      {"5.", 5.0},     {"1e", 1.0},         {"1e+", 1.0},
      {"inf", 0.0},    {"-infinity", 0.0},  {"nan", 0.0},
      {"0x10", 0.0},   {"1e999", inf},      {"-1e999", -inf},
      {"1e-999", 0.0}, {" 3.25abc", 3.25},  {".", 0.0},
      {"-.e5", 0.0},   {"12.5e-1x", 1.25},  {"1e99999999999999999999", inf},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertReal(c.text), c.value) << c.text;
}

TEST(RealTextTest, TwelveSignificantDigits) {
  // Trailing zeros go but the point stays, and an exponent has a sign and at least three digits.
  // Twelve digits before the point still print plainly; 999999999999.5 rounds to a thirteenth, so
  // it changes form.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {3.5, "3.5"},
      {100.0, "100."},
      {0.001, "1.e-003"},
      {static_cast<double>(0.1f), "0.10000000149"},
      {-7.25, "-7.25"},
      {0.0, "0."},
      {123456789012.0, "123456789012."},
      {1234567890123.0, "1.23456789012e+012"},
      {1e-300, "1.e-300"},
      {2.0 / 3.0, "0.666666666667"},
      {1e20, "1.e+020"},
      {999999999999.5, "1.e+012"},  // rounding can move to exponent notation
  };
  for (const auto& c : cases) EXPECT_EQ(RealText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace sirvane
