// The command line that plays the bundled demo headless, for messages that point the way.
#pragma once

#include <string>

namespace sirvane {

// The keys that take the demo through its show (part 1, answer "y", leave at the menu).
inline constexpr const char* kDemoKeys = "0.5:1,0.6:enter,25:y,115:3,115.1:enter";

// A command that plays the demo headless into screenshots and a WAV: this program on the demo
// beside it (a build folder) or on the installed one.
std::string HeadlessDemoCommand();

}  // namespace sirvane
