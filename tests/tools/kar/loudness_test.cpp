// The level a converted song is given: every note lifted by the loudness the chip's few voices
// cut away, its loudest notes held at the chip's full level so that nothing clips.
#include <gtest/gtest.h>

#include "kar/fm_arranger.h"
#include "kar/song_gain.h"

namespace sirvane::testing {
namespace {

using tools::ChipVelocityDecibels;

TEST(KarLoudness, LiftRaisesEveryNoteByTheGainAndHoldsTheLoudestAtFullLevel) {
  tools::Song song;
  song.events = {{0, 0, {0x90, 60, 127}}, {0, 0, {0x91, 60, 64}},  {0, 0, {0xA1, 60, 64}},
                 {1, 0, {0x91, 60, 0}},   {1, 0, {0xB1, 104, 64}}, {1, 0, {0xC1, 64}}};
  tools::LiftVelocities(song, 3);
  EXPECT_EQ(song.events[0].bytes[2], 127) << "the loudest stays at full level";
  EXPECT_NEAR(ChipVelocityDecibels(song.events[1].bytes[2]), ChipVelocityDecibels(64) + 3, 0.75 / 2 + 1e-9);
  EXPECT_EQ(song.events[2].bytes[2], song.events[1].bytes[2]) << "an aftertouch re-tunes with the note's velocity";
  EXPECT_EQ(song.events[3].bytes[2], 0) << "a note-off stays one";
  EXPECT_EQ(song.events[4].bytes[2], 64) << "a controller's value is no velocity";
  EXPECT_EQ(song.events[5].bytes[1], 64) << "nor is a program";
}

// Chords of `voices` long notes on as many channels (the drum channel left out), a second each.
tools::MidiPerformance Chords(int voices) {
  tools::MidiPerformance performance;
  for (int chord = 0; chord < 4; ++chord) {
    for (int v = 0; v < voices; ++v) {
      const int channel = v < tools::kDrumChannel ? v : v + 1;
      performance.notes.push_back({channel, 48 + 2 * v, 90, 0, 1.0 * chord, 1.0 * chord + 1});
    }
  }
  performance.end = 4;
  return performance;
}

TEST(KarLoudness, ADenseSongIsLiftedByWhatItsCutNotesLose) {
  tools::GmBank bank;
  bank.melodic.resize(tools::kMelodicPatchCount);
  for (tools::GmPatch& patch : bank.melodic) patch.registers = {0x01, 0x01, 0x3F, 0x00, 0xF0, 0xF0, 0x0F, 0x0F};
  const tools::ArrangeOptions options;
  const double sparse = tools::Arrange(Chords(3), bank, options).summary.liftDecibels;
  const double dense = tools::Arrange(Chords(12), bank, options).summary.liftDecibels;
  EXPECT_GT(sparse, 0) << "every song a little";
  EXPECT_LT(sparse, 3);
  // Nine of the twelve notes sound at once, each started cuts one of them: a quarter of the
  // power is lost (1.2 dB) or more.
  EXPECT_GT(dense, sparse + 1.2);
}

}  // namespace
}  // namespace sirvane::testing
