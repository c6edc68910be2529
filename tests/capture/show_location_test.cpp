/*
 * Checks that a script argument is split at its last slash into folder and name, with "." as the
 * folder when there is no slash or no argument.
 */
#include "capture/show_location.h"

#include <gtest/gtest.h>

namespace sirvane {
namespace {

TEST(ShowLocation, ScriptNamesItsShowFolder) {
  EXPECT_EQ(LocateShow(std::nullopt).folder, ".");
  EXPECT_FALSE(LocateShow(std::nullopt).scriptName);
  const ShowLocation nested = LocateShow("shows/karaoke/song1");
  EXPECT_EQ(nested.folder, "shows/karaoke");
  EXPECT_EQ(nested.scriptName, "song1");
  const ShowLocation here = LocateShow("Menu.sys");
  EXPECT_EQ(here.folder, ".");
  EXPECT_EQ(here.scriptName, "Menu.sys");
}

}  // namespace
}  // namespace sirvane
