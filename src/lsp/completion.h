// textDocument/completion: what may be written at the cursor, from the command table and the
// show: command words, colour, key and dialog names, the script's labels, the folder's files
// of the argument's kind, the keys of "set".
#pragma once

#include "lsp/protocol.h"
#include "lsp/show_view.h"

namespace sirvane {

// The CompletionList for the cursor at `position`; `reader` reads the line up to the cursor.
Json CompletionAt(const ShowView& view, LineReader& reader, const Position& position);

// The argument being written at the end of `reading`, a line read up to the cursor at `offset`:
// the first whose reader got as far as the cursor; null when the line is past its arguments.
const ArgumentReading* ArgumentBeingWritten(const LineReading& reading, size_t offset);

}  // namespace sirvane
