// "sirvane --web FOLDER SHOW" and "--web-single FILE.html": the page that plays a show in a
// browser, written as a static site (the page, the web engine, the files the show can reach)
// or as one self-contained HTML file that plays from file://.
#pragma once

#include <iosfwd>

#include "host/command_line.h"

namespace sirvane {

// Returns the exit status: 0; 2 after a message when the page would go inside the show's folder
// or replace one of its files; 4 when the web engine, the show or a file to write cannot be had.
int WriteWebPage(const CommandLine& commandLine, std::ostream& err);

}  // namespace sirvane
