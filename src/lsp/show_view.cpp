/*
 * Translates between the protocol's lines and UTF-16 columns and the byte offsets that the
 * readings use, and finds what stands at such an offset.
 */
#include "lsp/show_view.h"

#include "menus/dialogs.h"

namespace sirvane {

Cursor CursorAt(const ShowView& view, const Position& position) {
  const TextLines& lines = view.outline.Lines();
  Cursor cursor;
  cursor.line = std::min(static_cast<size_t>(position.line), lines.Count() - 1);
  cursor.text = lines.Line(cursor.line);
  cursor.offset = cursor.line == static_cast<size_t>(position.line) ? ByteOffset(cursor.text, position.character)
                                                                    : cursor.text.size();
  return cursor;
}

Json RangeOf(const ShowView& view, size_t line, size_t start, size_t end) {
  const std::string_view text = view.outline.Lines().Line(line);
  return RangeJson(static_cast<int>(line), Utf16Column(text, start), Utf16Column(text, end));
}

const ArgumentReading* ArgumentAt(const LineReading& reading, size_t offset) {
  for (const ArgumentReading& a : reading.arguments) {
    // The end counts, so a cursor just behind the last character still finds the argument; if two
    // touch, the first wins.
    if (a.start <= offset && offset <= a.end && a.start < a.end) return &a;
  }
  return nullptr;
}

bool NamesLabel(const ArgumentReading& a) {
  if (!a.quoted) return false;  // a variable's value is known only when the show runs
  switch (a.argument->kind) {
    case ArgumentKind::Label: return true;
    // A dialog's name takes precedence: only a name FindDialog does not know is a label.
    case ArgumentKind::DialogOrLabel: return FindDialog(a.value) == nullptr;
    default: return false;
  }
}

}  // namespace sirvane
