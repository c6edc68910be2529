// The command table: every word has one row, in its place, and what the rows say about a line.
#include "interpreter/command_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "graphics/video_setup.h"
#include "interpreter/argument_walk.h"
#include "interpreter/runtime.h"
#include "platform/machine.h"
#include "support/command_line_runner.h"
#include "support/scratch_folder.h"
#include "support/show_options.h"

namespace sirvane {
namespace {

// clang-format off
constexpr std::string_view kTableWords[kCommandCount] = {
    "@", "locate", "line", "box", "roundbox", "saybox", "triangle", "spray", "box3d", "arc",
    "circle", "ellipse", "cylinder", "roundbar", "draw", "set", "female", "male", "say",
    "sayloud", "saysoft", "sayfast", "sayslow", "sayslow+", "saylow", "sayhigh", "playvoice",
    "stopvoice", "resumevoice", "initmusic", "playmusic", "stopmusic", "resumemusic", "nomusic",
    "frame", "goto", "playnote", "on_status", "wait_music_end", "loadmusic", "startmusic",
    "wait_key_music", "print", "print1", "print2", "print3", "print4", "print1z", "print2z",
    "print3z", "print4z", "print1m", "print2m", "prints", "cls", "stop", "delay", "run", "end",
    "quit", "cleartimer", "waittimer", "flashing", "openfile", "closefile", "readfile", "loadpcx",
    "checktimer", "loadfont", "putfont", "quits", "checktempo", "playmidi", "undo",
};
// The order matters: a key's position here is its expected index in SetKeyRows.
constexpr std::string_view kSetKeys[kSetKeyCount] = {
    "scale", "color", "background", "instrument", "tempo", "songtempo", "tune", "volume", "stereo", "mono",
};
// clang-format on

TEST(CommandTableTest, EveryWordHasOneRowWithItsNumber) {
  // A word's position in kTableWords is its command number, so moving a word in the list changes
  // what is expected.
  for (int16_t n = 0; n < kCommandCount; ++n) {
    const std::string_view word = kTableWords[n];
    EXPECT_EQ(LookUpCommand(word), n) << word;
    // A word with an extra letter must not match by its beginning; kCommandCount is the answer for
    // an unknown word.
    EXPECT_EQ(LookUpCommand(std::string(word) + "x"), kCommandCount) << word;
    const CommandRow* row = FindCommandRow(word);
    ASSERT_NE(row, nullptr) << word;
    EXPECT_EQ(row->word, word);
    EXPECT_EQ(row->number, n);
  }
  const auto rows = CommandRows();
  // "undo" is the last numbered word, but its row stands among the words after the table. So
  // kCommandCount - 1 rows come first, and the words after the table start at that index.
  ASSERT_EQ(rows.size(), size_t{kCommandCount - 1 + kWordsAfterTable});
  const std::string_view after[] = {"input", "selectf", "select", "onkey", "undo"};
  for (size_t i = 0; i < kWordsAfterTable; ++i) {
    const CommandRow& row = rows[kCommandCount - 1 + i];
    EXPECT_EQ(row.word, after[i]);
    EXPECT_EQ(row.dispatch, Dispatch::AfterTable);
    // Comparing addresses shows that the lookup returns this very row and not another one with the
    // same word.
    EXPECT_EQ(FindCommandRow(after[i]), &row);
  }
  EXPECT_EQ(FindCommandRow("GoTo")->number, static_cast<int16_t>(Command::Goto));
  EXPECT_EQ(FindCommandRow("a$"), nullptr);
}

TEST(CommandTableTest, EveryRowHasABodyUnlessItLeavesTheLineUnhandled) {
  for (const CommandRow& row : CommandRows()) {
    const bool unhandled = row.mark == LineMark::Unhandled;
    EXPECT_EQ(BodyOf(row) == nullptr, unhandled) << row.word;
    // The range test relies on the speech commands having consecutive numbers from Female to
    // Sayhigh. A command inserted between them would be taken for one of them.
    const bool sayWord =
        row.number >= static_cast<int16_t>(Command::Female) && row.number <= static_cast<int16_t>(Command::Sayhigh);
    EXPECT_EQ(unhandled, sayWord) << row.word;
  }
}

TEST(CommandTableTest, SetKeysAndAssignmentsInTheirOrder) {
  const auto keys = SetKeyRows();
  ASSERT_EQ(keys.size(), size_t{kSetKeyCount});
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].word, kSetKeys[i]);
    EXPECT_NE(BodyOf(keys[i]), nullptr) << kSetKeys[i];
    // The lookup must return the entry in the table itself; as "COLOR" shows below, it ignores
    // case.
    EXPECT_EQ(FindSetKeyRow(std::string(kSetKeys[i])), &keys[i]);
  }
  EXPECT_EQ(FindSetKeyRow("COLOR"), &keys[1]);
  EXPECT_EQ(FindSetKeyRow("colour"), nullptr);
  const auto assignments = AssignmentLineRows();
  ASSERT_EQ(assignments.size(), size_t{kAssignmentCount});
  // The first suffix is made a string so that + appends characters; adding plain chars would sum
  // their codes.
  EXPECT_EQ(
      std::string(1, assignments[0].suffix) + assignments[1].suffix + assignments[2].suffix + assignments[3].suffix,
      "$%!#");
}

