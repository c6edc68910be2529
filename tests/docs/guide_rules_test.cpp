// The rules docs/writing-shows.md states, each run as a small show through the built sirvane:
// the guide's own words, a script, and what the run must give. Words that leave the guide fail
// their rule here, so the guide and these shows change together.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/cmf_file.h"
#include "support/scratch_folder.h"
#include "support/screenshot.h"
#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

using Rgb = std::array<uint8_t, 3>;

// One pixel that a screenshot must show. The time stays text because the test uses it as it
// stands, both as the key that lets the pixels of one moment share a screenshot and as the time in
// the --screenshot option. "1" and "1.0" would therefore take two screenshots.
struct Pixel {
  std::string time;  // of the screenshot, in show seconds
  // In the coordinates the script draws with: box 10,10,20,30 has its far corner at 10 + 20, 10 +
  // 30, and the rule for it looks at x 30, y 40.
  int x = 0, y = 0;
  Rgb rgb{};
};

// The show time of a transcript line.
struct LineTime {
  size_t line = 0;
  double seconds = 0;
  // Seconds allowed to either side. The default is enough for a delay, which ends on a known tick;
  // rules that wait for a song give the wider kSongTolerance instead.
  double tolerance = 0.01;
};

// One statement of the guide together with the show that proves it. Fields a rule leaves out are
// mostly still checked: status 0, no text drawn, and nothing on standard output or standard error.
// The rules set the fields by name, which C++ accepts only in the order of declaration, so moving
// a field here means moving it in the rules as well.
struct Rule {
  // Also becomes the last part of the test's name, so it must be unique among the rules and keep
  // to letters, digits and underscores, or GoogleTest will not accept it.
  std::string name;
  std::string says;  // the guide's words, without its markup; blanks and line ends count as one blank
  // Written to show.qap, which is why the messages in errHas name that file. Their line numbers
  // count from the first line of this text.
  std::string script;
  std::vector<std::pair<std::string, std::string>> files = {};  // more files of the show folder
  // Show times and keys for --keys, such as "0.2:a,0.4:b". When empty the option is left out, and
  // a show that then waits for a key ends with status 124, as the last rule checks.
  std::string keys = "";
  // The show time at which the run is cut off. A show that loops needs it: the one with the
  // missing label prints at 0 and again after its delay of 0.5, and 0.8 ends the run before a
  // third print.
  std::string until = "10";
  std::vector<std::string> options = {};  // more options
  int status = 0;
  // Compared whole and in order, so one text too many fails as surely as one too few. The command
  // is expected in the letters the script uses: PRINT 'a' gives "PRINT a".
  std::vector<std::string> transcript = {};  // every text drawn, as "COMMAND TEXT"
  // Only the lines named here have their time checked; the others need only the right text.
  std::vector<LineTime> times = {};
  std::string out = "";                  // standard output, whole
  std::vector<std::string> errHas = {};  // parts of standard error; none: it stays empty
  std::vector<Pixel> pixels = {};
  // The content is compared byte for byte, so the lines expected in Time.dat carry their blank and
  // \r\n.
  std::map<std::string, std::string> written = {};  // files the run leaves: name, whole content
  // Names that must be absent after the run. This is how a rule shows that something did not
  // happen, such as run leaving no tap log behind.
  std::vector<std::string> notWritten = {};
};

// GoogleTest finds this by its name and argument type when it prints a parameter. Without it a
// Rule, which has no << of its own, would be shown as a dump of its bytes.
void PrintTo(const Rule& rule, std::ostream* out) { *out << rule.name; }

// The colour an index has under the standard palette, and so right only while no picture has
// brought its own. After loadpcx the rules compare with kBlue and kGreen instead: a 'red' box,
// index 4, then shows as green, because the palette in Picture() makes entry 4 green.
Rgb Colour(int index) { return DefaultColour(index); }
// Picture() stores 252 for this channel, which is 63 × 4, the top of the 6-bit range of a VGA
// palette. The screenshot must show that level as a full 255.
constexpr Rgb kGreen = {0, 255, 0};
constexpr Rgb kBlue = {0, 0, 255};

// A song of one note that ends `ticks` ticks after its start.
std::string Song(uint16_t ticks, uint16_t rate = 96) {
  // A delta time of 0, then note on for channel 0 with key 60 and velocity 100.
  std::vector<uint8_t> stream = {0, 0x90, 60, 100};
  // The time to the next event is a MIDI variable-length number: 7 bits a byte, high bits first,
  // with the top bit set on all but the last byte. 480 becomes 0x83 0x60, since 480 = 3 × 128 +
  // 96, while 96 needs the single byte 0x60. At most two bytes are written, so ticks must stay
  // below 16384.
  if (ticks >= 128) stream.push_back(static_cast<uint8_t>(0x80 | ticks >> 7));
  stream.push_back(static_cast<uint8_t>(ticks & 0x7F));
  // The time just written belongs to this event, so the song lasts ticks ÷ rate seconds: 480 ticks
  // at the default rate of 96 are 5 s, and 600 at a rate of 120 are 5 s too.
  stream.push_back(0xFF);
  return MakeSong({MakeInstrument({})}, stream, rate);
}

