// Reads a line's arguments as its command would, with the same readers, without running it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "language/command_row.h"

namespace sirvane {

struct Runtime;

// What a walk may put in ArgumentWord before a text reader: no text reader leaves it, so a
// reader that finds nothing is seen to leave it so.
inline const std::string kNothingRead = "\x01";

// Called after each reader: the argument, and the cursor before the reader and after it (before
// the separators that follow). The reader's result is in the argument cells (ArgumentWord,
// IntegerResult, FirstX, ...), as the command would find it.
using ArgumentVisitor = std::function<void(const Argument& argument, int32_t start, int32_t end)>;

// From the ArgumentCursor, runs the reader of each argument in order (a repeated one as often
// as it repeats), each followed by SkipSeparators where the command skips them. A key of "set"
// goes on with that key's arguments; "select" with a name that is no dialog stops there, as
// the command jumps to it.
void WalkArguments(Runtime& rt, const ArgumentList& arguments, const ArgumentVisitor& visit);

}  // namespace sirvane
