// The rows of the variable commands and of the assignment lines.
#include "variables/variable_commands.h"

#include "language/command_numbers.h"
#include "language/runtime.h"
#include "language/variables.h"
#include "variables/variables_bodies.h"

namespace sirvane {

namespace {

// Casts an enumerator to the 16-bit number a row holds, the same field that takes kNotInTable in
// the "input" row.
constexpr int16_t N(Command c) { return static_cast<int16_t>(c); }

// clang-format off
constexpr CommandRow kRows[] = {
    {"openfile", N(Command::Openfile), Dispatch::InTable, NarrowBody<OpenfileCommand>, {arg::File("text file")}},
    {"closefile", N(Command::Closefile), Dispatch::InTable, NarrowBody<ClosefileCommand>, {arg::Text("name, not used")}},
    {"readfile", N(Command::Readfile), Dispatch::InTable, NarrowBody<ReadfileCommand>, {arg::Variable()}},
    {"input", kNotInTable, Dispatch::AfterTable, NarrowBody<InputCommand>, {arg::Variable()}},
};

// Row order is the order in which the suffixes are tested. '!' and '#' share AssignReal because
// the VariableName it passes on to StoreNumber carries the suffix.
constexpr AssignmentRow kAssignments[] = {
    {'$', NarrowBody<AssignString>, {arg::Text("text", static_cast<uint16_t>(kStringVariableLength))}},
    {'%', NarrowBody<AssignInteger>, {arg::Expression("value")}},
    {'!', NarrowBody<AssignReal>, {arg::Of(ArgumentKind::NumberWord, "value")}},
    {'#', NarrowBody<AssignReal>, {arg::Of(ArgumentKind::NumberWord, "value")}},
};
// clang-format on

}  // namespace

// The span views a constexpr array with static storage, so it stays valid for the whole run and
// callers own nothing.
std::span<const CommandRow> VariableCommandRows() { return kRows; }
std::span<const AssignmentRow> AssignmentRows() { return kAssignments; }

}  // namespace sirvane
