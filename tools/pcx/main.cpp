// Entry point of sirvane-pcx.
#include <iostream>

#include "pcx/tool.h"

int main(int argc, char** argv) { return sirvane::tools::RunPcxTool({argv + 1, argv + argc}, std::cout, std::cerr); }
