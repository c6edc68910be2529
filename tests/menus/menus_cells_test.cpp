// Menu slots and key bindings in-process: the key-name codes, the slot a typed word selects,
// and the limit of the binding table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "interpreter/runtime.h"
#include "menus/dialogs.h"
#include "menus/key_bindings.h"
#include "menus/menu_state.h"
#include "menus/menus.h"
#include "support/scratch_folder.h"
#include "support/show_run.h"

namespace sirvane {
namespace {

// Code 0 stands for a name that is no key, as with "f11", "enter" and the empty name. A single
// character is its own code, so "a" and "A" stay two keys.
TEST(KeyCodeOfNameTest, NamedKeysIgnoreCaseSingleCharactersDoNot) {
  const struct {
    const char* name;
    uint16_t code;
  } cases[] = {
      {"f1", 0x3B00},     {"F1", 0x3B00},   {"f10", 0x4400}, {"<-", 0x4B00},  {"->", 0x4D00},
      {"PgDown", 0x5100}, {"pgup", 0x4900}, {"Esc", 27},     {"del", 0x5300}, {"a", 'a'},
      {"A", 'A'},         {" ", ' '},       {"f11", 0},      {"", 0},         {"enter", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyCodeOfName(c.name), c.code) << c.name;
}

// A leading number is enough, so "3x" selects slot 3. "-65533" would wrap to 3 in sixteen bits,
// and the last word is too large for 64 bits; both must still give slot 10.
TEST(MenuSlotOfWordTest, NumbersOneToTenSelectTheirSlotAllElseSlotTen) {
  const struct {
    const char* word;
    size_t slot;
  } cases[] = {
      {"1", 1},
      {"3", 3},
      {"9", 9},
      {"10", 10},
      {"+4", 4},
      {"3x", 3},
      {"0", 10},
      {"11", 10},
      {"-1", 10},
      {"-65533", 10},
      {"x", 10},
      {"undo", 10},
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
  // The unknown key takes a place too, with code 0. That leaves 25 for the letters, so 'y' is the
  // last one bound and 'z' is refused.
  EXPECT_EQ(bindings[0].code, 0);
  EXPECT_EQ(bindings[25].code, 'y');
  EXPECT_EQ(bindings[25].target, "a_long_target_name") << "target names are kept whole";
  const std::string err = run.err.str();
  EXPECT_NE(err.find("keys.qap:1: onkey: 'f11' names no key\n"), std::string::npos) << err;
  EXPECT_NE(err.find("keys.qap:27: onkey: all 26 key bindings are in use; 'z' is not bound\n"), std::string::npos)
      << err;
}

// The dialog's labels in the font file's lettering: in 640x480 they stand in rows 420 to 443
// from x = 80; in 320x200 they lie below the screen. Either way the colour is 14 afterwards.
TEST(DrawDialogTest, LabelsAtRow420ClippedIn320x200AndColour14After) {
  const testing::ScratchFolder folder;
  folder.Write("MODERN.FON", "stand-in font file");
  const struct {
    uint8_t mode;
    bool labelsShown;
  } cases[] = {{19, false}, {18, true}};
  // A new machine for each mode, so that pixels of one case are not counted in the other.
  for (const auto& c : cases) {
    MachineOptions options;
    options.showFolder = folder.Path();
    Machine machine(options);
    Runtime rt(machine);
    rt.gfx.GfxSetVideoMode(c.mode);
    // Any start colour but 14 would do; it shows that the dialog sets the colour itself.
    rt.gfx.GfxSetColour(3);
    DrawDialog(rt, *FindDialog("yesno"));
    // The mode is widened to int because a uint8_t would be printed as a character.
    EXPECT_EQ(rt.gfx.Colour(), 14) << int{c.mode};
    const VideoState& video = machine.Video();
    int painted = 0, paintedOutside = 0;
    for (int y = 0; y < video.geometry.height; ++y) {
      for (int x = 0; x < video.geometry.width; ++x) {
        if (video.Pixel(x, y) == 0) continue;
        ++painted;
        // In the 200-row mode each painted pixel would count here, as y stays below 420.
        if (y < 420 || y >= 444 || x < 80 || video.Pixel(x, y) != 14) ++paintedOutside;
      }
    }
    EXPECT_EQ(painted > 0, c.labelsShown) << int{c.mode};
    EXPECT_EQ(paintedOutside, 0) << int{c.mode};
  }
}

}  // namespace
}  // namespace sirvane
