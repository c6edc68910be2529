// Entry point of sirvane-kar.
#include <iostream>

#include "kar/tool.h"

int main(int argc, char** argv) { return sirvane::tools::RunKarTool({argv + 1, argv + argc}, std::cout, std::cerr); }
