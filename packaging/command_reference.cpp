// sirvane-command-reference TEMPLATE OUTPUT: writes the manual page source TEMPLATE with its
// @COMMAND_REFERENCE@ line replaced by a reference of every command, made from the command
// table, so the page lists what the interpreter knows.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/command_table.h"

namespace {

constexpr std::string_view kPlaceholder = "@COMMAND_REFERENCE@";

std::string CommandReference() {
  std::ostringstream out;
  for (const std::string_view word : sirvane::CommandTable) out << "*" << word << "*\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: sirvane-command-reference TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::stringstream page;
  page << in.rdbuf();
  std::string text = page.str();
  const size_t at = text.find(kPlaceholder);
  if (!in || at == std::string::npos) {
    std::cerr << "sirvane-command-reference: " << argv[1] << ": no " << kPlaceholder << " line\n";
    return 1;
  }
  text.replace(at, kPlaceholder.size(), CommandReference());
  std::ofstream out(argv[2]);
  out << text;
  out.close();
  if (!out) {
    std::cerr << "sirvane-command-reference: " << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
