// The rows of the variable commands and of the assignment lines.
#include "variables/variable_commands.h"

#include "expression/expression_context.h"
#include "language/command_numbers.h"
#include "language/variables.h"
#include "variables/variables_bodies.h"

namespace sirvane {

namespace {

constexpr int16_t N(Command c) { return static_cast<int16_t>(c); }

// clang-format off
constexpr CommandRowOn<ExpressionContext> kRows[] = {
    {{"openfile", N(Command::Openfile), Dispatch::InTable, {arg::File("text file").As(ArgumentRole::TextFile)}}, NarrowBody<OpenfileCommand>},
    {{"closefile", N(Command::Closefile), Dispatch::InTable, {arg::Text("name, not used").As(ArgumentRole::Ignored)},
      LineMark::Handled, LineEffect::ClosesTextFile},
     NarrowBody<ClosefileCommand>},
    {{"readfile", N(Command::Readfile), Dispatch::InTable, {arg::Variable().As(ArgumentRole::FileLine)}}, NarrowBody<ReadfileCommand>},
    {{"input", kNotInTable, Dispatch::AfterTable, {arg::Variable()}}, NarrowBody<InputCommand>},
};

constexpr AssignmentRowOn<ExpressionContext> kAssignments[] = {
    {{'$', {arg::Text("text", static_cast<uint16_t>(kStringVariableLength))}}, NarrowBody<AssignString>},
    {{'%', {arg::Expression("value")}}, AssignInteger},
    {{'!', {arg::Of(ArgumentKind::NumberWord, "value")}}, NarrowBody<AssignReal>},
    {{'#', {arg::Of(ArgumentKind::NumberWord, "value")}}, NarrowBody<AssignReal>},
};
// clang-format on

}  // namespace

std::span<const CommandRowOn<ExpressionContext>> VariableCommandRows() { return kRows; }
std::span<const AssignmentRowOn<ExpressionContext>> AssignmentRows() { return kAssignments; }

}  // namespace sirvane
