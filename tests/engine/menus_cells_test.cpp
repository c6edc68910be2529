// Menu slots and key bindings in-process: the key-name codes, the slot a typed word selects,
// and the limit of the binding table.
#include <gtest/gtest.h>

#include "engine/key_bindings.h"
#include "engine/menus.h"
#include "show_run.h"

namespace sirvane {
namespace {

TEST(KeyCodeOfNameTest, NamedKeysIgnoreCaseSingleCharactersDoNot) {
  const struct {
    const char* name;
    // A key without a character of its own has zero in the low byte, as F1's 0x3B00; a single
    // character is its own code, and 0 says that the name is unknown.
    uint16_t code;
  } cases[] = {
      {"f1", 0x3B00}, {"F1", 0x3B00},   {"f10", 0x4400}, {"<-", 0x4B00}, {"->", 0x4D00}, {"PgDown", 0x5100},
      {"pgup", 0x4900}, {"Esc", 27},     {"del", 0x5300}, {"a", 'a'},     {"A", 'A'},     {" ", ' '},
      {"f11", 0},      {"", 0},          {"enter", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyCodeOfName(c.name), c.code) << c.name;
}

// The number is read from the start of the word, so "3x" gives 3. The row with -65533 guards
// against a cut to 16 bits before the range check, which would turn it into 3.
TEST(MenuSlotOfWordTest, NumbersOneToTenSelectTheirSlotAllElseSlotTen) {
  const struct {
    const char* word;
    size_t slot;
  } cases[] = {
      {"1", 1}, {"3", 3},    {"9", 9},     {"10", 10},   {"+4", 4},  {"3x", 3},
      {"0", 10}, {"11", 10}, {"-1", 10},   {"-65533", 10}, {"x", 10}, {"undo", 10},
      {"99999999999999999999", 10},
  };
  for (const auto& c : cases) EXPECT_EQ(MenuSlotOfWord(c.word), c.slot) << c.word;
}

TEST(OnKeyTest, UnknownNamesWarnAndBindingsPastTwentySixAreRefused) {
  std::string script = "onkey 'f11' 'x'\n";
  for (char key = 'a'; key <= 'z'; ++key) script += "onkey '" + std::string(1, key) + "' 'a_long_target_name'\n";
  testing::ShowRun run;
  run.Write("keys.qap", script);
  EXPECT_EQ(run.Run("keys"), 0);
  const auto& bindings = run.rt().menus.KeyBindings;
  ASSERT_EQ(bindings.size(), 26u);
  EXPECT_EQ(bindings[0].code, 0);
  EXPECT_EQ(bindings[25].code, 'y');
  EXPECT_EQ(bindings[25].target, "a_long_target_name") << "target names are kept whole";
  EXPECT_EQ(run.err.str(),
            "sirvane: onkey on line 1: 'f11' names no key\n"
            "sirvane: onkey on line 27: all 26 key bindings are in use; 'z' is not bound\n");
}

}  // namespace
}  // namespace sirvane
