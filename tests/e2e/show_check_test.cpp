// sirvane --check on shows of several files (the one-script cases are in tests/shows/check_*):
// files and pictures, the scripts a show reaches, time points against a song, the shows of the
// guide and the demo checking clean, and the check running nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "checker/show_checker.h"
#include "support/cmf_file.h"
#include "support/scratch_folder.h"
#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

// A 256-colour version-5 PCX as the loader takes it: the header, no pixels, the palette mark.
std::string AcceptedPcx() {
  // The size is the 128-byte header, one mark byte and 256 colours of 3 bytes, 897 bytes in all.
  // The palette block is the last 769 bytes of a PCX, so with no pixels its mark falls at index
  // 128, right behind the header.
  std::string pcx(128 + 1 + 768, '\0');
  pcx[0] = 10;
  pcx[1] = 5;
  pcx[128] = 12;
  return pcx;
}

// The guide's song: 16 beats at 48 ticks a beat and a clock rate of 96, so 8 s of song, about 146
// timer points (18.2 a second).
const char* kTuneNotation =
    "ticks-per-quarter 48\nclock-rate 96\n"
    "instrument organ  21  21  1E  00  F4  E5  15  16  00  00  06\n"
    "channel 0\nprogram organ\nc4 e4 g4 e4\nf4 a4 c5/2\nb4 g4 d4 g4\nc4/1\n";

// Writes kTuneNotation as name.song and has the built sirvane-song tool turn it into name.cmf in
// the same folder. It returns void because ASSERT_EQ can only stand in a function that does.
void MakeSong(const ScratchFolder& show, const std::string& name) {
  show.Write(name + ".song", kTuneNotation);
  // The single quotes keep a path with spaces in one piece when the shell splits the command.
  const std::string command = std::string("'") + SIRVANE_BINARY_DIR + "/tools/sirvane-song' '" +
                              (show.Path() / (name + ".song")).string() + "' -o '" +
                              (show.Path() / (name + ".cmf")).string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
}

// One show and what its check must print. `out` is the whole of standard output, compared byte for
// byte, so the order of the diagnostics, the columns and the caret lines all count. `status` is 1
// where an error is expected and 0 where there are only warnings.
struct CheckCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // show.qap first
  std::string out;
  int status;
};

