// The bodies one run dispatches to: a copy of the command table's bodies that a test may replace.
#pragma once

#include <array>

#include "language/command_numbers.h"
#include "language/command_row.h"

namespace sirvane {

struct LineContext;

struct CommandBodies {
  std::array<CommandBody, kCommandCount> commands{};        // by command number
  std::array<CommandBody, kWordsAfterTable> afterTable{};   // by WordAfterTable
  std::array<CommandBody, kSetKeyCount> setKeys{};          // by SetKey
  std::array<CommandBody, kAssignmentCount> assignments{};  // by Assignment
  CommandBody tapRecording = nullptr;                       // after every line
  CommandBody keyBindings = nullptr;                        // the binding dispatcher, when a binding exists
  CommandBody writeTimeLog = nullptr;                       // at shutdown, when the tap log is armed

  CommandBody& operator[](Command c) { return commands[static_cast<size_t>(c)]; }
  CommandBody& operator[](WordAfterTable w) { return afterTable[static_cast<size_t>(w)]; }
  CommandBody& operator[](SetKey k) { return setKeys[static_cast<size_t>(k)]; }
  CommandBody& operator[](Assignment a) { return assignments[static_cast<size_t>(a)]; }
};

// The body of a command that only takes its line.
void AcceptLine(LineContext& rt);

// The body of a row whose command takes a narrower context than the whole run (the line, the
// evaluator, or a family's context, which the run converts to); the rows that use it include
// language/runtime.h and the context's header.
template <auto Body>
void NarrowBody(Runtime& rt) {
  Body(rt);
}

}  // namespace sirvane
