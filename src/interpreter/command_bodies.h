// The bodies one run dispatches to: a copy of the command table's bodies that a test may replace.
#pragma once

#include <array>
#include <cstddef>
#include <variant>

#include "graphics/graphics_context.h"
#include "language/command_numbers.h"
#include "menus/menu_context.h"
#include "sound/sound_context.h"
#include "timers/timer_context.h"

namespace sirvane {

struct Runtime;

// A body as its family typed it, on the family's own context; called with the whole run, which
// is every family's context.
class CommandBody {
 public:
  CommandBody() = default;
  template <class Context>
  CommandBody(void (*body)(Context&)) : body_(body) {}  // NOLINT: implicit, as a function pointer converts

  explicit operator bool() const {
    return std::visit([](auto body) { return body != nullptr; }, body_);
  }
  bool operator==(std::nullptr_t) const { return !*this; }

  // Runs the body on the run; a null body runs nothing.
  template <class Run>
  void operator()(Run& rt) const {
    std::visit(
        [&rt](auto body) {
          if (body) body(rt);
        },
        body_);
  }

 private:
  std::variant<void (*)(Runtime&), void (*)(ExpressionContext&), void (*)(GraphicsContext&), void (*)(SoundContext&),
               void (*)(TimerContext&), void (*)(MenuContext&)>
      body_{static_cast<void (*)(Runtime&)>(nullptr)};
};

struct CommandBodies {
  std::array<CommandBody, kCommandCount> commands{};        // by command number
  std::array<CommandBody, kWordsAfterTable> afterTable{};   // by WordAfterTable
  std::array<CommandBody, kSetKeyCount> setKeys{};          // by SetKey
  std::array<CommandBody, kAssignmentCount> assignments{};  // by Assignment
  CommandBody tapRecording;                                 // after every line
  CommandBody keyBindings;                                  // the binding dispatcher, when a binding exists
  CommandBody writeTimeLog;                                 // at shutdown, when the tap log is armed

  CommandBody& operator[](Command c) { return commands[static_cast<size_t>(c)]; }
  CommandBody& operator[](WordAfterTable w) { return afterTable[static_cast<size_t>(w)]; }
  CommandBody& operator[](SetKey k) { return setKeys[static_cast<size_t>(k)]; }
  CommandBody& operator[](Assignment a) { return assignments[static_cast<size_t>(a)]; }
};

}  // namespace sirvane
