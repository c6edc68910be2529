// The checker's diagnostics as the protocol's Diagnostic objects.
#pragma once

#include "checker/diagnostics.h"
#include "lsp/protocol.h"

namespace sirvane {

// From the diagnostic's column to the end of the word or quoted text there, in the
// protocol's lines (from 0) and columns.
Json DiagnosticJson(const Diagnostic& diagnostic);

}  // namespace sirvane
