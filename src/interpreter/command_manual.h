// The manual's text of each command, key of "set" and assignment line, made from its row: the
// reference of sirvane-show(5) and the editor's help say the same.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "language/command_row.h"

namespace sirvane {

enum class ManualMarkup {
  Plain,  // as a line of a script writes it
  Scdoc,  // names in italics, words in bold, markup characters escaped
};

// How a line writes the argument: its name, in single quotes when it is a text.
std::string WrittenArgument(const Argument& argument, ManualMarkup markup);

// The arguments in reading order, each as often as it repeats, with the comma the readers
// skip after it ("x, y,").
std::vector<std::string> SignatureParts(const ArgumentList& arguments, ManualMarkup markup);

// What the manual says of an argument beyond its kind: the ending appended, the length kept.
std::string ArgumentNotes(const ArgumentList& arguments, ManualMarkup markup);

// How an argument of each kind is written, for the legend.
std::string KindMeaning(ArgumentKind kind, ManualMarkup markup);

// The entry of a command, a key of "set" or an assignment line.
struct ManualEntry {
  std::string head;   // the word and the signature: "box 'colour' x, y, ..."
  std::string notes;  // what follows the head after a dash; empty when there is nothing to add
};
ManualEntry EntryOf(const CommandRow& row, ManualMarkup markup);
ManualEntry EntryOf(const SetKeyRow& key, ManualMarkup markup);
ManualEntry EntryOf(const AssignmentRow& row, ManualMarkup markup);

}  // namespace sirvane
