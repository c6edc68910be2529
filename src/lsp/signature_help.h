// textDocument/signatureHelp: the signature of the line's command, or of its key of "set",
// with the argument being written marked.
#pragma once

#include "lsp/protocol.h"
#include "lsp/show_view.h"

namespace sirvane {

// The SignatureHelp at `position`, or null on a line of no command or before its arguments.
Json SignatureHelpAt(const ShowView& view, LineReader& reader, const Position& position);

}  // namespace sirvane
