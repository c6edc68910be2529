// Files opened inside a folder tree: links and ".." followed only inside it, also while another
// process swaps a link between an inside and an outside file.
#include "platform/beneath_open.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/machine.h"

namespace sirvane {
namespace {

namespace fs = std::filesystem;

constexpr int kMostRuns = 200000;  // the race runs are bounded whatever the scheduler does

class BeneathOpen : public ::testing::TestWithParam<BeneathWalk> {
 protected:
  void SetUp() override {
    base_ = fs::path(::testing::TempDir()) / ("sirvane_beneath_" + std::to_string(::getpid()));
    fs::remove_all(base_);
    show_ = base_ / "show";
    fs::create_directories(show_ / "sub" / "deeper");
    fs::create_directories(base_ / "outside");
    std::ofstream(show_ / "inside.txt") << "inside";
    std::ofstream(show_ / "sub" / "deeper" / "song.cmf") << "song";
    std::ofstream(base_ / "outside" / "secret.txt") << "secret";
    std::ofstream(base_ / "secret.txt") << "secret";
    root_.Reset(open(show_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    rootPath_ = fs::canonical(show_);
  }
  void TearDown() override { fs::remove_all(base_); }

  // What opening `name` under the show gives: its text, or "!" and the problem, "!OUT" when
  // the way led outside.
  std::string Read(const fs::path& name) {
    std::string problem;
    bool outside = false;
    const UniqueFd fd = OpenBeneath(root_.Get(), rootPath_, name, problem, outside, GetParam());
    if (!fd.IsOpen()) return outside ? "!OUT" : "!" + problem;
    char text[64];
    const ssize_t size = read(fd.Get(), text, sizeof text);
    return std::string(text, static_cast<size_t>(std::max<ssize_t>(size, 0)));
  }

  fs::path base_, show_, rootPath_;
  UniqueFd root_;
};

TEST_P(BeneathOpen, FollowsLinksAndClimbsOnlyInsideTheTree) {
  fs::create_symlink("inside.txt", show_ / "same.txt");
  fs::create_symlink("../inside.txt", show_ / "sub" / "up.txt");
  fs::create_symlink("deeper", show_ / "sub" / "folder");
  fs::create_symlink(rootPath_ / "inside.txt", show_ / "absolute_in.txt");
  fs::create_symlink("../secret.txt", show_ / "out.txt");
  fs::create_symlink(base_ / "outside", show_ / "away");
  fs::create_symlink("../../../secret.txt", show_ / "sub" / "deeper" / "far.txt");
  fs::create_symlink("loop", show_ / "loop");
  mkfifo((show_ / "pipe").c_str(), 0600);
  const std::pair<const char*, const char*> cases[] = {
      {"inside.txt", "inside"},
      {"same.txt", "inside"},
      {"sub/up.txt", "inside"},
      {"sub/folder/song.cmf", "song"},
      {"sub/deeper/../../inside.txt", "inside"},
      {"absolute_in.txt", "inside"},
      {"out.txt", "!OUT"},
      {"away/secret.txt", "!OUT"},
      {"sub/deeper/far.txt", "!OUT"},
      {"../secret.txt", "!OUT"},
      {"sub/../../secret.txt", "!OUT"},
      {"none.txt", "!No such file or directory"},
      {"sub", "!a folder, not a file"},
      {"pipe", "!a pipe, not a file"},
      {"loop", "!Too many levels of symbolic links"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(Read(name), expected) << name;
}

// A second process swaps a link (the file itself, or a folder on the way) between an inside
// and an outside target while the show opens and reads it: not one outside byte is read.
TEST_P(BeneathOpen, ASwappedLinkNeverLeadsOutside) {
  fs::create_directories(show_ / "inside_folder");
  std::ofstream(show_ / "inside_folder" / "secret.txt") << "inside";
  for (const char* link : {"file.txt", "folder"}) {
    const fs::path place = show_ / link;
    const bool isFolder = std::string(link) == "folder";
    const fs::path in = isFolder ? fs::path("inside_folder") : fs::path("inside.txt");
    const fs::path out = isFolder ? base_ / "outside" : base_ / "secret.txt";
    fs::create_symlink(in, place);
    std::atomic<bool> stop = false;
    std::atomic<int> swaps = 0;
    std::thread swapper([&] {
      const fs::path spare = show_ / ".spare";
      for (bool outside = true; !stop; outside = !outside, ++swaps) {
        std::error_code error;
        fs::remove(spare, error);
        fs::create_symlink(outside ? out : in, spare, error);
        fs::rename(spare, place, error);  // atomic: the name is always one link or the other
      }
    });
    while (swaps < 2) std::this_thread::yield();
    // At least 1000 runs, and on until both targets have been met often (bounded).
    int insideReads = 0, refused = 0, run = 0;
    for (; run < kMostRuns && (run < 1000 || insideReads < 50 || refused < 50); ++run) {
      const std::string text = Read(isFolder ? "folder/secret.txt" : "file.txt");
      ASSERT_NE(text, "secret") << link << " read outside in run " << run;
      insideReads += text == "inside";
      refused += text == "!OUT";
    }
    stop = true;
    swapper.join();
    EXPECT_GT(insideReads, 0) << link;  // the race was run: both targets were met
    EXPECT_GT(refused, 0) << link;
    fs::remove(place);
  }
}

INSTANTIATE_TEST_SUITE_P(Walks, BeneathOpen, ::testing::Values(BeneathWalk::Kernel, BeneathWalk::Components),
                         [](const auto& info) { return info.param == BeneathWalk::Kernel ? "Kernel" : "Components"; });

// The same race through what a show uses, the machine's lookup and open, reading in a loop.
TEST(ShowFileRace, TheMachineReadsNoOutsideByteWhileALinkIsSwapped) {
  const fs::path base = fs::path(::testing::TempDir()) / ("sirvane_race_" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "show");
  std::ofstream(base / "show" / "inside.txt") << "inside";
  std::ofstream(base / "secret.txt") << "secret";
  fs::create_symlink("inside.txt", base / "show" / "Lyrics.txt");
  std::ostringstream err;
  MachineOptions options;
  options.showFolder = base / "show";
  options.standardError = &err;
  Machine machine(options);
  std::atomic<bool> stop = false;
  std::atomic<int> swaps = 0;
  std::thread swapper([&] {
    for (bool outside = true; !stop; outside = !outside, ++swaps) {
      std::error_code error;
      fs::remove(base / "show" / ".spare", error);
      fs::create_symlink(outside ? base / "secret.txt" : fs::path("inside.txt"), base / "show" / ".spare", error);
      fs::rename(base / "show" / ".spare", base / "show" / "Lyrics.txt", error);
    }
  });
  while (swaps < 2) std::this_thread::yield();
  int outsideReads = 0, insideReads = 0, refused = 0;
  for (int run = 0; run < kMostRuns && (run < 1000 || insideReads < 50 || refused < 50); ++run) {
    std::string problem;
    const auto reader = machine.TryOpenFile("lyrics.TXT", problem);
    refused += reader == nullptr;
    if (!reader) continue;
    const std::vector<uint8_t> bytes = reader->ReadFirst(64);
    outsideReads += std::string(bytes.begin(), bytes.end()) == "secret";
    insideReads += std::string(bytes.begin(), bytes.end()) == "inside";
  }
  stop = true;
  swapper.join();
  fs::remove_all(base);
  EXPECT_EQ(outsideReads, 0);
  EXPECT_GT(insideReads, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace sirvane
