#include "host/demo_hint.h"

#include <filesystem>

namespace sirvane {

namespace {

struct DemoPlace {
  std::string program;
  std::string menu;
};

// In a build folder the demo is made beside the program; installed, it is in the data folder
// that sits at the same place from the program's folder under every prefix.
DemoPlace FindDemo() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {"sirvane", "/usr/share/sirvane/demo/menu.sys"};
  const std::filesystem::path beside = self.parent_path() / "demo" / "menu.sys";
  if (std::filesystem::is_regular_file(beside, ec)) return {self.string(), beside.string()};
  const std::filesystem::path installed =
      (self.parent_path() / SIRVANE_DATA_FROM_BIN / "demo" / "menu.sys").lexically_normal();
  return {self.string(), installed.string()};
}

}  // namespace

std::string HeadlessDemoCommand() {
  const DemoPlace demo = FindDemo();
  return demo.program + " --headless --keys '" + kDemoKeys + "' " + kDemoScreenshots + " --wav demo.wav " + demo.menu;
}

}  // namespace sirvane
