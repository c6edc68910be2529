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

// A word as the shell reads it back: quoted when it holds more than letters, digits and ./_-.
std::string ShellWord(const std::string& word) {
  if (!word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789./_-") ==
                           std::string::npos) {
    return word;
  }
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::string NoDisplayHint(const std::optional<std::string>& script, const std::string& reason) {
  std::string hint = "sirvane: cannot open a window: " + reason + ". Add --headless to run without one; for example\n";
  if (!script) {
    return hint + "  " + HeadlessDemoCommand() + "\nplays the demo into two screenshots and a WAV file\n";
  }
  return hint + "  " + FindDemo().program + " --headless --until 60 --screenshot end:last.png --wav sound.wav " +
         ShellWord(*script) + "\nplays your show for a minute of show time and saves its last screen and its sound\n";
}

std::string HeadlessDemoCommand() {
  const DemoPlace demo = FindDemo();
  return demo.program + " --headless --keys '" + kDemoKeys + "' " + kDemoScreenshots + " --wav demo.wav " + demo.menu;
}

}  // namespace sirvane
