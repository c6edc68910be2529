// The command line that plays the bundled demo headless, for messages that point the way.
#pragma once

#include <optional>
#include <string>

namespace sirvane {

// The keys that take the demo through its show (part 1, answer "y", leave at the menu).
inline constexpr const char* kDemoKeys = "0.5:1,0.6:enter,25:y,115:3,115.1:enter";
// Screenshots of that run: the shapes (on screen from about 4 to 6 s) and the song with its words.
inline constexpr const char* kDemoScreenshots = "--screenshot 5:shapes.png --screenshot 70:song.png";

// A command that plays the demo headless into screenshots and a WAV: this program on the demo
// beside it (a build folder) or on the installed one.
std::string HeadlessDemoCommand();

// What to say when no window can open (`reason`): how to run the show named on the command
// line without one, or the demo when none was named. Lines ending in a line feed.
std::string NoDisplayHint(const std::optional<std::string>& script, const std::string& reason);

}  // namespace sirvane
