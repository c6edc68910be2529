// The manual's entries made from the rows: every row says what it does, and its entry prints it.
#include "interpreter/command_manual.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "interpreter/command_table.h"

namespace sirvane {
namespace {

// A description is one or two sentences: a capital first, a full stop last, no markup of its own.
void ExpectDescribed(std::string_view name, std::string_view description, const ManualEntry& plain) {
  ASSERT_FALSE(description.empty()) << name << " has no description";
  EXPECT_TRUE(std::isupper(static_cast<unsigned char>(description.front()))) << name << ": " << description;
  EXPECT_EQ(description.back(), '.') << name << ": " << description;
  EXPECT_EQ(plain.notes.find(description), 1u) << name << ": the entry does not open with its description";
}

TEST(CommandManualTest, EveryEntryOpensWithItsRowsDescription) {
  for (const CommandRow& row : CommandRows()) {
    ExpectDescribed(row.word, row.description, EntryOf(row, ManualMarkup::Plain));
  }
  for (const SetKeyRow& key : SetKeyRows()) {
    ExpectDescribed("set " + std::string(key.word), key.description, EntryOf(key, ManualMarkup::Plain));
  }
  for (const AssignmentRow& row : AssignmentLineRows()) {
    ExpectDescribed(std::string(1, row.suffix), row.description, EntryOf(row, ManualMarkup::Plain));
  }
}

// The description comes first, then what the arguments and the line's outcome add.
TEST(CommandManualTest, TheDescriptionComesBeforeTheNotes) {
  EXPECT_EQ(EntryOf(*FindCommandRow("say"), ManualMarkup::Plain).notes,
            " A speech command, not available. Not run: the line stops the script with a syntax error.");
  const std::string song = EntryOf(*FindCommandRow("playmusic"), ManualMarkup::Scdoc).notes;
  EXPECT_NE(song.find("count from its start. .cmf is appended to _song_."), std::string::npos) << song;
}

}  // namespace
}  // namespace sirvane