// A 256-colour PCX picture of two lines, 1 4 1 4 and 4 4 4 4, whose palette makes entry 1 blue,
// entry 4 green and every other entry black.
std::string Picture() {
  // The PCX header is 128 bytes long, and the picture data must begin right behind it. The fields
  // not set below stay zero.
  std::string file(128, '\0');
  file[0] = 10;
  // Version 5 is the one that may carry a 256-colour palette at the end of the file.
  file[1] = 5;
  // The low byte of the bytes per line: 4 pixels of one byte each.
  file[66] = 4;
  // PCX packs runs of equal bytes, but a byte below 0xC0 stands for itself. These small values can
  // therefore be written as they are, one byte a pixel, first line first.
  file += std::string{1, 4, 1, 4, 4, 4, 4, 4};
  // This byte marks the palette. Readers look for it 769 bytes before the end of the file, so it
  // must come directly before the 768 palette bytes and nothing may follow them.
  file += '\x0c';
  std::string palette(768, '\0');
  // Each entry is red, green, blue. Offset 3 × 1 + 2 = 5 is the blue of entry 1, and 3 × 4 + 1 =
  // 13 in the next line is the green of entry 4.
  palette[3 * 1 + 2] = '\xfc';
  palette[3 * 4 + 1] = '\xfc';
  return file + palette;
}

// Clears the song timer just before the song starts, so that the points a later waittimer counts
// begin with the song. It plays tune.cmf, which a rule using this must list among its files. It
// ends in a newline, so further script lines can be appended directly.
const std::string kSongTime = "cleartimer\nplaymusic 'tune'\n";
// A song starts at the timer tick after its line and is over a tick after its end, so its
// times come this much later than the count alone; and a delay ends on a tick of 18.2 a second.
constexpr double kSongLatency = 0.12, kSongTolerance = 0.06;
// Turns ticks into seconds where a rule expects a delay. A delay counts 18 ticks for each second,
// though a real second has slightly more, so delay 10 is 180 ticks and ends after 180 / 18.2065 =
// 9.89 s. The default tolerance of 0.01 is narrow enough to tell that from 10 s.
constexpr double kTickSeconds = 1 / 18.2065;
// The delay is 36 ticks, about 1.98 s. A rule that ends its script with this must take its
// screenshots before then, as the show is over after its last line.
const std::string kHold = "delay 2\n";  // keeps the screen for a screenshot at 1 s

// Objects at namespace scope are initialised in the order they stand in the file, and kRules reads
// files through these two paths while it is being built. They must therefore stay above it, as
// must kSongTime and kHold. The song of the first rule comes from the build folder, so the
// examples have to be built before this test starts.
const std::filesystem::path kSource = SIRVANE_SOURCE_DIR, kBuild = SIRVANE_BINARY_DIR;

