// The rows of "selectf", "select" and "onkey".
#include "menus/menu_commands.h"

#include "language/command_bodies.h"
#include "language/runtime.h"
#include "menus/key_bindings.h"
#include "menus/menus.h"

namespace sirvane {

namespace {

// Passed to Repeated for the entry argument of "selectf", so it bears on that row only.
constexpr uint8_t kMenuEntries = 9;

// clang-format off
constexpr CommandRow kRows[] = {
    {"selectf", kNotInTable, Dispatch::AfterTable, NarrowBody<SelectFileCommand>,
     {arg::Of(ArgumentKind::DialogName, "dialog"), arg::Of(ArgumentKind::MenuEntry, "entry").Repeated(kMenuEntries)}},
    {"select", kNotInTable, Dispatch::AfterTable, NarrowBody<SelectCommand>,
     {arg::Of(ArgumentKind::DialogOrLabel, "dialog or label"), arg::Label("label of the first answer"),
      arg::Label("label of the second answer")}},
    {"onkey", kNotInTable, Dispatch::AfterTable, NarrowBody<OnKeyCommand>,
     {arg::Of(ArgumentKind::KeyName, "key"), arg::Label()}},
};
// clang-format on

}  // namespace

// The span refers to a constant array that lasts for the whole program, so callers may keep it.
// Each row joins a command word to its handler and argument kinds, so a change in what a handler
// reads belongs in its row too.
std::span<const CommandRow> MenuCommandRows() { return kRows; }

}  // namespace sirvane
