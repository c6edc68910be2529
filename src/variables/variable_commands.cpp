// The rows of the variable commands and of the assignment lines.
#include "variables/variable_commands.h"

#include "expression/expression_context.h"
#include "language/command_numbers.h"
#include "language/variables.h"
#include "variables/variables_bodies.h"

namespace sirvane {

namespace {

// Gives the 16-bit number for rows found through the table; the "input" row has no such number and
// carries kNotInTable with Dispatch::AfterTable instead.
constexpr int16_t N(Command c) { return static_cast<int16_t>(c); }

// clang-format off
constexpr CommandRowOn<ExpressionContext> kRows[] = {
    {{"openfile",
      "Opens the text file for readfile, one file at a time. A file that cannot be opened stops the script with a "
      "file open error (status 5).",
      N(Command::Openfile), Dispatch::InTable, {arg::File("text file").As(ArgumentRole::TextFile)}},
     NarrowBody<OpenfileCommand>},
    {{"closefile",
      "Closes the open text file.",
      N(Command::Closefile), Dispatch::InTable, {arg::Text("name, not used").As(ArgumentRole::Ignored)},
      LineMark::Handled, LineEffect::ClosesTextFile},
     NarrowBody<ClosefileCommand>},
    {{"readfile",
      "Reads the next line of the open text file into the variable: a text whole, a number from the line's start. "
      "Past the end a text becomes empty.",
      N(Command::Readfile), Dispatch::InTable, {arg::Variable().As(ArgumentRole::FileLine)}},
     NarrowBody<ReadfileCommand>},
    {{"input",
      "Lets the viewer type a line at the text cursor and Enter: a text variable keeps the whole line with its "
      "ending carriage return, a number variable the number its first word starts with.",
      kNotInTable, Dispatch::AfterTable, {arg::Variable()}}, NarrowBody<InputCommand>},
};

// A row is chosen by the suffix of the line's first word, and its body takes the variable from
// that same word. "A! 2.5" and "A# 2.5" share AssignReal, which reads "2.5" and passes it to
// StoreNumber with the name, so the suffix in the name is what tells the two apart. AssignInteger
// stands without NarrowBody because it needs the evaluator's ExpressionContext; the others take a
// LineContext. A body that starts to evaluate expressions has to change its parameter and drop the
// wrapper.
constexpr AssignmentRowOn<ExpressionContext> kAssignments[] = {
    {{'$',
      "Sets the text variable L$ to the text; an = may stand before it.",
      {arg::Text("text", static_cast<uint16_t>(kStringVariableLength))}}, NarrowBody<AssignString>},
    {{'%',
      "Sets the integer variable L% to the value of the expression, written after a blank: an = there is an error "
      "(Unexpected operator).",
      {arg::Expression("value")}}, AssignInteger},
    {{'!',
      "Sets the single-precision variable L! to the number written as one word; a word that is no number, such as =,"
      " gives 0.",
      {arg::Of(ArgumentKind::NumberWord, "value")}}, NarrowBody<AssignReal>},
    {{'#',
      "Sets the double-precision variable L# to the number written as one word; a word that is no number gives 0.",
      {arg::Of(ArgumentKind::NumberWord, "value")}}, NarrowBody<AssignReal>},
};
// clang-format on

}  // namespace

// A view of constant data: nothing is copied, and the caller may keep it.
std::span<const CommandRowOn<ExpressionContext>> VariableCommandRows() { return kRows; }
// The rows come out in array order, which is the order of testing, so moving a row above changes
// that too.
std::span<const AssignmentRowOn<ExpressionContext>> AssignmentRows() { return kAssignments; }

}  // namespace sirvane
