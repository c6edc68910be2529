// sirvane-command-reference TEMPLATE OUTPUT: writes the manual page source TEMPLATE (scdoc)
// with its @COMMAND_REFERENCE@ line replaced by the reference of every command, key of "set"
// and assignment line, made from the rows of the command table (interpreter/command_manual.h):
// the page lists what the interpreter reads, argument by argument, and cannot fall behind it.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "interpreter/command_manual.h"
#include "interpreter/command_table.h"

namespace sirvane {
namespace {

constexpr std::string_view kPlaceholder = "@COMMAND_REFERENCE@";
constexpr ManualMarkup kScdoc = ManualMarkup::Scdoc;

void Entry(std::ostream& out, const ManualEntry& entry) {
  out << entry.head;
  if (!entry.notes.empty()) out << " —" << entry.notes;
  out << "\n\n";
}

std::string CommandReference() {
  std::ostringstream out;
  // The names each kind of argument goes by, for the legend.
  std::map<ArgumentKind, std::vector<std::string>> names;
  auto note = [&names](const ArgumentList& arguments) {
    for (const Argument& a : arguments) {
      std::vector<std::string>& known = names[a.kind];
      const std::string written = WrittenArgument(a, kScdoc);
      if (std::find(known.begin(), known.end(), written) == known.end()) known.push_back(written);
    }
  };
  for (const CommandRow& row : CommandRows()) note(row.arguments);
  for (const SetKeyRow& key : SetKeyRows()) note(key.arguments);
  for (const AssignmentRow& row : AssignmentLineRows()) note(row.arguments);
  out << "The arguments, by what they are:\n\n";
  for (const auto& [kind, written] : names) {
    std::string list;
    for (const std::string& w : written) list += (list.empty() ? "" : ", ") + w;
    out << "- " << list << ": " << KindMeaning(kind, kScdoc) << ".\n";
  }
  out << "\n## Commands\n\n";
  for (const CommandRow& row : CommandRows()) Entry(out, EntryOf(row, kScdoc));
  out << "## Keys of set\n\n";
  for (const SetKeyRow& key : SetKeyRows()) Entry(out, EntryOf(key, kScdoc));
  out << "## Assignment lines\n\nA first word of a letter and a suffix assigns to that variable.\n\n";
  for (const AssignmentRow& row : AssignmentLineRows()) Entry(out, EntryOf(row, kScdoc));
  return out.str();
}

}  // namespace
}  // namespace sirvane

// Ends with status 2 for a wrong number of arguments, 1 when a file cannot be read or written, and
// 0 once the page is complete.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: sirvane-command-reference TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::stringstream page;
  page << in.rdbuf();
  std::string text = page.str();
  const size_t at = text.find(sirvane::kPlaceholder);
  // A template that could not be opened leaves the stream failed, an empty one just lacks the
  // placeholder; both end here, before the output file is opened and emptied.
  if (!in || at == std::string::npos) {
    std::cerr << "sirvane-command-reference: " << argv[1] << ": no " << sirvane::kPlaceholder << " line\n";
    return 1;
  }
  text.replace(at, sirvane::kPlaceholder.size(), sirvane::CommandReference());
  std::ofstream out(argv[2]);
  out << text;
  // Closing flushes what is still buffered, so a write that fails only at that point, as on a full
  // disk, is caught by the test below.
  out.close();
  if (!out) {
    std::cerr << "sirvane-command-reference: " << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
