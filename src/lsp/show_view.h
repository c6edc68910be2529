// One open script as a request sees it: its URI, its show folder, its lines read, and the
// place in a line a request points at.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "lsp/protocol.h"
#include "lsp/script_outline.h"

namespace sirvane {

struct ShowView {
  std::string_view uri;
  std::filesystem::path folder;
  const ScriptOutline& outline;
};

// Where a request points: a line of the script and the byte of that line.
struct Cursor {
  size_t line = 0;
  size_t offset = 0;
  std::string_view text;  // the whole line
};

// The cursor at a protocol position, kept within the script's lines.
Cursor CursorAt(const ShowView& view, const Position& position);

// The range of bytes `start` to `end` of line `line`, in the protocol's columns.
Json RangeOf(const ShowView& view, size_t line, size_t start, size_t end);

// The argument that reads the text at `offset` (start <= offset <= end); null when none does.
const ArgumentReading* ArgumentAt(const LineReading& reading, size_t offset);

// Whether a text argument names a label in quotes: a jump target, a label defined, or the
// label of "select" (a name that is no dialog).
bool NamesLabel(const ArgumentReading& argument);

}  // namespace sirvane
