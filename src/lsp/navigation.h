// Going about a show: the label or script a line names (textDocument/definition), the lines
// that name a label (textDocument/references), the frames of a script (documentSymbol).
#pragma once

#include "lsp/protocol.h"
#include "lsp/show_view.h"

namespace sirvane {

// The Location of the label's "frame" line, or of the script a "run", a menu entry or "quit"
// leads to; null when the cursor names neither (or names what is not there).
Json DefinitionAt(const ShowView& view, const Position& position);

// Every Location that names the label at the cursor, its "frame" line too when
// `includeDeclaration`; null when the cursor is on no label.
Json ReferencesAt(const ShowView& view, const Position& position, bool includeDeclaration);

// A DocumentSymbol for each "frame" line, spanning the lines up to the next one.
Json FrameSymbols(const ShowView& view);

}  // namespace sirvane
