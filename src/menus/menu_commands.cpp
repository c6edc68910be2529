// The rows of "selectf", "select" and "onkey".
#include "menus/menu_commands.h"

#include "language/row_body.h"
#include "menus/key_bindings.h"
#include "menus/menus.h"

namespace sirvane {

namespace {

constexpr uint8_t kMenuEntries = 9;

// clang-format off
constexpr CommandRowOn<MenuContext> kRows[] = {
    {{"selectf", kNotInTable, Dispatch::AfterTable,
      {arg::Of(ArgumentKind::DialogName, "dialog"), arg::Of(ArgumentKind::MenuEntry, "entry").Repeated(kMenuEntries)}},
     SelectFileCommand},
    {{"select", kNotInTable, Dispatch::AfterTable,
      {arg::Of(ArgumentKind::DialogOrLabel, "dialog or label"),
       arg::Label("label of the first answer").As(ArgumentRole::Answer),
       arg::Label("label of the second answer").As(ArgumentRole::Answer)}}, SelectCommand},
    {{"onkey", kNotInTable, Dispatch::AfterTable,
      {arg::Of(ArgumentKind::KeyName, "key"), arg::Label().As(ArgumentRole::Answer)}}, OnKeyCommand},
};
// clang-format on

}  // namespace

std::span<const CommandRowOn<MenuContext>> MenuCommandRows() { return kRows; }

}  // namespace sirvane
