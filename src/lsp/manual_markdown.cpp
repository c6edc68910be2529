/*
 * Turns manual entries into Markdown for the editor. The ManualMarkdown overloads differ only in
 * the row type they give to EntryOf; each passes the entry and the row's arguments to Markdown,
 * which puts a fenced head, the notes and the legend below one another and leaves out the parts
 * that are empty.
 */
#include "lsp/manual_markdown.h"

#include <set>

#include "interpreter/command_manual.h"

namespace sirvane {

namespace {

std::string Markdown(const ManualEntry& entry, const ArgumentList& arguments) {
  std::string text = "```\n" + entry.head + "\n```\n";
  // Leading spaces are cut off, since Markdown takes four or more of them as the start of a code
  // block.
  if (!entry.notes.empty()) text += "\n" + entry.notes.substr(entry.notes.find_first_not_of(' ')) + "\n";
  const std::string legend = ArgumentLegend(arguments);
  if (!legend.empty()) text += "\n" + legend;
  return text;
}

}  // namespace

std::string ArgumentLegend(const ArgumentList& arguments) {
  std::string legend;
  std::set<std::string> written;
  for (const Argument& a : arguments) {
    const std::string name = WrittenArgument(a, ManualMarkup::Plain);
    // Arguments written alike share one line, taken from the first of them, so the legend can be
    // shorter than the list.
    if (!written.insert(name).second) continue;
    legend += "- `" + name + "`: " + KindMeaning(a.kind, ManualMarkup::Plain) + "\n";
  }
  return legend;
}

std::string ManualMarkdown(const CommandRow& row) { return Markdown(EntryOf(row, ManualMarkup::Plain), row.arguments); }

std::string ManualMarkdown(const SetKeyRow& key) { return Markdown(EntryOf(key, ManualMarkup::Plain), key.arguments); }

std::string ManualMarkdown(const AssignmentRow& row) {
  return Markdown(EntryOf(row, ManualMarkup::Plain), row.arguments);
}

}  // namespace sirvane
