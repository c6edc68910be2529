#include "host/window_title.h"

#include <gtest/gtest.h>

namespace sirvane {
namespace {

TEST(WindowTitle, NamesTheShow) {
  const std::filesystem::path demo = std::filesystem::path(SIRVANE_SOURCE_DIR) / "demo";
  struct Case {
    ShowLocation show;
    std::string title;
  };
  const Case cases[] = {
      {{"shows/karaoke", "song1"}, "Sirvane \u2014 song1"},
      {{demo, "menu.sys"}, "Sirvane \u2014 demo"},        // a menu script is named by its folder
      {{demo / ".", "MENU.SYS"}, "Sirvane \u2014 demo"},  // whatever the spelling
      {{".", std::nullopt}, "Sirvane"},                   // keyboard mode
  };
  for (const Case& c : cases) EXPECT_EQ(WindowTitle(c.show), c.title) << c.show.folder;
}

}  // namespace
}  // namespace sirvane
