// The window's title: the program's name and the show it plays.
#pragma once

#include <string>

#include "host/command_line.h"

namespace sirvane {

// "Sirvane — song1" for the script song1, "Sirvane — demo" for the menu script of the folder
// demo, "Sirvane" in keyboard mode.
std::string WindowTitle(const ShowLocation& show);

}  // namespace sirvane