// Each column counts from 1 and points at the opening quote of the argument: in `loadpcx
// 'flat.txt'` that is column 9. The echoed line is indented by 4, so its caret stands behind 12
// spaces.
TEST(ShowCheck, FilesAndScriptsOfAShowGiveTheirDiagnostics) {
  // In the first case 'PICS\Title' gives no diagnostic because it finds pics/title, whatever the
  // case and the kind of slash. In the second, two.qap runs itself and still counts once, and
  // three.qap has no marker file, so the total of 4 is show, two, four and Menu.Sys. In the third,
  // cleared.qap lacks the label 'help' too but gives no warning, as `run` dropped the binding.
  const CheckCase cases[] = {
      {"files by the lookup rules, and the pictures the loader takes; no dialog font is needed, as the "
       "dialog's labels fall below the show's screen",
       {{"show.qap",
         "loadpcx 'PICS\\Title' 0,0,320,200,9\nloadpcx 'flat.txt' 0,0,320,200,9\n"
         "loadpcx 'nopic' 0,0,320,200,9\nloadfont 'big.fnt'\nplayvoice 'hello.voc' 1,1\n"
         "openfile 'data.txt'\nplaymusic 'song'\nselect 'ok' 'a' 'a'\nframe 'a'\nplaymusic 'noise'\n"},
        {"pics/title", AcceptedPcx()},
        {"flat.txt", "not a picture"},
        {"noise.cmf", "not a song"}},
       "show.qap:2:9: warning: 'flat.txt' is not a PCX picture (13 bytes, shorter than its header); nothing is loaded\n"
       "    loadpcx 'flat.txt' 0,0,320,200,9\n            ^\n"
       "show.qap:3:9: warning: no picture 'nopic' in the show folder\n    loadpcx 'nopic' 0,0,320,200,9\n            "
       "^\n"
       "show.qap:4:10: warning: no font 'big.fnt' in the show folder\n    loadfont 'big.fnt'\n             ^\n"
       "show.qap:5:11: error: no voice file 'hello.voc' in the show folder\n    playvoice 'hello.voc' 1,1\n"
       "              ^\n"
       "show.qap:6:10: error: no text file 'data.txt' in the show folder\n    openfile 'data.txt'\n             ^\n"
       "show.qap:7:11: warning: no song 'song.cmf' in the show folder\n    playmusic 'song'\n              ^\n"
       "show.qap:10:11: warning: song file noise.cmf: not a CMF song (no \"CTMF\" at its start); played as it is; "
       "the player ends it at once\n"
       "    playmusic 'noise'\n              ^\n"
       "2 errors and 5 warnings in 1 script\n",
       1},
      {"scripts reached by run, quit and selectf, each checked once",
       {{"show.qap", "selectf 'menu' 'two' 'three' 'four'\nrun 'two'\nrun 'none'\nquit\n"},
        {"two.qap", "run 'two'\nbad2\n"},
        {"two.eb", ""},
        {"three.qap", "quits\n"},
        {"four.qap", "quits\n"},
        {"four.EB", ""},
        {"Menu.Sys", "bad3\n"}},
       "show.qap:1:22: warning: if entry 2 is chosen: no marker file 'three.eb' in the show folder\n"
       "    selectf 'menu' 'two' 'three' 'four'\n                         ^\n"
       "show.qap:3:5: warning: never reached (no jump lands on the lines after the jump or end above): no script "
       "'none.qap' in the "
       "show folder\n    run 'none'\n        ^\n"
       "two.qap:2:1: warning: never reached (no jump lands on the lines after the jump or end above): 'bad2' is no "
       "command; the line "
       "stops the script with a syntax error\n    bad2\n    ^\n"
       "Menu.Sys:1:1: error: 'bad3' is no command; the line stops the script with a syntax error\n    bad3\n    ^\n"
       "1 error and 3 warnings in 4 scripts\n",
       1},
      {"selectf keeps the key bindings, run clears them: a bound label must be in the chosen script",
       {{"show.qap", "onkey 'f1' 'help'\nselectf 'menu' 'kept'\nframe 'help'\n"},
        {"kept.qap", "frame 'other'\nrun 'cleared'\n"},
        {"kept.eb", ""},
        {"MODERN.FON", ""},
        {"cleared.qap", "end\n"}},
       "show.qap:1:12: warning: if 'f1' is pressed in kept.qap (chosen through selectf, which keeps the bindings): "
       "no frame line there names the label 'help'; that script goes on from its start\n"
       "    onkey 'f1' 'help'\n               ^\n"
       "0 errors and 1 warning in 3 scripts\n",
       0},
  };
  for (const auto& c : cases) {
    ScratchFolder show;
    for (const auto& [name, bytes] : c.files) show.Write(name, bytes);
    const RunResult r = RunSirvane({"--check", "show"}, show.Path());
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
    EXPECT_EQ(r.out, c.out) << c.name;
    // Diagnostics are the result of a check and go to standard output; standard error stays empty
    // even when errors are found.
    EXPECT_EQ(r.err, "") << c.name;
  }
}

TEST(ShowCheck, TimePointsAgainstTheSongThatPlays) {
  ScratchFolder show;
  MakeSong(show, "tune");
  // At 18.2 points a second 145 falls at 7.97 s, within the song, and 146 at 8.02 s, just past its
  // end. 290 is 15.93 s and gives no warning, because `set tempo 48` comes first: at a clock rate
  // of 48 the 768 ticks take 16 s. The last wait, for 10, is in order again after the second
  // cleartimer.
  show.Write("show.qap",
             "cleartimer\nplaymusic 'tune'\nwaittimer 50\nwaittimer 40\nwaittimer 145\nwaittimer 146\n"
             "set tempo 48\nwaittimer 290\nwaittimer -1\ncleartimer\nwaittimer 10\n");
  const RunResult r = RunSirvane({"--check", "show"}, show.Path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "show.qap:4:11: warning: time point 40 comes before the previous one (50); the wait ends at once\n"
            "    waittimer 40\n              ^\n"
            "show.qap:6:11: warning: time point 146 falls at 8.02 s, after 'tune.cmf' ends at 8.01 s\n"
            "    waittimer 146\n              ^\n"
            "show.qap:9:11: warning: a negative time point is never reached; the wait lasts for ever\n"
            "    waittimer -1\n              ^\n"
            "0 errors and 3 warnings in 1 script\n");
}

