// The BIOS keyboard buffer and the resolution of file names a show gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/keyboard.h"
#include "platform/machine.h"

namespace sirvane {
namespace {

namespace fs = std::filesystem;

TEST(BiosKeyboard, HoldsSixteenWordsInOrderAndDropsKeysWhenFull) {
  BiosKeyboard keyboard;
  for (uint16_t i = 0; i < BiosKeyboard::kCapacity; ++i) EXPECT_TRUE(keyboard.Push(0x1E61 + i));
  EXPECT_FALSE(keyboard.Push(0x011B));
  for (uint16_t i = 0; i < BiosKeyboard::kCapacity; ++i) EXPECT_EQ(keyboard.Take(), 0x1E61 + i);
  EXPECT_FALSE(keyboard.Waiting());
  EXPECT_EQ(keyboard.Take(), 0);
  // The ring wraps: room again after taking.
  EXPECT_TRUE(keyboard.Push(0x3920));
  EXPECT_EQ(keyboard.Peek(), 0x3920);
}

class ShowFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / ("sirvane_files_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "Songs");
    std::ofstream(folder_ / "Songs" / "Intro.CMF") << "x";
    std::ofstream(folder_ / "Time.DAT") << "x";
    MachineOptions options;
    options.showFolder = folder_;
    machine_ = std::make_unique<Machine>(options);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
  std::unique_ptr<Machine> machine_;
};

TEST_F(ShowFiles, NamesResolveIgnoringCaseWithBackslashes) {
  const fs::path intro = folder_ / "Songs" / "Intro.CMF";
  for (const char* name : {"Songs/Intro.CMF", "songs\\intro.cmf", "SONGS/INTRO.CMF", ".\\songs\\Intro.cmf"}) {
    const auto found = machine_->ResolveFile(name);
    ASSERT_TRUE(found) << name;
    EXPECT_TRUE(fs::equivalent(*found, intro)) << name;
  }
  for (const char* name : {"missing.cmf", "songs\\intro.cm", "intro.cmf", "", "nosuch\\intro.cmf"}) {
    EXPECT_FALSE(machine_->ResolveFile(name)) << name;
  }
}

TEST_F(ShowFiles, NewFilesReuseAnExistingMatchOrGoInTheShowFolder) {
  EXPECT_EQ(machine_->PathForNewFile("time.dat"), folder_ / "Time.DAT");
  EXPECT_EQ(machine_->PathForNewFile("notes.txt"), folder_ / "notes.txt");
  EXPECT_EQ(machine_->PathForNewFile("SONGS\\new.txt"), folder_ / "Songs" / "new.txt");
}

}  // namespace
}  // namespace sirvane
