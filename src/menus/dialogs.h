// The two-answer dialogs of "select" (and the YESNO menu of "selectf"): their table and their drawing.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "menus/menu_context.h"

namespace sirvane {

inline constexpr std::string_view kDialogFont = "MODERN.FON";  // the font of the dialogs' labels
inline constexpr std::string_view kMenuDialog = "YESNO";       // the one dialog "selectf" draws

struct DialogKind {
  std::string_view name;  // compared without regard to case
  std::string_view firstLabel;
  std::string_view secondLabel;
  char secondKey;             // this key, in either case, picks the second target
  int16_t secondButtonWidth;  // width factor of the second button
};

// Every dialog "select" knows.
std::span<const DialogKind> DialogKindTable();

// The dialog of that name, or nullptr.
const DialogKind* FindDialog(std::string_view name);

// Whether a dialog's labels, drawn in the dialog font, fall on a screen this many pixels high.
bool DialogLabelsFallOn(int screenHeight);

// The two buttons (DrawObject) and the two labels in kDialogFont, colour 14; the labels go
// to the transcript as well. The drawing colour is 14 afterwards.
void DrawDialog(MenuContext& rt, const DialogKind& dialog);

// Waits for one key straight from the keyboard: true when it is the dialog's second key.
bool AnswerIsSecond(MenuContext& rt, const DialogKind& dialog);

}  // namespace sirvane
