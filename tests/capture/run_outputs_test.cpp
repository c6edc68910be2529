/*
 * Checks two things about RunOutputs: which output paths it turns down before a run, and what
 * becomes of a write that fails during one. The path test holds a table of declared outputs
 * against a single scratch show folder, and ProblemOf puts each row through a new RunOutputs
 * without and then with the force flag. The failure test declares a log, claims it again under the
 * same option and path, fails it twice, and then looks at the messages and at the status the run
 * would end with.
 */
#include "capture/run_outputs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "capture/show_location.h"
#include "support/scratch_folder.h"

namespace sirvane {
namespace {

using testing::ScratchFolder;

// One output as a table row spells it. The last two members have defaults, so a row gives them
// only where the target or the kind of file matters to the answer.
struct Declared {
  const char* option;
  std::string path;
  // With FileOnly a path of "-" is refused; the default lets it mean standard output.
  OutputTarget target = OutputTarget::FileOrStandardOutput;
  const char* what = "transcript";  // what the run calls the output, which says its kind
};

// Declares the outputs in the order given on a RunOutputs of its own, so no row sees the
// declarations of another. An empty result means that the paths may be used.
std::optional<std::string> ProblemOf(const std::vector<Declared>& declared, const ShowLocation& show,
                                     bool force = false) {
  RunOutputs outputs;
  for (const Declared& d : declared) outputs.Declare(d.option, d.what, d.path, d.target);
  return outputs.PathProblem(show, force);
}

TEST(RunOutputs, PathsThatClashOrAreTheShowsAreRefused) {
  ScratchFolder dir;
  std::filesystem::create_directories(dir / "show" / "songs");
  std::filesystem::create_directories(dir / "show" / "pics");
  for (const char* file : {"show/intro.qap", "show/songs/Tune.CMF", "show/notes.txt", "show/big.fnt",
                           "show/pics/title.pcx", "elsewhere.cmf"}) {
    std::ofstream(dir / file) << "x";
  }
  // The length is passed because the literal holds zero bytes: without it the string would end
  // after 5 of the 16 and lack the WAVE mark. The content matters, as this file may be replaced by
  // a "WAV file" but not by an "FM log".
  std::ofstream(dir / "show" / "old.wav") << std::string("RIFF\x24\0\0\0WAVEfmt ", 16);
  std::ofstream(dir / "show" / "old.txt") << "0.000000\tprint\thello\n";
  std::ofstream(dir / "show" / "old.fm") << "0.000100\t0\tBD\t20\n";
  // Opening it for output is enough to create the file with no bytes in it.
  std::ofstream(dir / "show" / "empty.txt");
  // Nothing here creates out.txt, so the link points at a missing file and the clash has to be
  // found without its target.
  std::filesystem::create_symlink(dir / "out.txt", dir / "link.txt");
  const ShowLocation show{dir / "show", "intro"};
  const std::string d = dir.Path().string() + "/";
  const std::string s = d + "show/";
  // A row with a problem but a null forced is a refusal that force lifts: the script and the other
  // existing files of the show. Two outputs in one place, a WAV on standard output and the tap log
  // stay refused with it.
  const struct {
    const char* what;
    std::vector<Declared> declared;
    const char* problem;  // a part of the message; nullptr: no problem
    const char* forced;   // the same with --force
  } cases[] = {
      {"distinct files", {{"--wav", d + "a.wav"}, {"--transcript", d + "t.txt"}, {"--fm-log", "-"}}, nullptr, nullptr},
      {"one path twice",
       {{"--wav", d + "x"}, {"--transcript", d + "x"}},
       "--wav and --transcript both write",
       "both write"},
      {"the same after resolving", {{"--wav", d + "x"}, {"--fm-log", d + "show/../x"}}, "both write", "both write"},
      {"a link to another output",
       {{"--transcript", d + "out.txt"}, {"--fm-log", d + "link.txt"}},
       "both write",
       "both write"},
      {"two on standard output",
       {{"--transcript", "-"}, {"--fm-log", "-"}},
       "both write standard output",
       "both write"},
      {"a device any number of times", {{"--transcript", "/dev/null"}, {"--fm-log", "/dev/null"}}, nullptr, nullptr},
      {"standard output for a WAV",
       {{"--wav", "-", OutputTarget::FileOnly}},
       "cannot go to standard output",
       "cannot go to standard output"},
      {"the script", {{"--transcript", s + "intro.qap"}}, "is the show's script", nullptr},
      {"the tap log", {{"--fm-log", s + "Time.dat"}}, "the show's tap log", "the show's tap log"},
      {"the tap log in another case", {{"--wav", s + "TIME.DAT", OutputTarget::FileOnly}}, "tap log", "tap log"},
      {"the tap log's name below the show", {{"--wav", s + "songs/time.dat"}}, nullptr, nullptr},
      {"a song below the show", {{"--wav", s + "songs/Tune.CMF"}}, "an existing file of the show", nullptr},
      {"a bitmap font",
       {{"--screenshot", s + "big.fnt", OutputTarget::FileOnly, "screenshot"}},
       "not an earlier screenshot",
       nullptr},
      {"a text file", {{"--transcript", s + "notes.txt"}}, "not an earlier transcript", nullptr},
      {"a picture in another case",
       {{"--trace", s + "PICS/TITLE.PCX", OutputTarget::FileOnly, "trace"}},
       "\"title.pcx\" of the show's folder",
       nullptr},
      {"a song outside the show", {{"--wav", d + "elsewhere.cmf"}}, nullptr, nullptr},
      {"a new file in the show folder", {{"--lyrics", s + "words.srt"}}, nullptr, nullptr},
      {"an earlier WAV file", {{"--wav", s + "old.wav", OutputTarget::FileOnly, "WAV file"}}, nullptr, nullptr},
      {"an earlier transcript", {{"--transcript", s + "old.txt"}}, nullptr, nullptr},
      {"an earlier FM log",
       {{"--fm-log", s + "old.fm", OutputTarget::FileOrStandardOutput, "FM log"}},
       nullptr,
       nullptr},
      {"an earlier output of another kind",
       {{"--fm-log", s + "old.wav", OutputTarget::FileOrStandardOutput, "FM log"}},
       "not an earlier FM log",
       nullptr},
      {"an empty file", {{"--transcript", s + "empty.txt"}}, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    for (const bool force : {false, true}) {
      const char* expected = force ? c.forced : c.problem;
      const auto problem = ProblemOf(c.declared, show, force);
      if (!expected) {
        EXPECT_FALSE(problem) << c.what << (force ? " (forced)" : "") << ": " << problem.value_or("");
      } else {
        // Must be an ASSERT, since the next line reads through the optional.
        ASSERT_TRUE(problem) << c.what << (force ? " (forced)" : "");
        EXPECT_NE(problem->find(expected), std::string::npos) << c.what << ": " << *problem;
      }
    }
  }
}

TEST(RunOutputs, AFailureIsReportedOnceAndTurnsASuccessIntoStatusFour) {
  std::ostringstream messages;
  RunOutputs outputs(&messages);
  const OutputId log = outputs.Declare("--fm-log", "FM log", "f.txt", OutputTarget::FileOrStandardOutput);
  // This file was not declared before, so Claim has to give it an id of its own, which must not
  // share the log's failure below.
  const OutputId wav = outputs.Claim("--wav", "WAV file", "s.wav");
  EXPECT_EQ(outputs.Claim("--fm-log", "FM log", "f.txt"), log) << "a capture takes the id declared for its file";
  EXPECT_EQ(StatusAfterOutputs(0, outputs), 0);
  outputs.Failed(log, "write", "No space left on device");
  // The same failure again. The comparison below takes the whole stream, so a second message would
  // show.
  outputs.Failed(log, "write", "No space left on device");
  EXPECT_EQ(messages.str(),
            "sirvane: cannot write the FM log f.txt (No space left on device); the run goes on without it\n");
  EXPECT_TRUE(outputs.HasFailed(log));
  EXPECT_FALSE(outputs.HasFailed(wav));
  EXPECT_EQ(StatusAfterOutputs(0, outputs), kStatusCannotWrite);
  EXPECT_EQ(StatusAfterOutputs(130, outputs), 130) << "a status that already says why the run ended stays";
}

}  // namespace
}  // namespace sirvane