const Rule kRules[] = {
    {.name = "TheSmallShowDrawsItsSecondLineAbout4SecondsIn",
     .says = "The transcript shows each text with the moment it was drawn: the first line at once, the second about 4 "
             "seconds into the song (72 timer points: at this song's clock rate of 96 and the tempo of 96 that is "
             "18.2 points a second), Goodbye when the song has ended",
     .script = ReadWholeFile(kSource / "examples" / "hello" / "hello.qap"),
     .files = {{"tune.cmf", ReadWholeFile(kBuild / "examples" / "hello" / "tune.cmf")}},
     .until = "20",
     .transcript = {"print2 Hello, show!", "print1 The first line, on beat 1", "print1 and the second, on beat 9",
                    "print1 Goodbye"},
     .times = {{1, 0.1, 0.1}, {2, 0.1 + 72 / 18.2, 0.1}}},

    // Lines
    {.name = "CommandsIgnoreTheCaseOfTheirLetters",
     .says = "Commands are found whatever the case of their letters (BOX, Box, box).",
     .script = "PRINT 'a'\nPrint 'b'\n",
     .transcript = {"PRINT a", "Print b"}},
    {.name = "BlanksBeforeTheCommandAndEmptyLinesAreNothing",
     .says = "Blanks before the command are dropped; an empty line does nothing.",
     .script = "    print 'a'\n\n   \nprint 'b'\n",
     .transcript = {"print a", "print b"}},
    {.name = "AFirstWordThatIsNoCommandStopsTheScript",
     .says = "A line whose first word is not a command stops the script with syntax error on line N ( M ).",
     .script = "print 'a'\nnote this\nprint 'b'\n",
     .status = 5,
     .transcript = {"print a"},
     .out = "syntax error on line 2 ( 4 )\n ",
     .errHas = {"sirvane: show.qap:2: syntax error: note this"}},
    {.name = "PrintsReadsNothing",
     .says = "The command prints reads nothing and does nothing",
     .script = "prints a note, with 'quotes' and 1,2,3\nprint 'b'\n",
     .transcript = {"print b"}},
    {.name = "BlanksAfterTheOpeningQuoteAreDropped",
     .says = "Blanks right after the opening quote are dropped, blanks before the closing one are kept.",
     .script = "print '  a  '\n",
     .transcript = {"print a  "}},
    {.name = "AVariableStandsInForAText",
     .says = "A text argument may instead be a variable (below): A$, N%.",
     .script = "A$ = 'words'\nN% 12 * 2\nprint A$\nprint1 0,0 N% 'white' 'black' 0,14\n",
     .transcript = {"print words", "print1 24"}},
    {.name = "AMinusAfterACommaIsASeparator",
     .says = "Between plain numbers, blanks, commas, = and - are all skipped, so a - after a comma is never a sign "
             "(box 'red' 10,10,20,-5,1 is 5 high)",
     .script = "box 'red' 10,10,20,-5,1\n" + kHold,
     .pixels = {{"1", 20, 15, Colour(4)}, {"1", 20, 16, Colour(0)}, {"1", 20, 9, Colour(0)}}},
    {.name = "APlainNumberEndsAtABlankOrAComma",
     .says = "a plain number ends only at a blank or a comma (30=40 is read as 30)",
     .script = "box 'red' 10,10,30=40 20,1\n" + kHold,
     .pixels = {{"1", 40, 30, Colour(4)}, {"1", 41, 30, Colour(0)}, {"1", 40, 31, Colour(0)}}},
    {.name = "PointsLineAndSomeSetKeysAreExpressions",
     .says = "except the coordinates of points (and the values of line, of the set keys tempo, songtempo, tune, "
             "volume, and of an integer variable's assignment), which are expressions",
     .script = "X% 20\nset color 'red'\nline X% / 2,10,(X% + 30) * 1,10\nset tempo 2 * 96\n" + kSongTime +
               "waittimer 18\nprint 'b'\n",
     .files = {{"tune.cmf", Song(480)}},
     .transcript = {"print b"},
     .times = {{0, kSongLatency + 18 / 9.1, kSongTolerance}},
     .pixels = {{"0.5", 10, 10, Colour(4)},
                {"0.5", 50, 10, Colour(4)},
                {"0.5", 9, 10, Colour(0)},
                {"0.5", 51, 10, Colour(0)}}},
    {.name = "AnExpressionRunsOnOverBlanks",
     .says = "box 'red' 10,20 30 40 1 reads the point as 10, 20 and swallows the 3 of the width.",
     .script = "box 'red' 10,20 30 40 1\n" + kHold,
     .pixels = {{"1", 10, 40, Colour(4)}, {"1", 11, 40, Colour(0)}, {"1", 10, 60, Colour(4)}}},
    {.name = "AColourNameNotKnownOrANumberIsBlack",
     .says = "A name Sirvane does not know, or a number, is black.",
     .script = "box 'white' 0,0,100,100,1\nbox 'purple' 10,10,20,20,1\nbox '4' 50,10,20,20,1\n" + kHold,
     .errHas = {"'purple' is not a colour", "'4' is not a colour"},
     .pixels = {{"1", 20, 20, Colour(0)}, {"1", 60, 20, Colour(0)}, {"1", 90, 90, Colour(7)}}},
    {.name = "AMixtureFillsABoxInTwoColours",
     .says = "the mixtures 'orange', 'green0', 'green1', 'green2', 'magenta1', 'magenta2', 'magenta3', which only "
             "filled boxes show as two colours",
     .script = "box 'orange' 10,10,20,20,1\ncircle 'orange' 100,100,10,1\n" + kHold,
     .pixels = {{"1", 16, 16, Colour(4)},
                {"1", 17, 16, Colour(14)},
                {"1", 100, 100, Colour(100)},
                {"1", 101, 100, Colour(100)}}},
    {.name = "TheShortColourNames",
     .says = "the short forms 'bk', 'b', 'g', 'r', 'm', 'w', 'y'",
     .script = "box 'b' 0,0,9,9,1\nbox 'g' 10,0,9,9,1\nbox 'r' 20,0,9,9,1\nbox 'm' 30,0,9,9,1\nbox 'w' 40,0,9,9,1\n"
               "box 'y' 50,0,9,9,1\nbox 'w' 60,0,9,9,1\nbox 'bk' 62,2,5,5,1\n" +
               kHold,
     .pixels = {{"1", 5, 5, Colour(1)},
                {"1", 15, 5, Colour(2)},
                {"1", 25, 5, Colour(4)},
                {"1", 35, 5, Colour(5)},
                {"1", 45, 5, Colour(7)},
                {"1", 55, 5, Colour(14)},
                {"1", 64, 4, Colour(0)}}},
    {.name = "LabelsIgnoreCase",
     .says = "A label is a line frame 'name'; goto 'name' continues after it. Label names are compared without "
             "regard to case.",
     .script = "goto 'End Of It'\nprint 'skipped'\nframe 'END OF IT'\nprint 'after'\n",
     .transcript = {"print after"}},
    {.name = "AJumpToAMissingLabelGoesToTheStart",
     .says = "A jump to a missing label says so on standard error and goes to the start of the script.",
     .script = "print 'top'\ndelay 0.5\ngoto 'nowhere'\nend\n",
     .until = "0.8",
     .transcript = {"print top", "print top"},
     .errHas = {"sirvane: show.qap:3: no label 'nowhere'"}},

    // The commands, by family
    {.name = "ClsClearsTheScreen",
     .says = "clears the screen to colour 0",
     .script = "box 'red' 0,0,319,199,1\ncls\n" + kHold,
     .pixels = {{"1", 100, 100, Colour(0)}}},
    {.name = "SetColorColoursLinesAndPrintedText",
     .says = "set color 'name' | colour of lines, print text and big letters",
     .script = "set color 'green'\nline 10,10,50,10\nprint 'H'\n" + kHold,
     .transcript = {"print H"},
     .pixels = {{"1", 30, 10, Colour(2)}, {"1", 1, 0, Colour(2)}}},
    {.name = "SetBackgroundShowsInEntryZeroUntilTheScreenIsSetUp",
     .says = "set background 'name' | palette entry 0 shows that colour (until the next picture or screen set-up)",
     .script = "set background 'blue'\ndelay 1\nrun 'other'\n",
     .files = {{"other.qap", "delay 2\n"}},
     .pixels = {{"0.5", 100, 100, Colour(1)}, {"1.5", 100, 100, Colour(0)}}},
    {.name = "LocatePlacesTheTextCursorInCellsFromOne",
     .says = "locate ROW COL | text cursor for print and typed lines, in 8 × 8 cells from 1",
     .script = "set color 'white'\nlocate 3 5\nprint 'H'\n" + kHold,
     .transcript = {"print H"},
     .pixels =
         {{"1", 33, 16, Colour(7)}, {"1", 37, 22, Colour(7)}, {"1", 32, 16, Colour(0)}, {"1", 33, 15, Colour(0)}}},
    {.name = "ABoxReachesXPlusWAndYPlusH",
     .says = "box 'colour' point, W,H, fill | rectangle from (x, y) to (x + W, y + H)",
     .script = "box 'red' 10,10,20,30,0\n" + kHold,
     .pixels =
         {{"1", 30, 40, Colour(4)}, {"1", 31, 40, Colour(0)}, {"1", 30, 41, Colour(0)}, {"1", 20, 20, Colour(0)}}},
    {.name = "ACircleOfRadiusR",
     .says = "circle 'colour' point, R, fill | circle of radius R",
     .script = "circle 'red' 100,100,20,0\n" + kHold,
     .pixels = {{"1", 120, 100, Colour(4)},
                {"1", 121, 100, Colour(0)},
                {"1", 100, 80, Colour(4)},
                {"1", 100, 100, Colour(0)}}},
    {.name = "AnArcRunsCounterClockwiseFromTheFirstPointToTheThird",
     .says = "circle arc through three points, drawn counter-clockwise from the first to the third",
     .script = "arc 'red' 100,50,50,100,100,150\n" + kHold,
     .pixels = {{"1", 49, 100, Colour(4)}, {"1", 151, 100, Colour(0)}}},
    {.name = "OnlyMode9LoadsAPicture",
     .says = "loadpcx 'file.pcx' point, W,H, 9 | a 256-colour PCX picture with its top-left corner at the point, W "
             "pixels of each line and H lines; it loads the picture's palette first (the last number must be 9)",
     .script = "loadpcx 'pic.pcx' 50,60,3,1,9\nloadpcx 'pic.pcx' 50,70,3,1,4\n" + kHold,
     .files = {{"pic.pcx", Picture()}},
     .pixels = {{"1", 50, 60, kBlue},
                {"1", 51, 60, kGreen},
                {"1", 52, 60, kBlue},
                {"1", 53, 60, Colour(0)},
                {"1", 50, 61, Colour(0)},
                {"1", 51, 70, Colour(0)}}},
    {.name = "SetScaleKeepsEverySxthPixel",
     .says = "set scale SX SY | loadpcx keeps every SX-th pixel and SY-th line (1 1 is full size)",
     .script = "set scale 2 1\nloadpcx 'pic.pcx' 50,60,4,1,9\n" + kHold,
     .files = {{"pic.pcx", Picture()}},
     .pixels = {{"1", 50, 60, kGreen}, {"1", 51, 60, kGreen}, {"1", 52, 60, Colour(0)}}},
    {.name = "OnlyColoursUpTo15ShowInThePrintFamily",
     .says = "Only the colours 0 to 15 show in the print family: a number above 15 is taken modulo 16 and, as the "
             "foreground, also shifts the background: 'orange' (100) on 'black' prints red letters on brown.",
     .script = "print1 0,0 'H' 'orange' 'black' 0,14\nprint1 20,0 'H' 'white' 'orange' 0,14\n" + kHold,
     .transcript = {"print1 H", "print1 H"},
     .pixels = {{"1", 0, 2, Colour(4)}, {"1", 2, 2, Colour(6)}, {"1", 20, 2, Colour(7)}, {"1", 22, 2, Colour(4)}}},
    {.name = "TextPastTheRightEdgeIsCutOffThenGoesOnLower",
     .says = "A line of text does not stop at the screen's right edge: what lies beyond x = 319 is cut off, and once "
             "a letter would start past x = 607 the text goes on at x = 0, 28 pixels lower, whatever the scale.",
     .script = "print1 296,0 '" + std::string(40, 'H') + "' 'white' 'black' 0,14\n" + kHold,
     .transcript = {"print1 " + std::string(40, 'H')},
     .pixels = {{"1", 318, 2, Colour(7)}, {"1", 0, 30, Colour(7)}, {"1", 8, 30, Colour(0)}}},

    // Time
    {.name = "DelayCountsEighteenTicksASecond",
     .says = "delay SECONDS | waits (decimals allowed; counted at 18 ticks a second)",
     .script = "print 'a'\ndelay 10\nprint 'b'\n",
     .until = "12",
     .transcript = {"print a", "print b"},
     .times = {{1, 180 * kTickSeconds}}},
    {.name = "WaittimerPointsAtClockRate120",
     .says = "18.2 points a second only at clock rate 96 with tempo 96, 22.75 at clock rate 120",
     .script = kSongTime + "waittimer 100\nprint 'b'\n",
     .files = {{"tune.cmf", Song(600, 120)}},
     .transcript = {"print b"},
     .times = {{0, kSongLatency + 100 / 22.75, kSongTolerance}}},
    {.name = "WaittimerPointsUnderSetTempo",
     .says = "waittimer N | waits until the song has played N points: 18.2 × clock rate ÷ tempo points a second",
     .script = "set tempo 192\n" + kSongTime + "waittimer 18\nprint 'b'\n",
     .files = {{"tune.cmf", Song(480)}},
     .transcript = {"print b"},
     .times = {{0, kSongLatency + 18 / 9.1, kSongTolerance}}},
    {.name = "WaittimerCountsInTheRateOfSetSongtempo",
     .says = "waittimer N waits until the timer passes N × tempo ÷ clock rate, where the clock rate is the song's own "
             "(its ticks a second, or set songtempo)",
     .script = "set songtempo 48\n" + kSongTime + "waittimer 18\nprint 'b'\n",
     .files = {{"tune.cmf", Song(480)}},
     .transcript = {"print b"},
     .times = {{0, kSongLatency + 18 / 9.1, kSongTolerance}}},
    {.name = "CleartimerStartsTheSongTimerAgain",
     .says = "cleartimer | the song timer starts again at 0",
     .script = kSongTime + "delay 1\ncleartimer\nwaittimer 18\nprint 'b'\n",
     .files = {{"tune.cmf", Song(480)}},
     .transcript = {"print b"},
     .times = {{0, 18 * kTickSeconds + 18 / 18.2, kSongTolerance}}},
    {.name = "WaittimerBeforeAnySongDoesNotWait",
     .says = "waittimer before any song has been loaded does not wait, and says so on standard error.",
     .script = "waittimer 100\nprint 'b'\n",
     .transcript = {"print b"},
     .times = {{0, 0.047}},
     .errHas = {"sirvane: show.qap:1: waittimer: no song"}},
    {.name = "ATapIsTheTimerInWaittimerPoints",
     .says = "When Sirvane ends, Time.dat in the show's folder holds one line a tap",
     .script =
         "onkey 'esc' 'done'\ncheckTimer\n" + kSongTime + "frame 'tap'\ndelay 0.01\ngoto 'tap'\nframe 'done'\nend\n",
     .files = {{"tune.cmf", Song(480)}},
     .keys = "1:space,2:space,3:esc",
     .written = {{"Time.dat", "time 0    17 \r\ntime 1    35 \r\n"}}},
    {.name = "ATapDuringALongLineIsRecordedAtItsEnd",
     .says = "A tap is recorded when the line that runs at that moment ends.",
     .script = "checktimer\n" + kSongTime + "delay 2\nend\n",
     .files = {{"tune.cmf", Song(480)}},
     .keys = "1:space",
     .written = {{"Time.dat", "time 0    34 \r\n"}}},
    {.name = "TapsAreInTheUnitsOfTheSameTempo",
     .says = "The numbers are the timer at the taps, in the units waittimer takes under the same tempo.",
     .script = "set tempo 192\n" + kSongTime + "delay 2\nend\n",
     .files = {{"tune.cmf", Song(480)}},
     .keys = "1:space",
     .written = {{"Time.dat", "time 0    17 \r\n"}}},
    {.name = "SetTempoArmsTheTapLog",
     .says = "Since set tempo arms the log too, a show that sets it and then ends with end writes its own (often "
             "empty) Time.dat",
     .script = "set tempo 96\nend\n",
     .written = {{"Time.dat", ""}}},
    {.name = "TheLastLineWritesAnArmedLog",
     .says = "Time.dat is written when Sirvane ends (end, quits, the last line, closing the window) with the log "
             "armed.",
     .script = "checktimer\n",
     .written = {{"Time.dat", ""}}},

    // Music
    {.name = "WaitMusicEndWaitsForTheSong",
     .says = "wait_music_end | waits until the song has ended",
     .script = kSongTime + "wait_music_end\nprint 'b'\n",
     .files = {{"tune.cmf", Song(192)}},
     .transcript = {"print b"},
     .times = {{0, kSongLatency + 2, kSongTolerance}}},
    {.name = "LoadmusicNamesStartmusicStarts",
     .says = "loadmusic 'name', startmusic | names a song, then starts it",
     .script = "loadmusic 'tune'\ndelay 1\nstartmusic\nwait_music_end\nprint 'b'\n",
     .files = {{"tune.cmf", Song(96)}},
     .transcript = {"print b"},
     .times = {{0, 18 * kTickSeconds + kSongLatency + 1, kSongTolerance}}},
    {.name = "StopmusicPausesResumemusicGoesOn",
     .says = "stopmusic, resumemusic | pause and go on",
     .script = kSongTime + "stopmusic\ndelay 1\nresumemusic\nwait_music_end\nprint 'b'\n",
     .files = {{"tune.cmf", Song(96)}},
     .transcript = {"print b"},
     .times = {{0, 18 * kTickSeconds + kSongLatency + 1, kSongTolerance}}},
    {.name = "WaitKeyMusicEndsAtAKey",
     .says = "wait_key_music | waits until the song ends or a key is pressed",
     .script = kSongTime + "wait_key_music\nprint 'b'\nwait_key_music\nprint 'c'\n",
     .files = {{"tune.cmf", Song(192)}},
     .keys = "0.5:x",
     .transcript = {"print b", "print c"},
     .times = {{0, 0.5, 0.03}, {1, kSongLatency + 2, kSongTolerance}}},
    {.name = "AFileThatIsNoSongEndsAtOnce",
     .says = "a song file the player ends at once (not a CMF song)",
     .script = kSongTime + "wait_music_end\nprint 'b'\n",
     .files = {{"tune.cmf", "not a song\n"}},
     .transcript = {"print b"},
     .times = {{0, 0.2, 0.1}},
     .errHas = {"song file tune.cmf: not a CMF song"}},
    {.name = "SongtempoTakesTheLowByte",
     .says = "set songtempo N | songs started later run at N ticks a second (0: the song's own rate); only the low "
             "byte of N replaces the low byte of the song's rate",
     .script = "set songtempo 304\n" + kSongTime + "wait_music_end\nprint 'b'\nset songtempo 0\n" + kSongTime +
               "wait_music_end\nprint 'c'\n",
     .files = {{"tune.cmf", Song(96)}},
     .transcript = {"print b", "print c"},
     .times = {{0, kSongLatency + 2, kSongTolerance}, {1, 2 * kSongLatency + 3, kSongTolerance}}},

    // Variables
    {.name = "AssignmentsOfEachKind",
     .says = "N% 160 or N% C% - 110 | an integer: the name, a blank, the expression (an = here is an error)",
     .script = "C% 160\nn% C% - 110\nprint N%\nN% = 5\nprint N%\nX! 2.5\nprint x!\na$ = 'text'\nprint A$\n",
     .transcript = {"print 50", "print 50", "print 2.5", "print text"},
     .errHas = {"Unexpected operator\nsirvane: show.qap:4: N% = 5"}},

    {.name = "TextsAreCutToTheirStorage",
     .says = "texts longer than their storage (79 characters for a string variable, 254 for a printed text)",
     .script = "A$ = '" + std::string(100, 'x') + "'\nprint A$\nprint1 0,0 '" + std::string(300, 'y') +
               "' 'white' 'black' 0,14\n",
     .transcript = {"print " + std::string(79, 'x'), "print1 " + std::string(254, 'y')},
     .errHas = {"show.qap:1: A$ holds 79 characters", "show.qap:3: a printed text has 300 characters"}},
    {.name = "AnOpenQuoteRunsToTheEndOfTheLine",
     .says = "a quoted text with no closing quote (it runs to the end of the line)",
     .script = "print 'no end\nprint 'b'\n",
     .transcript = {"print no end", "print b"}},
    {.name = "AnEqualsAfterARealMakesItZero",
     .says = "a word after a! that is no number (a! = 5 makes the variable 0)",
     .script = "a! 2.5\na! = 5\nprint A!\n",
     .transcript = {"print 0."}},

    // Chaining
    {.name = "RunKeepsVariablesAndClearsBindingsAndTheTapLog",
     .says = "run 'other' | starts other.qap afresh (bindings and tap log cleared; variables kept)",
     .script = "A$ = 'kept'\nonkey 'x' 'bound'\ncheckTimer\nrun 'other'\n",
     .files = {{"other.qap", "print A$\ndelay 1\nprint 'unbound'\nend\nframe 'bound'\nprint 'bound'\n"}},
     .keys = "0.5:x",
     .transcript = {"print kept", "print unbound"},
     .notWritten = {"Time.dat"}},
    {.name = "MenuSysIsNamedAsItIs",
     .says = "run and the entries of selectf name a script without its .qap (menu.sys is named as it is)",
     .script = "run 'Menu.Sys'\n",
     .files = {{"menu.sys", "print 'menu'\n"}},
     .transcript = {"print menu"}},
    {.name = "EndEndsTheShow",
     .says = "end | the show ends here",
     .script = "print 'a'\nend\nprint 'b'\n",
     .transcript = {"print a"}},

    // Where files are found
    {.name = "NamesIgnoreCaseAndReadBackslashAsSlash",
     .says = "Names are matched without regard to the case of letters, and \\ is read as /",
     .script = "openfile 'SUB\\LINES.TXT'\nreadfile A$\nprint A$\n",
     .files = {{"sub/lines.txt", "first line\n"}},
     .transcript = {"print first line"}},
    {.name = "PicturesAreNamedInFull",
     .says = "A song named in playmusic gets .cmf added; pictures, fonts and text files are named in full.",
     .script = "loadpcx 'pic' 0,0,4,2,9\n" + kSongTime + "wait_music_end\nprint 'b'\n",
     .files = {{"pic.pcx", Picture()}, {"tune.cmf", Song(96)}},
     .transcript = {"print b"},
     .times = {{0, kSongLatency + 1, kSongTolerance}},
     .errHas = {"sirvane: show.qap:1: cannot open picture file pic: no such file"}},
    {.name = "FilesOutsideTheShowFolderAreMissing",
     .says = ".. that leads out, an absolute path, or a link pointing outside counts as a missing file (with a "
             "warning)",
     .script = "loadpcx '../pic.pcx' 0,0,4,2,9\nloadpcx '/pic.pcx' 0,0,4,2,9\nprint 'on'\n",
     .transcript = {"print on"},
     .errHas = {"show.qap:1: cannot open picture file ../pic.pcx: \"..\" leads outside the show folder",
                "show.qap:2: cannot open picture file /pic.pcx: an absolute path, outside the show folder"}},
    {.name = "AMissingPictureIsNamedAndTheShowGoesOn",
     .says = "A file Sirvane cannot use is named on standard error with its place and the reason (sirvane: "
             "show.qap:7: cannot open picture file title.pcx: no such file), and the show goes on without it",
     .script = "loadpcx 'title.pcx' 0,0,1,1,9\nprint 'on'\n",
     .transcript = {"print on"},
     .errHas = {"sirvane: show.qap:1: cannot open picture file title.pcx: no such file\n"}},
    {.name = "AMissingTextFileStopsTheShow",
     .says = "a text file that openfile cannot open, a script that run cannot open and a voice that playvoice "
             "cannot open stop the show instead (status 5, 4 and 4)",
     .script = "openfile 'gone.txt'\nprint 'on'\n",
     .status = 5,
     .out = "file open error on line  1 (19) \n",
     .errHas = {"cannot open text file gone.txt: no such file"}},
    {.name = "AMissingScriptStopsTheShow",
     .says = "a script that run cannot open",
     .script = "run 'gone'\nprint 'on'\n",
     .status = 4,
     .errHas = {"cannot open script \"gone.qap\": no such file"}},
    {.name = "AMissingVoiceStopsTheShow",
     .says = "a voice that playvoice cannot open stop the show instead",
     .script = "playvoice 'gone.voc' 1,1\nprint 'on'\n",
     .status = 4,
     .errHas = {"cannot open voice file gone.voc: no such file"}},

    // Keys during a show
    {.name = "AKeyPressedBeforeInputNeverReachesIt",
     .says = "a key pressed earlier is taken by the show's own key handling (the timer tick takes every waiting "
             "key) and never reaches them",
     .script = "delay 1\ninput A$\nprint A$\n",
     .keys = "0.2:a,1.5:enter",
     .transcript = {"(keyboard) ", "print \\r"}},
    {.name = "OnlyTheLastKeyOfALongLineCounts",
     .says = "during a long line such as a waittimer of several seconds, only the last key pressed counts, and a "
             "bound key jumps when that wait is over",
     .script = "onkey 'a' 'first'\nonkey 'b' 'second'\ndelay 1\nprint 'none'\nend\nframe 'first'\nprint "
               "'a'\nend\nframe 'second'\nprint 'b'\n",
     .keys = "0.2:a,0.4:b",
     .transcript = {"print b"},
     .times = {{0, 18 * kTickSeconds}}},

    // Pictures and colours
    {.name = "APicturesPaletteStaysUntilTheScreenIsSetUp",
     .says = "A PCX picture brings its own 256-colour palette, which stays until the next picture or screen set-up "
             "(every run, quit and menu choice sets the screen up again with the standard colours).",
     .script = "loadpcx 'pic.pcx' 0,0,4,2,9\nbox 'red' 100,100,10,10,1\ndelay 1\nrun 'other'\n",
     .files = {{"pic.pcx", Picture()}, {"other.qap", "box 'red' 100,100,10,10,1\ndelay 2\n"}},
     .pixels = {{"0.5", 105, 105, kGreen}, {"0.5", 2, 1, kGreen}, {"1.5", 105, 105, Colour(4)}}},

    // Checking and debugging a show
    {.name = "AStopReportCountsFetchedLinesAndNamesTheFileLine",
     .says = "the count of lines fetched, which a goto does not change, and the place in the line). Sirvane adds, "
             "on standard error, the file, the line's real number in the file and the line itself, and ends with "
             "status 5",
     .script = "goto 'on'\nprint 'skipped'\nframe 'on'\nprnt 'hello'\n",
     .status = 5,
     .out = "syntax error on line 2 ( 4 )\n ",
     .errHas = {"sirvane: show.qap:4: syntax error: prnt 'hello'\n"}},
    {.name = "TheTraceHasOneLineForEveryLineRun",
     .says = "--trace FILE (- for standard error) writes one line for every script line run: the show time with six "
             "decimals, the script, the line number and the line.",
     .script = "goto 'on'\nprint 'skipped'\nframe 'on'\nprint 'a'\n",
     .options = {"--trace", "-"},
     .transcript = {"print a"},
     .errHas = {"\tshow.qap\t1\tgoto 'on'\n", "\tshow.qap\t4\tprint 'a'\n"}},
    {.name = "AWaitForAKeyWithNoneLeftEndsTheRun",
     .says = "the run ends at once through the normal shutdown with sirvane: the show waits for a key at "
             "menu.sys:19 and none is left to press (use --keys) and status 124.",
     .script = "print 'a'\nselect 'label'\nframe 'label'\nselect 'YESNO' 'a' 'b'\n",
     .status = 124,
     .transcript = {"print a", "select YES", "select NO"},
     .errHas = {"sirvane: the show waits for a key at show.qap:4 and none is left to press (use --keys)\n"}},
};

