// Entry point of sirvane-song.
#include <iostream>

#include "song/tool.h"

int main(int argc, char** argv) { return sirvane::tools::RunSongTool({argv + 1, argv + argc}, std::cout, std::cerr); }
