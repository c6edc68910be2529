#include "capture/run_outputs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "capture/show_location.h"
#include "support/scratch_folder.h"

namespace sirvane {
namespace {

using testing::ScratchFolder;

struct Declared {
  const char* option;
  std::string path;
  OutputTarget target = OutputTarget::FileOrStandardOutput;
};

std::optional<std::string> ProblemOf(const std::vector<Declared>& declared, const ShowLocation& show) {
  RunOutputs outputs;
  for (const Declared& d : declared) outputs.Declare(d.option, "output", d.path, d.target);
  return outputs.PathProblem(show);
}

TEST(RunOutputs, PathsThatClashOrAreTheShowsAreRefused) {
  ScratchFolder dir;
  std::filesystem::create_directories(dir / "show" / "songs");
  for (const char* file : {"show/intro.qap", "show/songs/Tune.CMF", "show/notes.txt", "elsewhere.cmf"}) {
    std::ofstream(dir / file) << "x";
  }
  std::filesystem::create_symlink(dir / "out.txt", dir / "link.txt");
  const ShowLocation show{dir / "show", "intro"};
  const std::string d = dir.Path().string() + "/";
  const std::string s = d + "show/";
  const struct {
    const char* what;
    std::vector<Declared> declared;
    const char* problem;  // a part of the message; nullptr: no problem
  } cases[] = {
      {"distinct files", {{"--wav", d + "a.wav"}, {"--transcript", d + "t.txt"}, {"--fm-log", "-"}}, nullptr},
      {"one path twice", {{"--wav", d + "x"}, {"--transcript", d + "x"}}, "--wav and --transcript both write"},
      {"the same after resolving", {{"--wav", d + "x"}, {"--fm-log", d + "show/../x"}}, "both write"},
      {"a link to another output", {{"--transcript", d + "out.txt"}, {"--fm-log", d + "link.txt"}}, "both write"},
      {"two on standard output", {{"--transcript", "-"}, {"--fm-log", "-"}}, "both write standard output"},
      {"a device any number of times", {{"--transcript", "/dev/null"}, {"--fm-log", "/dev/null"}}, nullptr},
      {"standard output for a WAV", {{"--wav", "-", OutputTarget::FileOnly}}, "cannot go to standard output"},
      {"the script", {{"--transcript", s + "intro.qap"}}, "one of the show's own files"},
      {"the tap log", {{"--fm-log", s + "Time.dat"}}, "one of the show's own files"},
      {"a song below the show", {{"--wav", s + "songs/Tune.CMF"}}, "one of the show's own files"},
      {"a song outside the show", {{"--wav", d + "elsewhere.cmf"}}, nullptr},
      {"another file of the show folder", {{"--transcript", s + "notes.txt"}}, nullptr},
  };
  for (const auto& c : cases) {
    const auto problem = ProblemOf(c.declared, show);
    if (!c.problem) {
      EXPECT_FALSE(problem) << c.what << ": " << problem.value_or("");
    } else {
      ASSERT_TRUE(problem) << c.what;
      EXPECT_NE(problem->find(c.problem), std::string::npos) << c.what << ": " << *problem;
    }
  }
}

TEST(RunOutputs, AFailureIsReportedOnceAndTurnsASuccessIntoStatusFour) {
  std::ostringstream messages;
  RunOutputs outputs(&messages);
  const OutputId log = outputs.Declare("--fm-log", "FM log", "f.txt", OutputTarget::FileOrStandardOutput);
  const OutputId wav = outputs.Claim("--wav", "WAV file", "s.wav");
  EXPECT_EQ(outputs.Claim("--fm-log", "FM log", "f.txt"), log) << "a capture takes the id declared for its file";
  EXPECT_EQ(StatusAfterOutputs(0, outputs), 0);
  outputs.Failed(log, "write", "No space left on device");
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
