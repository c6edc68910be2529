// The BIOS keyboard buffer and the resolution of file names a show gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/show_files.h"

namespace sirvane {
namespace {

namespace fs = std::filesystem;

// The pushed words differ, so taking them back proves their order. A push into the full buffer is
// refused and leaves the older words as they were, and taking from the empty buffer gives 0.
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

// The process id in the folder's name keeps test processes that run side by side apart; what an
// earlier run with the same id left is removed first.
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

// A name is matched folder by folder from the show folder down: "intro.cmf" alone is not found, as
// the file lies in Songs, and neither is a name cut short.
TEST_F(ShowFiles, NamesResolveIgnoringCaseWithBackslashes) {
  const fs::path intro = folder_ / "Songs" / "Intro.CMF";
  for (const char* name : {"Songs/Intro.CMF", "songs\\intro.cmf", "SONGS/INTRO.CMF", ".\\songs\\Intro.cmf"}) {
    const auto found = machine_->LookUpFile(name).path;
    ASSERT_TRUE(found) << name;
    // Compares the files and not the paths, whose spelling may differ.
    EXPECT_TRUE(fs::equivalent(*found, intro)) << name;
  }
  for (const char* name : {"missing.cmf", "songs\\intro.cm", "intro.cmf", "", "nosuch\\intro.cmf"}) {
    EXPECT_FALSE(machine_->LookUpFile(name).path) << name;
  }
}

// The show folder is folder_/show; folder_ itself holds what the show must not read.
TEST_F(ShowFiles, AShowReadsOnlyInsideItsFolderTree) {
  // Songs serves as the show folder here, which puts the secret file in folder_ just outside it.
  const fs::path show = folder_ / "Songs";
  std::ofstream(folder_ / "secret.txt") << "x";
  fs::create_directories(show / "Sub");
  std::ofstream(show / "Sub" / "Lyric.TXT") << "x";
  fs::create_symlink(show / "Sub" / "Lyric.TXT", show / "inside.txt");
  fs::create_symlink(folder_ / "secret.txt", show / "outside.txt");
  // A link to a folder above the show: up/secret.txt contains no ".." and still leads out.
  fs::create_symlink(folder_, show / "Up");
  const std::string absolute = (folder_ / "secret.txt").string();
  struct Case {
    std::string name;
    bool found;
    std::string problem;
  };
  // A ".." is fine as long as it stays inside: sub\..\intro.cmf is Songs/Intro.CMF. Problems
  // repeat the name as the show gave it, with backslashes turned: sub\gone\nothing.txt is reported
  // as sub/gone.
  const Case cases[] = {
      {"sub\\..\\intro.cmf", true, ""},
      {"sub/../sub/lyric.txt", true, ""},
      {"inside.txt", true, ""},
      {"..\\secret.txt", false, "\"..\" leads outside the show folder"},
      {"sub/../../secret.txt", false, "\"..\" leads outside the show folder"},
      {absolute, false, "an absolute path, outside the show folder"},
      {"outside.txt", false,
       "a symbolic link to " + fs::canonical(folder_ / "secret.txt").string() + ", outside the show folder"},
      {"up/secret.txt", false,
       "a symbolic link to " + fs::canonical(folder_ / "secret.txt").string() + ", outside the show folder"},
      {"sub", false, "a folder, not a file"},
      {"nothing.txt", false, "no such file"},
      {"gone/nothing.txt", false, "there is no folder gone"},
      {"sub\\gone\\nothing.txt", false, "there is no folder sub/gone"},
      {"sub/lyric.txt/x", false, "sub/lyric.txt is a file, not a folder"},
  };
  for (const Case& c : cases) {
    const ShowFileLookup lookup = LookUpShowFile(show, c.name, false);
    // Taken from the wording: a problem that contains "outside" must also set the flag and end
    // with the hint about the option. A new case has to keep to this.
    const bool outside = c.problem.find("outside") != std::string::npos;
    EXPECT_EQ(lookup.path.has_value(), c.found) << c.name;
    EXPECT_EQ(lookup.problem, outside ? c.problem + " (--allow-outside-files allows it)" : c.problem) << c.name;
    EXPECT_EQ(lookup.outside, outside) << c.name;
  }
  // The option lifts the rule, and only that rule.
  for (const char* name : {"..\\secret.txt", "outside.txt", "up/secret.txt"}) {
    EXPECT_TRUE(LookUpShowFile(show, name, true).path) << name;
  }
  EXPECT_TRUE(LookUpShowFile(show, absolute, true).path);
  // With outside files allowed, a folder is still refused.
  EXPECT_EQ(LookUpShowFile(show, "sub", true).problem, "a folder, not a file");
  // A show folder that is not there, named as the command line names it.
  for (const fs::path& missing : {fs::path("no-such-show"), folder_ / "no-such-show"}) {
    // A missing show folder is reported in place of the missing file, with its path as given,
    // relative or absolute.
    EXPECT_EQ(LookUpShowFile(missing, "menu.sys", false).problem,
              "the show folder " + missing.string() + " does not exist");
  }
}

// Every loader warns once, naming the file and why; nothing else changes.
TEST_F(ShowFiles, FilesThatCannotBeReadAreNamedWithTheReason) {
  // A machine of its own, since the fixture's is not given a stream that the test can read.
  std::ostringstream err;
  MachineOptions options;
  options.showFolder = folder_;
  options.standardError = &err;
  Machine machine(options);
  EXPECT_FALSE(machine.OpenFile("song", "songs"));
  EXPECT_FALSE(machine.OpenFile("picture", "../x.pcx"));
  EXPECT_FALSE(machine.CanOpenFile("marker", "none.eb"));  // an absent marker is no fault
  const auto intro = machine.OpenFile("song", "songs\\intro.cmf");
  ASSERT_TRUE(intro);
  // Asking for more bytes than the file holds gives those there are, here one.
  EXPECT_EQ(intro->ReadFirst(100), std::vector<uint8_t>{'x'});
  // The whole output is compared, so it also proves that the absent marker and the song that
  // opened wrote nothing.
  EXPECT_EQ(err.str(),
            "sirvane: cannot open song file songs: a folder, not a file\n"
            "sirvane: cannot open picture file ../x.pcx: \"..\" leads outside the show folder "
            "(--allow-outside-files allows it)\n");
}

// An existing file is matched whatever its case, so time.dat does not become a second file beside
// Time.DAT. For a new file the folder takes its spelling from the disk and the name keeps the one
// given: SONGS\new.txt becomes Songs/new.txt.
TEST_F(ShowFiles, NewFilesReuseAnExistingMatchOrGoInTheShowFolder) {
  EXPECT_EQ(machine_->PathForNewFile("time.dat"), folder_ / "Time.DAT");
  EXPECT_EQ(machine_->PathForNewFile("notes.txt"), folder_ / "notes.txt");
  EXPECT_EQ(machine_->PathForNewFile("SONGS\\new.txt"), folder_ / "Songs" / "new.txt");
}

}  // namespace
}  // namespace sirvane
