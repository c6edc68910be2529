/*
 * Answers requests for definitions, references and frame symbols from the readings already held in
 * view.outline; only the lookup of another script goes to the disk. CursorAt turns the request's
 * position into a line and a byte, ArgumentAt finds the argument there, and NamesLabel decides
 * whether it counts as a label. Where the cursor names nothing that can be found, the answer is a
 * null Json.
 */
#include "lsp/navigation.h"

#include "language/keywords.h"
#include "language/script_loader.h"
#include "lsp/file_uri.h"
#include "platform/show_files.h"

namespace sirvane {

namespace {

constexpr int kNamespaceSymbol = 3;  // SymbolKind of the protocol: a frame opens a part of the script

// The location is the very start of the script's file, looked up in the show's folder; the path is
// made absolute and normalized before it becomes a URI.
Json ScriptLocation(const ShowView& view, std::string_view name) {
  const ShowFileLookup found = LookUpShowFile(view.folder, ScriptFileName(name), false);
  if (!found.path) return nullptr;
  return LocationJson(UriOfPath(std::filesystem::absolute(*found.path).lexically_normal()), 0, 0, 0);
}

const ArgumentReading* LabelAt(const ShowView& view, const Cursor& cursor) {
  const ArgumentReading* a = ArgumentAt(view.outline.Reading(cursor.line), cursor.offset);
  return a && NamesLabel(*a) ? a : nullptr;
}

}  // namespace

Json DefinitionAt(const ShowView& view, const Position& position) {
  const Cursor cursor = CursorAt(view, position);
  const LineReading& reading = view.outline.Reading(cursor.line);
  // Such a command has its target in the word itself, not in an argument, so the cursor must touch
  // the word, either end included.
  if (reading.row && reading.row->effect == LineEffect::RunsMenu && cursor.offset >= reading.wordStart &&
      cursor.offset <= reading.wordEnd) {
    return ScriptLocation(view, kMenuScript);
  }
  const ArgumentReading* a = ArgumentAt(reading, cursor.offset);
  if (!a || !a->quoted) return nullptr;
  if (a->argument->role == ArgumentRole::Script || a->argument->kind == ArgumentKind::MenuEntry) {
    return ScriptLocation(view, a->value);
  }
  if (!NamesLabel(*a)) return nullptr;
  // Of several labels with the same name this is the first one, even when the cursor stands on a
  // later definition.
  const LabelDefinition* label = view.outline.FindLabel(a->value);
  if (!label) return nullptr;
  return {{"uri", view.uri}, {"range", RangeOf(view, label->line, label->start, label->end)}};
}

Json ReferencesAt(const ShowView& view, const Position& position, bool includeDeclaration) {
  const Cursor cursor = CursorAt(view, position);
  const ArgumentReading* named = LabelAt(view, cursor);
  if (!named) return nullptr;
  // From here on the answer is an array, which stays empty when the label is only defined and the
  // declaration is not wanted.
  Json locations = Json::array();
  // Lines after a Ctrl-Z are counted too, but their readings are empty and add nothing.
  for (size_t line = 0; line < view.outline.Lines().Count(); ++line) {
    for (const ArgumentReading& a : view.outline.Reading(line).arguments) {
      if (!NamesLabel(a) || !EqualsIgnoringCase(a.value, named->value)) continue;
      if (a.argument->role == ArgumentRole::LabelDefinition && !includeDeclaration) continue;
      locations.push_back({{"uri", view.uri}, {"range", RangeOf(view, line, a.start, a.end)}});
    }
  }
  return locations;
}

Json FrameSymbols(const ShowView& view) {
  const auto& labels = view.outline.Labels();
  const size_t lineCount = view.outline.Lines().Count();
  Json symbols = Json::array();
  for (size_t i = 0; i < labels.size(); ++i) {
    const LabelDefinition& label = labels[i];
    const size_t last = i + 1 < labels.size() ? labels[i + 1].line - 1 : lineCount - 1;
    const std::string_view lastLine = view.outline.Lines().Line(last);
    // Starting at column 0 of the label's line keeps selectionRange, the label's name, inside this
    // range, as the protocol demands.
    Json range = {{"start", PositionJson(static_cast<int>(label.line), 0)},
                  {"end", PositionJson(static_cast<int>(last), Utf16Column(lastLine, lastLine.size()))}};
    symbols.push_back({{"name", label.name},
                       {"kind", kNamespaceSymbol},
                       {"range", std::move(range)},
                       {"selectionRange", RangeOf(view, label.line, label.start, label.end)}});
  }
  return symbols;
}

}  // namespace sirvane
