#include "platform/folder_listings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

namespace sirvane {
namespace {

namespace fs = std::filesystem;

// A kept listing is read again when its folder changes: an entry added, removed or renamed
// is seen at the next lookup, in a folder unchanged for a long time as in one just made.
TEST(FolderListings, FollowEveryChangeOfTheFolder) {
  const fs::path folder = fs::path(::testing::TempDir()) / ("sirvane_listings_" + std::to_string(::getpid()));
  for (const bool stillForLong : {true, false}) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "x.TXT") << "";
    std::ofstream(folder / "X.txt") << "";
    if (stillForLong) fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
    FolderListings listings;
    EXPECT_EQ(listings.MatchIgnoringCase(folder, "x.txt"), "X.txt") << "the first in name order";
    EXPECT_EQ(listings.MatchIgnoringCase(folder, "new.txt"), std::nullopt);
    std::ofstream(folder / "NEW.txt") << "";
    EXPECT_EQ(listings.MatchIgnoringCase(folder, "new.txt"), "NEW.txt");
    fs::rename(folder / "NEW.txt", folder / "Other.txt");
    EXPECT_EQ(listings.MatchIgnoringCase(folder, "new.txt"), std::nullopt);
    EXPECT_EQ(listings.MatchIgnoringCase(folder, "OTHER.TXT"), "Other.txt");
    fs::remove(folder / "X.txt");
    EXPECT_EQ(listings.MatchIgnoringCase(folder, "x.txt"), "x.TXT");
    EXPECT_EQ(listings.MatchIgnoringCase(folder / "none", "x.txt"), std::nullopt);
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace sirvane
