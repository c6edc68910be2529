// The command table: the row of every word, gathered from the command families.
#pragma once

#include <span>
#include <string_view>

#include "interpreter/command_bodies.h"
#include "language/command_row.h"

namespace sirvane {

// The table words 0 to 72 in number order, then the words the main loop tests after the
// command, in the order it tests them: "input", "selectf", "select", "onkey" and "undo"
// (number 73, the table's last word, which runs nothing when the table finds it).
std::span<const CommandRow> CommandRows();
// The keys of "set", in the order they are compared.
std::span<const SetKeyRow> SetKeyRows();
// The assignment lines, in the order their suffixes are tested: "$", "%", "!", "#".
std::span<const AssignmentRow> AssignmentLineRows();

// Linear, case-folding lookup of a first word in the table; kCommandCount when it is not
// one of the 74 table words.
int16_t LookUpCommand(std::string_view word);
// The row the main loop runs for a first word: a table word, else a word tested after the
// table; null for any other word (an assignment line has an AssignmentRow instead).
const CommandRow* FindCommandRow(std::string_view word);
// The row of a key of "set"; null for a key that is none (the line is still taken).
const SetKeyRow* FindSetKeyRow(std::string_view key);

// The body that runs a row of CommandRows() or of SetKeyRows(); null when nothing runs.
const CommandBody& BodyOf(const CommandRow& row);
const CommandBody& BodyOf(const SetKeyRow& key);

// The bodies of every row, and the per-line steps of the families, for one run.
CommandBodies TableBodies();

}  // namespace sirvane
