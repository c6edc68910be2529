// The manual's entry of a command, a key of "set" or an assignment line, as Markdown for the
// editor: the signature as code, the notes, and what each kind of argument is.
#pragma once

#include <string>

#include "language/command_row.h"

namespace sirvane {

std::string ManualMarkdown(const CommandRow& row);
std::string ManualMarkdown(const SetKeyRow& key);
std::string ManualMarkdown(const AssignmentRow& row);

// "- `'colour'`: a colour name in single quotes ...", one line for each argument of the list.
std::string ArgumentLegend(const ArgumentList& arguments);

}  // namespace sirvane
