/*
 * Checks replacement of a file's contents as one step: the new text takes over the name
 * completely, or the call fails and what stood there stays. Each test works in its own scratch
 * folder, calls ReplaceFileWhole, and reads the results back from disk. Counting the folder's
 * entries afterwards shows whether a temporary file was left behind. The cases go from plain files
 * and links through a fault before the rename to refused targets and leftovers of dead processes.
 */
#include "platform/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "support/scratch_folder.h"

namespace sirvane {
namespace {

using testing::ReadWholeFile;
using testing::ScratchFolder;

// The iterator skips just "." and "..", so temporaries whose names begin with a dot are counted
// too.
size_t EntriesIn(const std::filesystem::path& folder) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

TEST(ReplaceFileWhole, ReplacesTheFileAndALinkWithoutFollowingIt) {
  ScratchFolder dir;
  std::string error;
  ASSERT_TRUE(ReplaceFileWhole(dir / "Time.dat", "first", error)) << error;
  EXPECT_EQ(ReadWholeFile(dir / "Time.dat"), "first");
  ASSERT_TRUE(ReplaceFileWhole(dir / "Time.dat", "second", error)) << error;
  EXPECT_EQ(ReadWholeFile(dir / "Time.dat"), "second");

  // Writing through the link would land in private.txt, so its text shows whether the link was
  // followed.
  std::ofstream(dir / "private.txt") << "keep me";
  std::filesystem::remove(dir / "Time.dat");
  std::filesystem::create_symlink(dir / "private.txt", dir / "Time.dat");
  ASSERT_TRUE(ReplaceFileWhole(dir / "Time.dat", "taps", error)) << error;
  EXPECT_EQ(ReadWholeFile(dir / "private.txt"), "keep me");
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "Time.dat"));
  EXPECT_EQ(ReadWholeFile(dir / "Time.dat"), "taps");
  EXPECT_EQ(EntriesIn(dir.Path()), 2u) << "no temporary file is left";
}

TEST(ReplaceFileWhole, AFaultBeforeTheRenameLeavesTheOldFileWhole) {
  ScratchFolder dir;
  std::ofstream(dir / "Time.dat") << "old taps";
  std::string error;
  std::string seenBetween;
  // Runs once the new text is written but not yet renamed, and records what a reader of the name
  // would see at that moment.
  const auto fault = [&] {
    seenBetween = ReadWholeFile(dir / "Time.dat");
    throw std::runtime_error("fault");
  };
  EXPECT_THROW(ReplaceFileWhole(dir / "Time.dat", "new taps", error, fault), std::runtime_error);
  EXPECT_EQ(seenBetween, "old taps") << "the new log is written beside the old one";
  EXPECT_EQ(ReadWholeFile(dir / "Time.dat"), "old taps");
  EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "no temporary file is left";
}

TEST(ReplaceFileWhole, AFolderOrPipeOfThatNameIsLeftAlone) {
  ScratchFolder dir;
  std::filesystem::create_directory(dir / "folder");
  // Nothing holds the other end of this pipe, so a plain blocking open would hang the test.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  for (const char* name : {"folder", "pipe"}) {
    std::string error;
    EXPECT_FALSE(ReplaceFileWhole(dir / name, "taps", error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe"));
  EXPECT_EQ(EntriesIn(dir.Path()), 2u);
}

TEST(ReplaceFileWhole, AReadOnlyFileIsLeftAsItWas) {
  ScratchFolder dir;
  std::ofstream(dir / "Time.dat") << "kept taps";
  // A rename needs write permission on the folder, not on the file it replaces, so the file's own
  // mode has to be looked at for this refusal.
  std::filesystem::permissions(dir / "Time.dat", std::filesystem::perms::owner_read);
  std::string error;
  EXPECT_FALSE(ReplaceFileWhole(dir / "Time.dat", "taps", error));
  EXPECT_EQ(error, "the file is read-only; it is left as it was");
  EXPECT_EQ(ReadWholeFile(dir / "Time.dat"), "kept taps");
}

// A run killed outright between its write and its rename leaves its temporary file: the next
// replacement removes it, unless the process that made it is still there.
TEST(ReplaceFileWhole, TemporariesOfAProcessThatIsGoneAreRemoved) {
  // Waiting for the child reaps it, so its id no longer names a process; unreaped, it would still
  // exist as a zombie. _exit keeps the child from running the test program's exit handlers.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  ScratchFolder dir;
  const std::string left = ".Time.dat.tmp-" + std::to_string(gone) + "-123";
  const std::string running = ".Time.dat.tmp-" + std::to_string(getpid()) + "-456";
  for (const std::string& name : {left, running, std::string(".Time.dat.tmp-notours"), std::string(".other.tmp-1-1")}) {
    std::ofstream(dir / name) << "x";
  }
  std::string error;
  ASSERT_TRUE(ReplaceFileWhole(dir / "Time.dat", "taps", error)) << error;
  EXPECT_FALSE(std::filesystem::exists(dir / left));
  EXPECT_TRUE(std::filesystem::exists(dir / running));
  // Four files were made, one was removed and Time.dat was added: 4 - 1 + 1 = 4.
  EXPECT_EQ(EntriesIn(dir.Path()), 4u);
}

TEST(ReplaceFileWhole, AFileThatCannotBeCreatedIsAnError) {
  ScratchFolder dir;
  std::string error;
  EXPECT_FALSE(ReplaceFileWhole(dir / "missing" / "Time.dat", "taps", error));
  EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
}  // namespace sirvane
