// A family's row paired with its body, typed on the family's own context; and the bodies that
// every family shares.
#pragma once

#include "language/command_row.h"

namespace sirvane {

struct LineContext;

// A row as a family exports it: what the table and the check read, and what runs it.
template <class Row, class Context>
struct RowWithBody {
  Row row;
  void (*body)(Context&) = nullptr;  // null: nothing runs
};

template <class Context>
using CommandRowOn = RowWithBody<CommandRow, Context>;
template <class Context>
using SetKeyRowOn = RowWithBody<SetKeyRow, Context>;
template <class Context>
using AssignmentRowOn = RowWithBody<AssignmentRow, Context>;

// The body of a row whose command takes a narrower context than the family's (the line, the
// evaluator, or a context the family's extends): `NarrowBody<AcceptLine>` in a row on
// GraphicsContext.
template <auto Body, class Context>
void NarrowBody(Context& context) {
  Body(context);
}

// The body of a command that only takes its line.
void AcceptLine(LineContext& rt);

}  // namespace sirvane
