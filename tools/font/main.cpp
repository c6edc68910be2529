// Entry point of sirvane-font.
#include <iostream>

#include "font/tool.h"

int main(int argc, char** argv) { return sirvane::tools::RunFontTool({argv + 1, argv + argc}, std::cout, std::cerr); }
