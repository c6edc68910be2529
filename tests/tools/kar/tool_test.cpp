// sirvane-kar on bad and odd input: a clear message and no folder, or a show and a note of what
// was read past.
#include "kar/tool.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "kar/gm_bank.h"
#include "support/fm_log.h"
#include "tools/tool_files.h"

namespace sirvane::testing {
namespace {

// A format 0 file of one track holding `track` (its end-of-track event not added).
std::string Midi(const std::string& track, uint32_t declaredLength = 0) {
  const uint32_t length = declaredLength ? declaredLength : static_cast<uint32_t>(track.size());
  std::string file("MThd\0\0\0\6\0\0\0\1\0\x60", 14);
  file += "MTrk";
  for (int shift = 24; shift >= 0; shift -= 8) file += static_cast<char>((length >> shift) & 0xFF);
  return file + track;
}

const std::string kNotes("\0\x90\x3C\x64\x60\x80\x3C\0\0\xFF\x2F\0", 12);

// The file wrapped as song collections keep MIDI files: a RIFF "RMID" file with the song in its
// "data" chunk, after a chunk of another kind.
std::string Rmid(const std::string& midi) {
  const auto size = [](size_t n) {
    return std::string{char(n & 0xFF), char((n >> 8) & 0xFF), char((n >> 16) & 0xFF), char(n >> 24)};
  };
  const std::string chunks = "INFO" + size(2) + "ab" + "data" + size(midi.size()) + midi;
  return "RIFF" + size(4 + chunks.size()) + "RMID" + chunks;
}

bool HaveBank() { return std::filesystem::exists(tools::DefaultBankFiles().back()); }

struct Case {
  const char* name;
  std::string file;
  int status;
  const char* message;  // in standard error
};

TEST(KarTool, BadInputIsNamedAndLeavesNoFolder) {
  if (!HaveBank()) GTEST_SKIP() << "no freedoom bank";
  const std::vector<Case> cases = {
      {"text", "hello, world\n", 1, "song.mid: not a standard MIDI file"},
      {"no-status", Midi(std::string("\0\x3C\x64\0\x90\x3C\x64\x60\x80\x3C\0\0\xFF\x2F\0", 15)), 0,
       "track 1 has data bytes with no status before them at byte 23; they were skipped"},
      {"rmid", Rmid(Midi(kNotes)), 0, "writing"},
      {"rmid-no-data", std::string("RIFF\4\0\0\0RMID", 12), 1, "a RIFF MIDI file (RMID) with no \"data\" chunk"},
      {"no-notes", Midi(std::string("\0\xFF\x01\x05hello\0\xFF\x2F\0", 13)), 1, "the song plays no notes"},
      {"format-2", std::string("MThd\0\0\0\6\0\2\0\1\0\x60", 14), 1, "MIDI format 2 is not read"},
      {"cut-short", Midi(std::string("\0\x90\x3C\x64\x60\x80", 6), 400), 0, "track 1 is cut short"},
      {"tempo-0", Midi(std::string("\0\xFF\x51\x03\0\0\0", 7) + kNotes), 0, "1 tempo events of 0 were left out"},
      {"huge-delta", Midi(std::string("\0\x90\x3C\x64\x8F\xFF\xFF\x7F\x90\x3E\x64", 11) + kNotes), 3,
       "2 notes after the first hour were left out"},
  };
  for (const Case& c : cases) {
    ToolFolder folder;
    folder.Write("song.mid", c.file);
    const ToolResult result = folder.Run(tools::RunKarTool, "song.mid", "show");
    EXPECT_EQ(result.status, c.status) << c.name << ": " << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.name << ": " << result.err;
    const bool made = c.status != 1;  // 3: made, but with less than the file holds
    EXPECT_EQ(folder.Exists("show/main.qap"), made) << c.name;
    EXPECT_EQ(folder.Names().size(), made ? 2u : 1u) << c.name << ": a temporary folder was left";
  }
}

TEST(KarTool, AHugeFileIsRefusedUnreadAndAMissingOutputParentIsNamed) {
  if (!HaveBank()) GTEST_SKIP() << "no freedoom bank";
  ToolFolder folder;
  folder.Write("huge.mid", Midi(kNotes));
  std::filesystem::resize_file(folder.Path() / "huge.mid", 100u << 20);  // sparse: nothing to read
  ToolResult result = folder.Run(tools::RunKarTool, "huge.mid", "show");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("huge.mid: cannot be read: it is larger than 16 MiB"), std::string::npos) << result.err;
  folder.Write("song.mid", Midi(kNotes));
  result = folder.Run(tools::RunKarTool, "song.mid", "missing/show");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("missing: does not exist"), std::string::npos) << result.err;
  EXPECT_FALSE(folder.Exists("missing"));
}

