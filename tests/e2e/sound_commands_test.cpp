// Sound commands end to end: a voice file that cannot be opened ends the run cleanly.
#include <gtest/gtest.h>

#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

TEST(SoundCommandsRun, MissingVoiceFileEndsThroughShutdownWithStatusFour) {
  ScratchFolder show;
  // The missing file is named on the script's second line, which is where the "voice.qap:2" in the
  // expected message comes from.
  show.Write("voice.qap", "checktimer\nplayvoice 'nothere.raw' 1, 8\nplaynote 12,3,100\n");
  const RunResult run = RunSirvane({"--headless", "voice"}, show.Path());
  EXPECT_EQ(run.status, 4) << run.err;
  EXPECT_NE(run.err.find("sirvane: voice.qap:2: cannot open voice file nothere.raw"), std::string::npos) << run.err;
  EXPECT_TRUE(show.Exists("Time.dat")) << "the armed tap log is written at shutdown";
}

TEST(SoundCommandsRun, VoiceFilePlaysAndTheScriptGoesOn) {
  ScratchFolder show;
  show.Write("tone.raw", std::string(4000, '\xF0'));
  // A missing song is only reported, where a missing voice file gives status 4: the run keeps
  // status 0. The two music commands after it then have no song to act on, and wait_music_end must
  // still return, since no --until bounds this run.
  show.Write("voice.qap", "playvoice 'tone.raw' 2, 8\nplaymidi 'absent'\nresumemusic\nwait_music_end\n");
  const RunResult run = RunSirvane({"--headless", "--wav", "out.wav", "voice"}, show.Path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("sirvane: voice.qap:2: cannot open song file absent.cmf"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace sirvane::testing
