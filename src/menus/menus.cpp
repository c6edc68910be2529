#include "menus/menus.h"

#include <charconv>
#include <filesystem>
#include <string>

#include "graphics/video_setup.h"
#include "language/arguments.h"
#include "language/keywords.h"
#include "language/labels.h"
#include "language/line_fetch.h"
#include "language/script_loader.h"
#include "menus/dialogs.h"
#include "menus/menu_context.h"
#include "menus/menu_state.h"

namespace sirvane {

namespace {

constexpr size_t kUnfilledSlot = 10;
constexpr size_t kFirstFilledSlot = 1;
constexpr size_t kLastFilledSlot = 9;

// A line typed with the line editor, also in script mode; its first word goes to ScratchText,
// so the typed text never stands in for the command word of the line.
const std::string& TypedWord(MenuContext& rt) {
  FetchKeyboardLine(rt, rt.args.ScratchText);
  return rt.args.ScratchText;
}

bool MarkerFileExists(MenuContext& rt, const std::string& name) { return rt.machine.CanOpenFile("marker", name); }

// The chosen script from its first line, with its labels; the key bindings stay.
void StartChosenScript(MenuContext& rt, const std::string& name) {
  rt.script.ScriptName = name;
  rt.script.ScriptMode = 1;
  SetUpVideo(rt);
  LoadScript(rt);
  ScanLabels(rt);
}

}  // namespace

size_t MenuSlotOfWord(std::string_view word) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  int64_t number = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
  if (error != std::errc() || number < 1 || number > static_cast<int64_t>(kUnfilledSlot)) return kUnfilledSlot;
  return static_cast<size_t>(number);
}

void SelectFileCommand(MenuContext& rt) {
  rt.script.LineHandled = 1;
  ReadText(rt, rt.args.ArgumentWord);
  if (const DialogKind* dialog = FindDialog(rt.args.ArgumentWord); dialog && dialog->name == kMenuDialog) {
    DrawDialog(rt, *dialog);
  }
  for (size_t slot = kFirstFilledSlot; slot <= kLastFilledSlot; ++slot) ReadText(rt, rt.menus.MenuEntries[slot]);
  const std::string entry = rt.menus.MenuEntries[MenuSlotOfWord(TypedWord(rt))];
  if (!MarkerFileExists(rt, entry + ".eb")) {
    rt.script.LineError = kFileOpenError;
    return;
  }
  StartChosenScript(rt, entry);
}

void SelectCommand(MenuContext& rt) {
  rt.script.LineHandled = 1;
  ReadText(rt, rt.args.ArgumentWord);
  const DialogKind* dialog = FindDialog(rt.args.ArgumentWord);
  if (dialog == nullptr) {
    JumpToLabel(rt, rt.args.ArgumentWord);
    return;
  }
  DrawDialog(rt, *dialog);
  ReadText(rt, rt.args.ArgumentWord);
  const std::string first = rt.args.ArgumentWord;
  ReadText(rt, rt.args.ArgumentWord);
  const std::string second = rt.args.ArgumentWord;
  JumpToLabel(rt, AnswerIsSecond(rt, *dialog) ? second : first);
}

}  // namespace sirvane
