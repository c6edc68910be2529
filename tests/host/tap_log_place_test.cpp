/*
 * Checks which file PlaceTapLog chooses for the taps and what note it gives the user. An empty
 * file with an empty note is the plain case of a writable show folder, and a file named by the
 * option is returned as it is. For other folders the answer depends on XDG_STATE_HOME and HOME,
 * which the tests point at scratch folders through EnvironmentVariable objects that put the old
 * values back.
 */
#include "host/tap_log_place.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "support/scratch_folder.h"

namespace sirvane {
namespace {

using testing::ScratchFolder;

// Sets an environment variable (or unsets it) for the life of the object.
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, const char* value) : name_(name) {
    // The value is copied before the change, because setenv and unsetenv may invalidate the
    // pointer from getenv.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~EnvironmentVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive the object, as a string literal does.
  const char* name_;
  // Empty means the variable was not set, and the destructor then unsets it instead of leaving an
  // empty value.
  std::optional<std::string> old_;
};

TEST(TapLogPlace, AWritableShowFolderKeepsItsTimeDatAndTheOptionWins) {
  ScratchFolder show;
  EXPECT_EQ(PlaceTapLog("", show.Path()).file, "");
  EXPECT_EQ(PlaceTapLog("", show.Path()).note, "");
  EXPECT_EQ(PlaceTapLog("taps.dat", "/usr/share").file, "taps.dat");
  EXPECT_EQ(PlaceTapLog("taps.dat", "/usr/share").note, "") << "the user chose the file";
}

TEST(TapLogPlace, AFolderOfTheInstalledSystemSendsTheTapsToTheUsersStateFolder) {
  ScratchFolder state;
  {
    const EnvironmentVariable xdg("XDG_STATE_HOME", state.Path().c_str());
    const TapLogPlace place = PlaceTapLog("", "/usr/share/doc");
    EXPECT_EQ(place.file, state.Path() / "sirvane" / "doc" / "Time.dat");
    EXPECT_EQ(place.note,
              "sirvane: the show's folder /usr/share/doc is part of the installed system, so the taps go to " +
                  place.file.string() + " (--tap-log FILE names another file)");
  }
  {
    const EnvironmentVariable xdg("XDG_STATE_HOME", nullptr);
    const EnvironmentVariable home("HOME", state.Path().c_str());
    EXPECT_EQ(PlaceTapLog("", "/usr/share/doc").file,
              state.Path() / ".local" / "state" / "sirvane" / "doc" / "Time.dat");
  }
  {
    // A relative XDG_STATE_HOME is not used, and without HOME no state folder is left, so the note
    // has to ask for the option.
    const EnvironmentVariable xdg("XDG_STATE_HOME", "relative/state");
    const EnvironmentVariable home("HOME", nullptr);
    const TapLogPlace place = PlaceTapLog("", "/usr/share/doc");
    EXPECT_EQ(place.file, "");
    EXPECT_NE(place.note.find("name its file with --tap-log FILE"), std::string::npos) << place.note;
  }
}

TEST(TapLogPlace, AFolderThatCannotBeWrittenSendsTheTapsToTheUsersStateFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  ScratchFolder show, state;
  const EnvironmentVariable xdg("XDG_STATE_HOME", state.Path().c_str());
  chmod(show.Path().c_str(), 0555);
  const TapLogPlace place = PlaceTapLog("", show.Path());
  // Write permission returns before the checks, so the scratch folder can be cleared whatever they
  // find.
  chmod(show.Path().c_str(), 0755);
  EXPECT_EQ(place.file, state.Path() / "sirvane" / show.Path().filename() / "Time.dat");
  EXPECT_NE(place.note.find(" cannot be written, so the taps go to "), std::string::npos) << place.note;
}

}  // namespace
}  // namespace sirvane