// The text without markdown's code and emphasis marks, every run of blanks one blank.
std::string Plain(const std::string& text) {
  // Both the guide and the words of a rule go through here before they are compared. A line may
  // therefore be wrapped differently in the guide without failing a rule, and an asterisk meant as
  // itself vanishes on both sides and still matches.
  std::string out;
  for (const char c : text) {
    // Marks are dropped before blanks are looked at, so a mark standing between two blanks does
    // not keep them apart: "a ` b" becomes "a b", not "a" and "b" with two blanks between.
    if (c == '`' || c == '*') continue;
    const bool blank = c == ' ' || c == '\n' || c == '\t';
    // Leading blanks go altogether, later ones shrink to the first of their run. A blank at the
    // very end is kept, so the words of a rule should not end in one unless the guide has a blank
    // there too.
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  return out;
}

// The transcript's lines, "COMMAND TEXT", and their show times.
std::vector<std::pair<std::string, double>> TranscriptLines(const std::string& transcript) {
  // An empty transcript gives no lines at all, which is what a rule without texts expects. An
  // empty line inside the transcript is kept as an empty text, so it shows up as a difference.
  std::vector<std::pair<std::string, double>> lines;
  size_t start = 0;
  while (start < transcript.size()) {
    size_t end = transcript.find('\n', start);
    // A last line without a newline counts as a line too and runs to the end of the text.
    if (end == std::string::npos) end = transcript.size();
    const std::string line = transcript.substr(start, end - start);
    const size_t first = line.find('\t');
    // A line without a tab leaves first at npos. Adding 1 wraps that to 0, so this search starts
    // at the front, finds no tab either, and the line takes the branch below.
    const size_t second = line.find('\t', first + 1);
    // A line without two tabs is kept whole at time 0. It then appears in the comparison of texts,
    // where the failure shows it, and is not handed to stod, which throws on text that is no
    // number.
    if (second == std::string::npos) {
      lines.push_back({line, 0});
    } else {
      // The line "0.988700", tab, "print", tab, "b" becomes "print b" at 0.9887 s. Only the first
      // two tabs divide it; a tab in the drawn text itself stays where it is.
      lines.push_back({line.substr(first + 1, second - first - 1) + " " + line.substr(second + 1),
                       std::stod(line.substr(0, first))});
    }
    // Steps over the newline. After a last line that has none, start is one past the end, which
    // ends the loop as well.
    start = end + 1;
  }
  return lines;
}

// Has no state of its own; it ties the test body below to the Rule parameter and gives the suite
// its name.
class GuideRule : public ::testing::TestWithParam<Rule> {};

// Lays the show out in a scratch folder, runs sirvane once with every screenshot asked for in that
// run, and then compares what it left behind. The checks are EXPECTs, so a single run reports all
// that differs. The two ASSERTs stand where the following code would otherwise read beyond the
// lines or the picture it was given.
TEST_P(GuideRule, HoldsAsTheGuideSays) {
  const Rule& rule = GetParam();
  // Static, so the guide is read and stripped of its markup once in a process, not again for each
  // rule.
  static const std::string guide =
      Plain(ReadWholeFile(std::filesystem::path(SIRVANE_SOURCE_DIR) / "docs" / "writing-shows.md"));
  // Not an ASSERT: when the guide's wording has changed, the run below still tells whether the
  // behaviour has changed too.
  EXPECT_NE(guide.find(Plain(rule.says)), std::string::npos) << "docs/writing-shows.md no longer says: " << rule.says;

  ScratchFolder folder;
  // The name belongs with the "show" passed as the last argument below, to which sirvane adds the
  // .qap.
  folder.Write("show.qap", rule.script);
  for (const auto& [name, bytes] : rule.files) {
    // The folder has to exist before a file such as sub/lines.txt can be written in it. A plain
    // name has no parent path and goes straight into the show folder.
    if (std::filesystem::path(name).has_parent_path()) folder.MakeFolder(std::filesystem::path(name).parent_path());
    folder.Write(name, bytes);
  }
  // The file names are relative, and the run is given the scratch folder, from which the
  // transcript and the screenshots are read back afterwards. The transcript is asked for in every
  // run, because a rule that lists no texts also claims that none are drawn.
  std::vector<std::string> args = {"--headless", "--until", rule.until, "--transcript", "transcript.txt"};
  args.insert(args.end(), rule.options.begin(), rule.options.end());
  if (!rule.keys.empty()) args.insert(args.end(), {"--keys", rule.keys});
  std::map<std::string, std::string> shots;  // time -> file
  for (const Pixel& p : rule.pixels) {
    // Emplace reports true only for a time not seen before, so several pixels at "1" ask for one
    // screenshot. The name is made before the entry goes in, so numbering starts at 0: pixels at
    // "0.5" and "1.5" give 0.5:shot0.png and 1.5:shot1.png.
    if (shots.emplace(p.time, "shot" + std::to_string(shots.size()) + ".png").second) {
      args.insert(args.end(), {"--screenshot", p.time + ":" + shots[p.time]});
    }
  }
  args.push_back("show");
  const RunResult run = RunSirvane(args, folder.Path());

  // The run's standard error is printed along with a wrong status, as it usually says why the show
  // stopped.
  EXPECT_EQ(run.status, rule.status) << run.err;
  EXPECT_EQ(run.out, rule.out);
  // A rule that expects no messages fails on any, so a new warning in sirvane shows up here. Once
  // a rule lists parts, other text beside them is allowed.
  if (rule.errHas.empty()) {
    EXPECT_EQ(run.err, "");
  }
  // Each part is searched for from the start, so neither the order of the parts nor what stands
  // between them is checked.
  for (const std::string& part : rule.errHas) EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
  const auto lines = TranscriptLines(folder.Read("transcript.txt"));
  std::vector<std::string> texts;
  for (const auto& [text, seconds] : lines) texts.push_back(text);
  // The times are left out here and compared separately with a tolerance, since only the texts can
  // be expected to match exactly.
  EXPECT_EQ(texts, rule.transcript);
  for (const LineTime& t : rule.times) {
    // A difference in the texts above does not end the test, so there may be fewer lines than the
    // rule counts on; without this check the index would run past the end.
    ASSERT_LT(t.line, lines.size());
    EXPECT_NEAR(lines[t.line].second, t.seconds, t.tolerance) << lines[t.line].first;
  }
  for (const Pixel& p : rule.pixels) {
    // The loop that built the arguments went over the same pixels, so the time is sure to be in
    // the map. The file is read again for each pixel, which keeps the loop simple for the few a
    // rule has.
    const Screenshot shot = ReadScreenshot(folder / shots[p.time]);
    // A picture of width 0 fails here even for x = 0. Only x is checked, so a rule must keep its y
    // within the picture itself.
    ASSERT_GT(shot.width, p.x) << "no screenshot at " << p.time;
    const Rgb seen = shot.At(p.x, p.y);
    // The channels are uint8_t, which a stream would print as characters; int{} makes them
    // numbers.
    EXPECT_EQ(seen, p.rgb) << "(" << p.x << ", " << p.y << ") at " << p.time << " is " << int{seen[0]} << " "
                           << int{seen[1]} << " " << int{seen[2]};
  }
  for (const auto& [name, content] : rule.written) {
    // The expected content may be empty, as for the Time.dat that set tempo leaves, so whether the
    // file exists is a check of its own.
    EXPECT_TRUE(folder.Exists(name)) << name;
    EXPECT_EQ(folder.Read(name), content) << name;
  }
  for (const std::string& name : rule.notWritten) EXPECT_FALSE(folder.Exists(name)) << name;
}

// Names each test after its rule in place of a number, as in
// Guide/GuideRule.HoldsAsTheGuideSays/EndEndsTheShow, so one rule can be picked with
// --gtest_filter and keeps its name when others are added before it.
INSTANTIATE_TEST_SUITE_P(Guide, GuideRule, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace sirvane::testing
