/*
 * Finds, draws and answers the two-answer dialogs. FindDialog picks a row of one constant table,
 * and DrawDialog and AnswerIsSecond take that same row, so the labels shown and the key tested
 * belong together. Drawing does not wait: a caller that wants an answer draws first and asks for
 * the key afterwards.
 */
#include "menus/dialogs.h"

#include <array>

#include "graphics/draw_object.h"
#include "language/keywords.h"
#include "language/script_location.h"
#include "menus/menu_context.h"

namespace sirvane {

namespace {

// The second keys stand in lower case because AnswerIsSecond folds only the typed key; an
// upper-case letter here would never match.
constexpr std::array<DialogKind, 2> DialogKinds{{
    {"YESNO", "YES", "NO", 'n', 4},
    {"ok", "OK", "CANCELL", 'c', 6},
}};

constexpr int16_t kButtonObject = 49;
constexpr int16_t kButtonColour = 1;
constexpr int16_t kButtonFill = 1;
constexpr int16_t kFirstButtonWidth = 4;
constexpr int16_t kButtonHeight = 2;
constexpr int16_t kButtonY = 410;
constexpr int16_t kLabelY = 420;
constexpr int16_t kLabelColour = 14;

void DrawLabel(MenuContext& rt, int16_t x, std::string_view label) {
  rt.gfx.GfxMoveTo(x, kLabelY);
  rt.gfx.GfxOutGText(label);
  rt.RecordText(label);
}

}  // namespace

std::span<const DialogKind> DialogKindTable() { return DialogKinds; }

const DialogKind* FindDialog(std::string_view name) {
  for (const DialogKind& dialog : DialogKinds) {
    if (EqualsIgnoringCase(name, dialog.name)) return &dialog;
  }
  return nullptr;
}

bool DialogLabelsFallOn(int screenHeight) { return kLabelY < screenHeight; }

// In the 320x200 mode the buttons and labels lie below the screen and are clipped.
void DrawDialog(MenuContext& rt, const DialogKind& dialog) {
  DrawObject(rt, kButtonObject, 60, kButtonY, kButtonColour, kButtonFill, kFirstButtonWidth, kButtonHeight, 0);
  DrawObject(rt, kButtonObject, 160, kButtonY, kButtonColour, kButtonFill, dialog.secondButtonWidth, kButtonHeight, 0);
  Gfx& gfx = rt.gfx;
  gfx.GfxRegisterFonts(kDialogFont);
  gfx.GfxSetFont("h24, w14");
  gfx.GfxSetColour(kLabelColour);
  DrawLabel(rt, 80, dialog.firstLabel);
  DrawLabel(rt, 190, dialog.secondLabel);
  gfx.GfxUnregisterFonts();
}

bool AnswerIsSecond(MenuContext& rt, const DialogKind& dialog) {
  // Named so that it lives across ReadKey; an unnamed temporary would be gone before the read
  // began.
  const KeyWait wait(rt.machine, LocationText(CurrentLocation(rt)));
  // The low byte is the character: an extended key such as F1 (0x3B00) gives 0 and so counts as
  // the first answer.
  const char key = static_cast<char>(rt.machine.ReadKey() & 0xFF);
  return FoldAsciiLower(key) == dialog.secondKey;
}

}  // namespace sirvane