TEST(ShowCheck, ASongLongerThanThePlayerAddressesIsMeasuredWhereItStops) {
  ScratchFolder show;
  std::vector<uint8_t> notes = {0};  // a tick apart, past 64 KiB
  // Each turn adds a note-on (status, key, velocity) and the delta of 1 tick that comes before the
  // next event, which is why the list starts with the 0 for the first note. That makes 1 + 17000 *
  // 4 = 68001 bytes.
  for (int i = 0; i < 17000; ++i) notes.insert(notes.end(), {0x90, 60, 100, 1});
  // The end-of-track event FF 2F 00 comes 16 ticks after the only note, so the file is too long
  // but its song is not.
  std::vector<uint8_t> padded = {0, 0x90, 60, 100, 16, 0xFF, 0x2F, 0};  // ends, then zeros
  padded.resize(70000);
  // The qualified name is needed: a plain MakeSong would find the helper above, which takes a
  // folder and a name.
  show.Write("long.cmf", sirvane::testing::MakeSong({Instrument{}}, notes));
  show.Write("padded.cmf", sirvane::testing::MakeSong({Instrument{}}, padded));
  show.Write("show.qap", "playmusic 'long'\nplaymidi 'padded'\n");
  const RunResult r = RunSirvane({"--check", "show"}, show.Path());
  EXPECT_EQ(r.status, 0) << r.err;
  // Both files have 56 bytes before the notes (68057 - 68001 and 70056 - 70000). That leaves 65480
  // addressable bytes of notes, at 4 bytes a tick about 16370 ticks, and at 96 ticks a second
  // 170.52 s.
  EXPECT_EQ(r.out,
            "show.qap:1:11: warning: song file long.cmf: has 68057 bytes; the player addresses only the first 65536, "
            "so the song stops there, at 170.52 s, before its end (split it into parts that fit, as sirvane-kar "
            "does)\n    playmusic 'long'\n              ^\n"
            "show.qap:2:10: warning: song file padded.cmf: has 70056 bytes; the player addresses only the first "
            "65536 (the song ends within them and plays whole)\n    playmidi 'padded'\n             ^\n"
            "0 errors and 2 warnings in 1 script\n");
}

// The order of the time points and whether a song is loaded follow the lines as the run reaches
// them through its jumps, not as the file lists them.
TEST(ShowCheck, TimePointsFollowTheJumps) {
  ScratchFolder show;
  MakeSong(show, "tune");
  show.Write("show.qap",
             "waittimer 5\ngoto 'start'\nframe 'a'\nwaittimer 30\ngoto 'c'\nframe 'b'\nwaittimer 20\ngoto 'a'\n"
             "frame 'c'\nwaittimer 25\nframe 'top'\nwaittimer 40\ngoto 'top'\n"
             "frame 'start'\ncleartimer\nplaymusic 'tune'\nwaittimer 10\ngoto 'b'\nend\n");
  const RunResult r = RunSirvane({"--check", "show"}, show.Path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "show.qap:1:11: warning: waittimer: no song with a clock rate has been loaded; not waiting\n"
            "    waittimer 5\n              ^\n"
            "show.qap:10:11: warning: time point 25 comes before the previous one (30); the wait ends at once\n"
            "    waittimer 25\n              ^\n"
            "0 errors and 2 warnings in 1 script\n");
}

TEST(ShowCheck, AMissingShowIsStatus4AndTheCheckRunsNothing) {
  ScratchFolder show;
  const RunResult missing = RunSirvane({"--check", "gone"}, show.Path());
  EXPECT_EQ(missing.status, 4);
  EXPECT_EQ(missing.err, "sirvane: cannot open script \"gone.qap\"\n");
  EXPECT_EQ(RunSirvane({"--check"}, show.Path()).status, 2);

  // Run for real, this script would arm the tap log with checktimer and wait at the dialog and at
  // `input`. That no Time.dat appears below shows that the check only read it.
  show.Write("menu.sys", "checktimer\nselect 'YESNO' 'a' 'a'\nframe 'a'\ninput a$\nend\n");
  // The dialog needs its font file to be there; an empty one is enough for a check without
  // warnings.
  show.Write("MODERN.FON", "");
  const RunResult folder = RunSirvane({"--check", "."}, show.Path());  // a folder stands for its menu.sys
  EXPECT_EQ(folder.status, 0) << folder.err;
  EXPECT_EQ(folder.out, "no errors or warnings in 1 script\n");
  EXPECT_FALSE(show.Exists("Time.dat"));
}

