// The rows of "selectf", "select" and "onkey".
#include "menus/menu_commands.h"

#include "language/row_body.h"
#include "menus/key_bindings.h"
#include "menus/menus.h"

namespace sirvane {

namespace {

// Must agree with the slots SelectFileCommand fills, 1 to 9, which it counts with constants of its
// own; changing this number alone alters the described arguments but not what is read. A tenth
// entry would land in slot 10, which MenuSlotOfWord returns for a word that is no valid number, so
// a mistyped answer would then choose a real script.
constexpr uint8_t kMenuEntries = 9;

// clang-format off
constexpr CommandRowOn<MenuContext> kRows[] = {
    {{"selectf",
      "Offers up to nine scripts: the viewer types a number and Enter, and the chosen script starts when its marker "
      "file (the entry with .eb) exists; otherwise the script stops with a file open error. Key bindings stay in "
      "force.",
      kNotInTable, Dispatch::AfterTable,
      {arg::Of(ArgumentKind::DialogName, "dialog"), arg::Of(ArgumentKind::MenuEntry, "entry").Repeated(kMenuEntries)}},
     SelectFileCommand},
    {{"select",
      "With the dialog 'YESNO' waits for one key, N or n going to the second label and any other key to the first "
      "('ok' the same with C); any other name is a plain jump to that label.",
      kNotInTable, Dispatch::AfterTable,
      {arg::Of(ArgumentKind::DialogOrLabel, "dialog or label"),
       arg::Label("label of the first answer").As(ArgumentRole::Answer),
       arg::Label("label of the second answer").As(ArgumentRole::Answer)}}, SelectCommand},
    {{"onkey",
      "Binds the key to the label: when it is pressed the script continues there at the end of the line. 'clear' "
      "removes every binding; while any exists, keys that are not bound are thrown away.",
      kNotInTable, Dispatch::AfterTable,
      {arg::Of(ArgumentKind::KeyName, "key"), arg::Label().As(ArgumentRole::Answer)}}, OnKeyCommand},
};
// clang-format on

}  // namespace

// The rows have static storage, so the span stays valid for the whole run and callers need not
// copy them.
std::span<const CommandRowOn<MenuContext>> MenuCommandRows() { return kRows; }

}  // namespace sirvane
