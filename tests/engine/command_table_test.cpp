// The command table: every word has one row, in its place, and what the rows say about a line.
#include "interpreter/command_table.h"

#include <gtest/gtest.h>

#include <string>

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
// The order counts: SetKeyRows is compared with this list position by position.
constexpr std::string_view kSetKeys[kSetKeyCount] = {
    "scale", "color", "background", "instrument", "tempo", "songtempo", "tune", "volume", "stereo", "mono",
};
// clang-format on

TEST(CommandTableTest, EveryWordHasOneRowWithItsNumber) {
  for (int16_t n = 0; n < kCommandCount; ++n) {
    // A word's position in the list is its command number, so inserting or moving a word shifts
    // the numbers of those after it.
    const std::string_view word = kTableWords[n];
    EXPECT_EQ(LookUpCommand(word), n) << word;
    // A known word with a letter added must not match as a prefix; kCommandCount is the answer for
    // a word that is not found.
    EXPECT_EQ(LookUpCommand(std::string(word) + "x"), kCommandCount) << word;
    const CommandRow* row = FindCommandRow(word);
    ASSERT_NE(row, nullptr) << word;
    EXPECT_EQ(row->word, word);
    EXPECT_EQ(row->number, n);
  }
  const auto rows = CommandRows();
  // "undo" has the last number of the table, but its row stands among the words after it. The 1 is
  // taken off so that it is not counted twice.
  ASSERT_EQ(rows.size(), size_t{kCommandCount - 1 + kWordsAfterTable});
  const std::string_view after[] = {"input", "selectf", "select", "onkey", "undo"};
  for (size_t i = 0; i < kWordsAfterTable; ++i) {
    const CommandRow& row = rows[kCommandCount - 1 + i];
    EXPECT_EQ(row.word, after[i]);
    EXPECT_EQ(row.dispatch, Dispatch::AfterTable);
    // Comparing addresses shows that the lookup returns the row in the table itself, and that
    // "undo" has no second row found before this one.
    EXPECT_EQ(FindCommandRow(after[i]), &row);
  }
  // Letter case is ignored in a lookup.
  EXPECT_EQ(FindCommandRow("GoTo")->number, static_cast<int16_t>(Command::Goto));
  EXPECT_EQ(FindCommandRow("a$"), nullptr);
}

TEST(CommandTableTest, EveryRowHasABodyUnlessItLeavesTheLineUnhandled) {
  for (const CommandRow& row : CommandRows()) {
    const bool unhandled = row.mark == LineMark::Unhandled;
    // This checks both directions: a handled row without a body fails, and so does an unhandled
    // row that has one.
    EXPECT_EQ(row.body == nullptr, unhandled) << row.word;
    const bool sayWord =
        row.number >= static_cast<int16_t>(Command::Female) && row.number <= static_cast<int16_t>(Command::Sayhigh);
    // The unhandled words are exactly the numbers 16 to 25, from "female" to "sayhigh". The range
    // check depends on these words staying together; "saybox" lies outside it and needs a body.
    EXPECT_EQ(unhandled, sayWord) << row.word;
  }
}

TEST(CommandTableTest, SetKeysAndAssignmentsInTheirOrder) {
  const auto keys = SetKeyRows();
  ASSERT_EQ(keys.size(), size_t{kSetKeyCount});
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].word, kSetKeys[i]);
    EXPECT_NE(keys[i].body, nullptr) << kSetKeys[i];
    // The key must lead back to the same row, not to an equal one elsewhere, so a duplicate key
    // earlier in the table would fail here.
    EXPECT_EQ(FindSetKeyRow(std::string(kSetKeys[i])), &keys[i]);
  }
  EXPECT_EQ(FindSetKeyRow("COLOR"), &keys[1]);
  EXPECT_EQ(FindSetKeyRow("colour"), nullptr);
  const auto assignments = AssignmentLineRows();
  ASSERT_EQ(assignments.size(), size_t{kAssignmentCount});
  // The first suffix is made a string so that the plus signs join characters instead of adding
  // their codes.
  EXPECT_EQ(
      std::string(1, assignments[0].suffix) + assignments[1].suffix + assignments[2].suffix + assignments[3].suffix,
      "$%!#");
}

// What the signatures say of a few lines a show checker relies on.
TEST(CommandTableTest, SignaturesNameWhatTheCommandsRead) {
  const CommandRow* playmusic = FindCommandRow("playmusic");
  // The count is asserted before the arguments are indexed.
  ASSERT_EQ(playmusic->arguments.size(), 1u);
  EXPECT_EQ(playmusic->arguments[0].kind, ArgumentKind::FileName);
  EXPECT_EQ(playmusic->arguments[0].extension, ".cmf");
  EXPECT_EQ(FindCommandRow("run")->arguments[0].extension, ".qap");
  EXPECT_EQ(FindCommandRow("loadpcx")->arguments[0].extension, "");
  EXPECT_EQ(FindCommandRow("goto")->arguments[0].kind, ArgumentKind::Label);
  EXPECT_EQ(FindCommandRow("set")->arguments[0].kind, ArgumentKind::SetKey);
  EXPECT_EQ(FindCommandRow("print1")->arguments[1].limit, 254);
  EXPECT_EQ(FindCommandRow("selectf")->arguments[1].repeat, 9);
  const CommandRow* box3d = FindCommandRow("box3d");
  // The fill is the tenth and last argument, so the count and index 9 belong together.
  ASSERT_EQ(box3d->arguments.size(), 10u);
  EXPECT_EQ(box3d->arguments[9].kind, ArgumentKind::Fill);
  // The keys of "set" carry signatures of their own: the row of "set" names only the key, and what
  // follows is found through the key's row.
  EXPECT_EQ(FindSetKeyRow("tempo")->arguments[0].kind, ArgumentKind::Expression);
}

}  // namespace
}  // namespace sirvane
