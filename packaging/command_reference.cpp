// sirvane-command-reference TEMPLATE OUTPUT: writes the manual page source TEMPLATE (scdoc)
// with its @COMMAND_REFERENCE@ line replaced by the reference of every command, key of "set"
// and assignment line, made from the rows of the command table: the page lists what the
// interpreter reads, argument by argument, and cannot fall behind it.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "interpreter/command_table.h"

namespace sirvane {
namespace {

constexpr std::string_view kPlaceholder = "@COMMAND_REFERENCE@";

// Words in scdoc: its markup characters escaped.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '*' || c == '_' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

bool IsQuoted(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::Text:
    case ArgumentKind::Colour:
    case ArgumentKind::Label:
    case ArgumentKind::FileName:
    case ArgumentKind::MenuEntry:
    case ArgumentKind::KeyName:
    case ArgumentKind::DialogName:
    case ArgumentKind::DialogOrLabel: return true;
    default: return false;
  }
}

// How an argument of each kind is written, for the legend.
std::string_view KindMeaning(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::Text: return "a text in single quotes, or a variable (A$, N%) whose value is taken";
    case ArgumentKind::Colour: return "a colour name in single quotes (or a variable holding one)";
    case ArgumentKind::Label: return "the name of a *frame* line, in single quotes";
    case ArgumentKind::FileName: return "a file of the show's folder, in single quotes";
    case ArgumentKind::MenuEntry: return "a script of the show, in single quotes; NAME.eb must exist for it to run";
    case ArgumentKind::KeyName: return "a key name in single quotes, or 'clear'";
    case ArgumentKind::DialogName: return "a dialog name in single quotes ('YESNO')";
    case ArgumentKind::DialogOrLabel: return "a dialog name in single quotes ('YESNO'), else the label to go to";
    case ArgumentKind::Expression: return "a numeric expression";
    case ArgumentKind::Point: return "two expressions, x and y, each followed by a comma";
    case ArgumentKind::Integer: return "a plain decimal integer";
    case ArgumentKind::IntegerPair: return "two plain decimal integers";
    case ArgumentKind::Fill: return "a fill number: 0 outline, 1 solid, 2 to 23 patterns";
    case ArgumentKind::Real: return "a decimal number";
    case ArgumentKind::ShapeName: return "a shape name";
    case ArgumentKind::Variable: return "a variable name: a letter and $, %, ! or #";
    case ArgumentKind::NumberWord: return "a number written as one word";
    case ArgumentKind::SetKey: return "a key of *set* (below), then its own arguments";
  }
  return "";
}

std::string Written(const Argument& a) {
  const std::string name = std::string("_").append(Escaped(a.name)).append("_");
  return IsQuoted(a.kind) ? "'" + name + "'" : name;
}

// The arguments as a line of a script writes them, with the commas the readers skip.
std::string Signature(const ArgumentList& arguments) {
  std::string out;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const Argument& a = arguments[i];
    const bool comma = (a.separatorsAfter || a.kind == ArgumentKind::Point) && i + 1 < arguments.size();
    for (int n = 0; n < a.repeat; ++n) out.append(" ").append(Written(a)).append(comma ? "," : "");
  }
  return out;
}

// What the page says about an argument beyond its kind: the ending appended, the length kept.
std::string Notes(const ArgumentList& arguments) {
  std::string out;
  for (const Argument& a : arguments) {
    if (a.kind == ArgumentKind::FileName && !a.extension.empty()) {
      out.append(" ").append(Escaped(a.extension)).append(" is appended to _").append(Escaped(a.name)).append("_.");
    }
    if (a.limit > 0) {
      out.append(" _")
          .append(Escaped(a.name))
          .append("_ is cut at ")
          .append(std::to_string(a.limit))
          .append(" characters.");
    }
    if (a.repeat > 1)
      out.append(" Up to ").append(std::to_string(a.repeat)).append(" of _").append(Escaped(a.name)).append("_.");
  }
  return out;
}

void Entry(std::ostream& out, const std::string& head, const ArgumentList& arguments, const std::string& note) {
  out << head << Signature(arguments);
  const std::string notes = Notes(arguments) + note;
  if (!notes.empty()) out << " —" << notes;
  out << "\n\n";
}

std::string CommandReference() {
  std::ostringstream out;
  // The names each kind of argument goes by, for the legend.
  std::map<ArgumentKind, std::vector<std::string>> names;
  auto note = [&names](const ArgumentList& arguments) {
    for (const Argument& a : arguments) {
      std::vector<std::string>& known = names[a.kind];
      if (std::find(known.begin(), known.end(), Written(a)) == known.end()) known.push_back(Written(a));
    }
  };
  for (const CommandRow& row : CommandRows()) note(row.arguments);
  for (const SetKeyRow& key : SetKeyRows()) note(key.arguments);
  for (const AssignmentRow& row : AssignmentLineRows()) note(row.arguments);
  out << "The arguments, by what they are:\n\n";
  for (const auto& [kind, written] : names) {
    std::string list;
    for (const std::string& w : written) list += (list.empty() ? "" : ", ") + w;
    out << "- " << list << ": " << KindMeaning(kind) << ".\n";
  }
  out << "\n## Commands\n\n";
  for (const CommandRow& row : CommandRows()) {
    std::string note;
    if (row.mark == LineMark::Unhandled) {
      note = " Not run: the line stops the script with a syntax error.";
    } else if (BodyOf(row) == nullptr) {
      note = " Accepted and does nothing.";
    }
    Entry(out, std::string("*").append(Escaped(row.word)).append("*"), row.arguments, note);
  }
  out << "## Keys of set\n\n";
  for (const SetKeyRow& key : SetKeyRows()) {
    Entry(out, std::string("*set ").append(Escaped(key.word)).append("*"), key.arguments,
          BodyOf(key) == nullptr ? " Accepted and does nothing." : "");
  }
  out << "## Assignment lines\n\nA first word of a letter and a suffix assigns to that variable.\n\n";
  for (const AssignmentRow& row : AssignmentLineRows()) {
    Entry(out, std::string("_L_*").append(Escaped(std::string(1, row.suffix))).append("*"), row.arguments, "");
  }
  return out.str();
}

}  // namespace
}  // namespace sirvane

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
  if (!in || at == std::string::npos) {
    std::cerr << "sirvane-command-reference: " << argv[1] << ": no " << sirvane::kPlaceholder << " line\n";
    return 1;
  }
  text.replace(at, sirvane::kPlaceholder.size(), sirvane::CommandReference());
  std::ofstream out(argv[2]);
  out << text;
  out.close();
  if (!out) {
    std::cerr << "sirvane-command-reference: " << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
