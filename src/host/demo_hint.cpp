#include "host/demo_hint.h"

#include <filesystem>

namespace sirvane {

namespace {

struct DemoPlace {
  std::string program;
  std::string menu;
};

DemoPlace FindDemo() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path beside = self.parent_path() / "demo" / "menu.sys";
    if (std::filesystem::is_regular_file(beside, ec)) return {self.string(), beside.string()};
  }
  return {"sirvane", std::string(SIRVANE_INSTALLED_DEMO_DIR) + "/menu.sys"};
}

}  // namespace

std::string HeadlessDemoCommand() {
  const DemoPlace demo = FindDemo();
  return demo.program + " --headless --keys '" + kDemoKeys +
         "' --screenshot 12:shapes.png --screenshot 70:song.png --wav demo.wav " + demo.menu;
}

}  // namespace sirvane