// What the signatures say of a few lines a show checker relies on.
TEST(CommandTableTest, SignaturesNameWhatTheCommandsRead) {
  const CommandRow* playmusic = FindCommandRow("playmusic");
  // The size is asserted before the first element is read, since a failed ASSERT leaves the test
  // and an index past the end would be undefined.
  ASSERT_EQ(playmusic->arguments.size(), 1u);
  EXPECT_EQ(playmusic->arguments[0].kind, ArgumentKind::FileName);
  EXPECT_EQ(playmusic->arguments[0].extension, ".cmf");
  EXPECT_EQ(FindCommandRow("run")->arguments[0].extension, ".qap");
  EXPECT_EQ(FindCommandRow("loadpcx")->arguments[0].extension, "");
  EXPECT_EQ(FindCommandRow("goto")->arguments[0].kind, ArgumentKind::Label);
  EXPECT_EQ(FindCommandRow("set")->arguments[0].kind, ArgumentKind::SetKey);
  EXPECT_EQ(FindCommandRow("print1")->arguments[1].limit, 254);
  // One entry with a repeat count stands for nine arguments of the same kind in a row.
  EXPECT_EQ(FindCommandRow("selectf")->arguments[1].repeat, 9);
  const CommandRow* box3d = FindCommandRow("box3d");
  ASSERT_EQ(box3d->arguments.size(), 10u);
  EXPECT_EQ(box3d->arguments[9].kind, ArgumentKind::Fill);
  EXPECT_EQ(FindSetKeyRow("tempo")->arguments[0].kind, ArgumentKind::Expression);
}

// A sample of what an argument of each kind looks like on a line.
std::string SampleOf(const Argument& a) {
  // The samples for expressions and points contain operators, so a walk that stopped after the
  // first number would leave its cursor short of the command's.
  switch (a.kind) {
    case ArgumentKind::Colour: return "'red'";
    case ArgumentKind::Expression: return "3+4*2";
    case ArgumentKind::Point: return "10+1, 20";
    case ArgumentKind::Integer:
    case ArgumentKind::Fill: return "1";
    case ArgumentKind::IntegerPair: return "30, 40";
    case ArgumentKind::Real: return "1.5";
    case ArgumentKind::ShapeName: return "2x 'shape'";
    case ArgumentKind::Variable: return "a$";
    case ArgumentKind::NumberWord: return "2.5";
    // The remaining kinds, among them file names and labels, are written as a quoted word.
    default: return "'name'";
  }
}

std::string SampleArguments(const ArgumentList& arguments) {
  std::string line;
  for (const Argument& a : arguments) {
    // Each repetition is written out with a comma after it, also the last: an Integer repeated
    // twice gives " 1, 1,".
    for (uint8_t i = 0; i < a.repeat; ++i) line.append(" ").append(SampleOf(a)).append(",");
  }
  return line;
}

// A run to try lines on: the screen set up, the messages kept.
struct Trial {
  // The order of these members matters: the machine is built from the folder and the streams, and
  // the runtime from the machine. They are destroyed in reverse, so nothing outlives what it was
  // built on.
  testing::ScratchFolder folder;
  std::ostringstream out, err;
  Machine machine{testing::ShowOptions(folder, out, err)};
  Runtime rt{machine};
  Trial() { SetUpVideo(rt); }
};

// The walk of a row's arguments ends where its command stops reading: the signature says
// what the command reads. Rows whose commands wait for a key or time, or start another
// script, are left out.
TEST(CommandTableTest, WalkingTheSignatureReadsWhatTheCommandReads) {
  const std::string_view waiting[] = {"input", "selectf", "delay", "wait_key_music", "run", "quit", "playvoice"};
  std::vector<std::string> lines;
  for (const CommandRow& row : CommandRows()) {
    if (std::find(std::begin(waiting), std::end(waiting), row.word) != std::end(waiting)) continue;
    if (row.word == "set") {
      // What follows "set" depends on its key, so each key gets a line of its own, such as "set
      // tempo 3+4*2, trailing".
      for (const SetKeyRow& key : SetKeyRows()) {
        lines.push_back("set " + std::string(key.word) + SampleArguments(key.arguments) + " trailing");
      }
      continue;
    }
    // The trailing word gives a reader that goes too far something to run into, so the cursors can
    // differ; at the bare end of a line the mistake could stay hidden.
    lines.push_back(std::string(row.word) + SampleArguments(row.arguments) + " trailing");
  }
  for (const std::string& line : lines) {
    // Each line gets two fresh runs, one that executes it and one that only walks its arguments,
    // so neither the cursor nor the state of one can affect the other or the next line.
    Trial run, walk;
    testing::RunWholeLine(run.rt, line);
    walk.rt.script.LineBuffer = line;
    // The walk starts at the first space, just behind the command word. The trailing word
    // guarantees that space even for a command without arguments.
    walk.rt.args.ArgumentCursor = static_cast<int32_t>(line.find(' '));
    const CommandRow* row = FindCommandRow(walk.rt.script.LineBuffer.substr(0, line.find(' ')));
    ASSERT_NE(row, nullptr) << line;
    size_t read = 0;
    // For a "set" line the row is that of "set" itself, so the walk has to get from the key word
    // to that key's own arguments to end where the command does.
    WalkArguments(walk.rt, row->arguments, [&read](const Argument&, int32_t, int32_t) { ++read; });
    EXPECT_EQ(walk.rt.args.ArgumentCursor, run.rt.args.ArgumentCursor) << line;
    // The last word read is compared as well, because equal cursors alone would not show that both
    // cut the text the same way.
    EXPECT_EQ(walk.rt.args.ArgumentWord, run.rt.args.ArgumentWord) << line;
    // Counting the visits catches a walk that reports nothing for a row with arguments, or
    // something for a row without.
    EXPECT_EQ(read > 0, !row->arguments.empty()) << line;
  }
}

}  // namespace
}  // namespace sirvane
