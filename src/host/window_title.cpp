#include "host/window_title.h"

#include <cctype>

namespace sirvane {

namespace {

bool IsMenuScript(const std::string& name) {
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "menu.sys";
}

// A menu script is called menu.sys in every show, so its folder names the show.
std::string ShowName(const ShowLocation& show) {
  if (!IsMenuScript(*show.scriptName)) return *show.scriptName;
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::weakly_canonical(show.folder, ec);
  const std::string name = (ec ? show.folder : folder).filename().string();
  return name.empty() ? *show.scriptName : name;
}

}  // namespace

std::string WindowTitle(const ShowLocation& show) {
  if (!show.scriptName) return "Sirvane";
  return "Sirvane \u2014 " + ShowName(show);
}

}  // namespace sirvane