// What a web page of the show carries: the scripts the show reaches and the files they name.
TEST(ShowCheck, TheReachableFilesAreTheScriptsAndTheFilesTheyName) {
  ScratchFolder show;
  // 'nopic' has no file and `openfile a$` in the second script names none that can be known
  // beforehand, so neither adds to the result.
  show.Write("show.qap", "loadpcx 'PICS\\Title' 0,0,320,200,9\nloadpcx 'nopic' 0,0,320,200,1\nrun 'second'\n");
  show.Write("Second.QAP", "loadfont 'big.fnt'\nopenfile a$\n");
  show.Write("pics/title", AcceptedPcx());
  show.Write("BIG.FNT", "");
  show.Write("notes.txt", "named by no line");
  std::ostringstream err;
  const auto files = ReachableShowFiles(show.Path(), "show", err);
  ASSERT_TRUE(files) << err.str();
  // Both paths are made canonical first, since the temporary folder may be reached through a link
  // and the relative path would then climb out of it. The set leaves the order of the files open,
  // and the names are compared as they are spelled on disk: 'second' gives Second.QAP.
  std::set<std::string> names;
  for (const auto& file : *files) {
    names.insert(std::filesystem::weakly_canonical(file)
                     .lexically_relative(std::filesystem::weakly_canonical(show.Path()))
                     .generic_string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"BIG.FNT", "Second.QAP", "pics/title", "show.qap"}));
  EXPECT_FALSE(ReachableShowFiles(show.Path(), "gone", err));
  // The same stream served both calls, so this also shows that the first one wrote nothing, not
  // even about the missing picture.
  EXPECT_EQ(err.str(),
            "sirvane: cannot open script \"" + (show.Path() / "gone.qap").lexically_normal().string() + "\"\n");
}

// The code block that follows `marker` in a document of the repository.
std::string CodeBlockAfter(const std::string& document, const std::string& marker) {
  std::ifstream in(std::string(SIRVANE_SOURCE_DIR) + "/" + document);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  const size_t at = all.find(marker);
  // Only a fence with nothing after the backticks matches, so the block must open without a
  // language name.
  const size_t open = all.find("```\n", at);
  const size_t close = all.find("```\n", open + 4);
  if (at == std::string::npos || close == std::string::npos) return "";
  // The 4 is the length of the fence and its line end; the text returned keeps its own last line
  // end. An unknown marker or an unclosed block gives an empty string.
  return all.substr(open + 4, close - open - 4);
}

// The markers are sentences of the documents, so rewording one there means changing it here too.
// tune.cmf is made first so that a script which plays 'tune' finds it.
TEST(ShowCheck, TheShowsOfTheReadmeAndTheGuideAndTheDemoCheckWithoutErrors) {
  ScratchFolder show;
  MakeSong(show, "tune");
  show.Write("readme.qap", CodeBlockAfter("README.md", "A complete small show, `hello.qap`"));
  show.Write("guide.qap", CodeBlockAfter("docs/writing-shows.md", "The script, `hello.qap`:"));
  for (const char* name : {"readme", "guide"}) {
    const RunResult r = RunSirvane({"--check", name}, show.Path());
    EXPECT_EQ(r.status, 0) << name << "\n" << r.out;
    EXPECT_EQ(r.out, "no errors or warnings in 1 script\n") << name;
  }
  // The demo is checked as a folder, by its full path in the build tree. Unlike the two shows
  // above it may give warnings, but no errors.
  const RunResult demo = RunSirvane({"--check", std::string(SIRVANE_BINARY_DIR) + "/demo"}, show.Path());
  EXPECT_EQ(demo.status, 0) << demo.out;
  EXPECT_EQ(demo.out.find("error:"), std::string::npos) << demo.out;
  // The count makes sure the check reached the whole demo and did not stop at its first script; it
  // changes when the demo gains or loses a script.
  EXPECT_NE(demo.out.find(" in 4 scripts\n"), std::string::npos) << demo.out;
}

}  // namespace
}  // namespace sirvane::testing