TEST(KarTool, SixteenChannelsOfChordsMakeAShowThatSaysWhatWasCut) {
  if (!HaveBank()) GTEST_SKIP() << "no freedoom bank";
  std::string track;
  for (int channel = 0; channel < 16; ++channel) {
    for (int note = 60; note < 64; ++note) track += std::string("\0", 1) + char(0x90 | channel) + char(note) + '\x64';
  }
  track += std::string("\x60\xB0\x7B\0\0\xFF\x2F\0", 8);
  ToolFolder folder;
  folder.Write("chords.mid", Midi(track));
  const ToolResult result = folder.Run(tools::RunKarTool, "chords.mid", "show");
  ASSERT_EQ(result.status, 0) << result.err;
  std::smatch counts;
  ASSERT_TRUE(std::regex_search(result.out, counts, std::regex(R"((\d+) played, (\d+) cut short)"))) << result.out;
  EXPECT_EQ(std::stoi(counts[1]), 64) << "every note starts: older ones give way";
  // Channel 10 plays on the rhythm section; the 60 other notes share six FM channels.
  EXPECT_EQ(std::stoi(counts[2]), 60 - 6) << "six notes are kept to the end";
}

TEST(KarTool, AFolderWithFilesIsNotReplaced) {
  if (!HaveBank()) GTEST_SKIP() << "no freedoom bank";
  ToolFolder folder;
  folder.Write("song.mid", Midi(kNotes));
  std::filesystem::create_directory(folder.Path() / "show");
  folder.Write("show/keep.txt", "mine");
  const ToolResult result = folder.Run(tools::RunKarTool, "song.mid", "show");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("sirvane-kar: "), std::string::npos) << result.err;
  EXPECT_EQ(folder.Read("show/keep.txt").size(), 4u);
}

TEST(KarTool, StylesAndColoursShapeTheScriptAndABadOneIsABadCommandLine) {
  if (!HaveBank()) GTEST_SKIP() << "no freedoom bank";
  const std::string words = std::string("\0\xFF\x05\x05Hello", 9) + kNotes;
  struct Case {
    std::vector<std::string> options;
    int status;
    const char* expected;  // in main.qap, or in standard error
  } cases[] = {
      {{}, 0, "print1 140,146 'Hello' 'white' 'blue' 0,14"},
      {{"--style", "big"}, 0, "print2 120,100 'Hello' 'gray' 'black' 0,14"},
      {{"--colours", "red,green,black"}, 0, "print1 140,146 'Hello' 'red' 'black' 0,14"},
      {{"--colours", "red,orange,black"}, 2, "sirvane-kar: --colours: 'orange' is not one of the 16 colours"},
      {{"--style", "tiny"}, 2, "Try 'sirvane-kar --help' for more."},
      {{"--clock-rate", "18"}, 2, "--clock-rate"},
      {{"--bank", "/dev/null"}, 1, "sirvane-kar: /dev/null: is not a regular file"},
  };
  for (const Case& c : cases) {
    ToolFolder folder;
    folder.Write("song.mid", Midi(words));
    std::vector<std::string> args = {(folder.Path() / "song.mid").string(), "-o", (folder.Path() / "show").string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    std::ostringstream out, err;
    ASSERT_EQ(tools::RunKarTool(args, out, err), c.status) << err.str();
    if (c.status == 0) {
      const std::vector<uint8_t> script = folder.Read("show/main.qap");
      EXPECT_NE(std::string(script.begin(), script.end()).find(c.expected), std::string::npos)
          << std::string(script.begin(), script.end());
    } else {
      EXPECT_NE(err.str().find(c.expected), std::string::npos) << err.str();
      EXPECT_FALSE(folder.Exists("show"));
    }
  }
}

// A bend of half a semitone re-tunes the sounding note and a bend back restores it; a bend wider
// than a semitone is left out and said so.
TEST(KarTool, PitchBendsThatFitBecomePitchShifts) {
  if (!HaveBank()) GTEST_SKIP() << "no freedoom bank";
  const std::string track(
      "\0\xC0\0"        // piano
      "\0\x90\x3C\x64"  // middle C
      "\x60\xE0\0\x50"  // + half a semitone (bend range 2)
      "\x60\xE0\0\x40"  // back to the centre
      "\x60\xE0\0\x70"  // + 1.5 semitones: too wide
      "\x60\x80\x3C\0\0\xFF\x2F\0",
      27);
  ToolFolder folder;
  folder.Write("bend.mid", Midi(track));
  const ToolResult result = folder.Run(tools::RunKarTool, "bend.mid", "show");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("pitch bends  1 left out"), std::string::npos) << result.out;
  const std::string command = std::string(SIRVANE_EXECUTABLE) + " --headless --fm-log " +
                              (folder.Path() / "fm.log").string() + " " + (folder.Path() / "show/main").string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  // The F-number of FM channel 0 each time its key byte is written with the key on.
  std::vector<int> tunings;
  int low = 0, keyOns = 0;
  bool keyed = false;
  for (const FmWrite& w : ReadFmLog(folder.Path() / "fm.log")) {
    if (w.reg == 0xA0) low = w.value;
    if (w.reg != 0xB0) continue;
    if ((w.value & 0x20) && !keyed) ++keyOns;
    keyed = w.value & 0x20;
    if (keyed) tunings.push_back((w.value & 0x03) << 8 | low);
  }
  EXPECT_EQ(keyOns, 1) << "the shifts re-tune the note without striking it again";
  ASSERT_EQ(tunings.size(), 3u);
  EXPECT_GT(tunings[1] - tunings[0], 10) << "half a semitone up";
  EXPECT_LT(tunings[1] - tunings[0], 30);
  EXPECT_EQ(tunings[2], tunings[0]) << "back to the centre";
}

}  // namespace
}  // namespace sirvane::testing
