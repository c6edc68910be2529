/*
 * Builds the Markdown shown for what lies under the cursor. HoverAt takes the line's reading and
 * tries the command word first, then the argument at the cursor. The helpers return plain strings,
 * and an empty one means there is nothing to show. Labels come from the outline, files from the
 * show's folder on disk.
 */
#include "lsp/hover.h"

#include <system_error>

#include "checker/diagnostics.h"
#include "graphics/colours.h"
#include "interpreter/command_manual.h"
#include "language/script_loader.h"
#include "lsp/manual_markdown.h"
#include "platform/show_files.h"

namespace sirvane {

namespace {

std::string WordText(const LineReading& reading) {
  if (reading.row) return ManualMarkdown(*reading.row);
  if (reading.assignment) return ManualMarkdown(*reading.assignment);
  return "";
}

std::string LabelText(const ShowView& view, const ArgumentReading& a) {
  const LabelDefinition* label = view.outline.FindLabel(a.value);
  if (!label) return "label " + Quoted(a.value) + ": no frame line names it";
  return "label " + Quoted(label->name) + ", line " + std::to_string(label->line + 1) + ":\n```\n" +
         std::string(view.outline.Lines().Line(label->line)) + "\n```\n";
}

std::string FileText(const ShowView& view, const ArgumentReading& a) {
  const Argument& argument = *a.argument;
  // The name is completed before the lookup, because a script line may leave out the extension
  // that the file itself has.
  const std::string name = argument.role == ArgumentRole::Script || argument.kind == ArgumentKind::MenuEntry
                               ? ScriptFileName(a.value)
                               : a.value + std::string(argument.extension);
  const ShowFileLookup found = LookUpShowFile(view.folder, name, false);
  const std::string head = std::string(argument.name) + " " + Quoted(name);
  if (!found.path) return head + ": " + found.problem;
  // The file can vanish after the lookup, so a size that cannot be read is shown as unknown
  // instead of thrown.
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(*found.path, ec);
  const std::string bytes = ec ? "size unknown" : std::to_string(size) + (size == 1 ? " byte" : " bytes");
  return head + ", " + bytes + "\n\n`" + found.path->lexically_relative(view.folder).string() + "`";
}

std::string ArgumentText(const ShowView& view, const LineReading& reading, const ArgumentReading& a) {
  const Argument& argument = *a.argument;
  if (argument.kind == ArgumentKind::SetKey && reading.setKey) return ManualMarkdown(*reading.setKey);
  // Without quotes the value is not taken as a literal name, and the argument falls through to its
  // legend; so does a quoted text that fits none of these kinds.
  if (a.quoted) {
    if (NamesLabel(a)) return LabelText(view, a);
    if (argument.kind == ArgumentKind::FileName || argument.kind == ArgumentKind::MenuEntry) return FileText(view, a);
    if (argument.kind == ArgumentKind::Colour && IsColourName(a.value)) {
      std::string name = a.value;
      return "colour " + Quoted(a.value) + ": number " + std::to_string(ColourNumber(name));
    }
  }
  return ArgumentLegend(ArgumentList{argument});
}

}  // namespace

Json HoverAt(const ShowView& view, const Position& position) {
  const Cursor cursor = CursorAt(view, position);
  const LineReading& reading = view.outline.Reading(cursor.line);
  std::string text;
  size_t start = 0, end = 0;
  // The end counts as inside, so a cursor just behind the last letter still finds the word: with a
  // word from 2 to 6, offsets 2 through 6 match. An empty word is passed over and the arguments
  // are tried.
  if (cursor.offset >= reading.wordStart && cursor.offset <= reading.wordEnd && reading.wordStart < reading.wordEnd) {
    text = WordText(reading);
    start = reading.wordStart;
    end = reading.wordEnd;
  } else if (const ArgumentReading* a = ArgumentAt(reading, cursor.offset)) {
    text = ArgumentText(view, reading, *a);
    start = a->start;
    end = a->end;
  }
  if (text.empty()) return nullptr;
  return {{"contents", {{"kind", "markdown"}, {"value", text}}}, {"range", RangeOf(view, cursor.line, start, end)}};
}

}  // namespace sirvane
