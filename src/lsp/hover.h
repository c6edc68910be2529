// textDocument/hover: a command's manual entry, a label's "frame" line, a file's kind and size,
// a colour's number, an argument's kind.
#pragma once

#include "lsp/protocol.h"
#include "lsp/show_view.h"

namespace sirvane {

// The Hover at `position`, or null when the cursor is on nothing that has one.
Json HoverAt(const ShowView& view, const Position& position);

}  // namespace sirvane
