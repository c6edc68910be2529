/*
 * Answers a completion request by reading the line up to the cursor and deciding which part of it
 * is being written. In the command word it offers commands, in an argument whatever suits that
 * argument's kind. The candidates then pass through List, which keeps those beginning with the
 * typed text and builds the edits, adding quotes where they are lacking. Offsets here count within
 * the cursor's line, and RangeOf turns them into the protocol's range. Where nothing can be
 * offered the answer is an empty list, not an error.
 */
#include "lsp/completion.h"

#include <algorithm>
#include <optional>

#include "graphics/colours.h"
#include "interpreter/command_manual.h"
#include "interpreter/command_table.h"
#include "language/arguments.h"
#include "language/keywords.h"
#include "lsp/folder_files.h"
#include "lsp/manual_markdown.h"
#include "menus/dialogs.h"
#include "menus/key_bindings.h"

namespace sirvane {

namespace {

// CompletionItemKind of the protocol.
enum class ItemKind : int { Property = 10, Keyword = 14, Color = 16, File = 17, Reference = 18, Constant = 21 };

constexpr char kQuote = '\'';

struct Candidate {
  std::string name;
  ItemKind kind;
  std::string detail;
  std::string documentation = {};  // Markdown
};

// Where the typed part of an argument starts, and whether the inserted text needs quotes;
// nullopt when the cursor is past a closed text.
struct TypedText {
  size_t start = 0;
  bool inQuotes = false;
};

// Counts the quotes between the argument's start and the cursor. One means an open text, which
// starts after that quote: with the argument at 8 and "'sta" written, the start is 9. Two or more
// mean a text already closed.
std::optional<TypedText> TypedTextOf(const Cursor& cursor, const ArgumentReading& a) {
  const std::string_view written = cursor.text.substr(a.start, cursor.offset - a.start);
  const size_t quotes = static_cast<size_t>(std::count(written.begin(), written.end(), kQuote));
  if (quotes == 1) return TypedText{a.start + written.find(kQuote) + 1, true};
  if (quotes > 1) return std::nullopt;
  for (const char c : written) {
    // After a blank or comma nothing of the new text is typed yet, so it starts at the cursor and
    // every candidate matches.
    if (IsBlank(c) || c == ',') return TypedText{cursor.offset, false};
  }
  return TypedText{a.start, false};
}

std::vector<Candidate> CommandWords() {
  std::vector<Candidate> words;
  for (const CommandRow& row : CommandRows()) {
    if (row.mark == LineMark::Unhandled) continue;  // such a line stops the script
    words.push_back(
        {std::string(row.word), ItemKind::Keyword, EntryOf(row, ManualMarkup::Plain).head, ManualMarkdown(row)});
  }
  return words;
}

std::vector<Candidate> SetKeys() {
  std::vector<Candidate> keys;
  for (const SetKeyRow& key : SetKeyRows()) {
    keys.push_back(
        {std::string(key.word), ItemKind::Property, EntryOf(key, ManualMarkup::Plain).head, ManualMarkdown(key)});
  }
  return keys;
}

void AddLabels(const ShowView& view, std::vector<Candidate>& out) {
  for (const LabelDefinition& label : view.outline.Labels()) {
    // Compares addresses, not names: FindLabel must return a pointer into the same list that
    // Labels() gives, or every label would be skipped.
    if (view.outline.FindLabel(label.name) != &label) continue;  // a jump reaches the first of equal names
    out.push_back({label.name, ItemKind::Reference, "label, line " + std::to_string(label.line + 1)});
  }
}

void AddDialogs(std::vector<Candidate>& out) {
  for (const DialogKind& dialog : DialogKindTable()) {
    out.push_back({std::string(dialog.name), ItemKind::Constant,
                   "dialog: " + std::string(dialog.firstLabel) + " / " + std::string(dialog.secondLabel)});
  }
}

std::vector<Candidate> ArgumentCandidates(const ShowView& view, const Argument& a) {
  std::vector<Candidate> out;
  switch (a.kind) {
    case ArgumentKind::Colour:
      for (const ColourName& colour : ColourNameTable()) {
        out.push_back({std::string(colour.name), ItemKind::Color, "colour " + std::to_string(colour.number)});
      }
      break;
    case ArgumentKind::Label:
      // A label being defined gets no suggestions, since the existing names are already taken.
      if (a.role != ArgumentRole::LabelDefinition) AddLabels(view, out);
      break;
    case ArgumentKind::DialogOrLabel:
      AddDialogs(out);
      AddLabels(view, out);
      break;
    case ArgumentKind::DialogName: AddDialogs(out); break;
    case ArgumentKind::KeyName:
      for (const KeyName& key : KeyNameTable()) out.push_back({std::string(key.name), ItemKind::Constant, "key"});
      out.push_back({std::string(kClearBindings), ItemKind::Constant, "removes every key binding"});
      break;
    case ArgumentKind::FileName:
    case ArgumentKind::MenuEntry:
      for (const FolderFile& file : FilesForArgument(view.folder, a)) {
        out.push_back({file.name, ItemKind::File, std::string(a.name) + ": " + file.file});
      }
      break;
    // Other kinds leave the list empty, and List then answers with no items.
    default: break;
  }
  return out;
}

// What a completion replaces: from the start of what is typed to the end of the word (or of
// the quoted text) the cursor is in.
struct Replaced {
  size_t start = 0;
  size_t end = 0;
  bool closed = false;  // a closing quote follows
};

// The end runs on past the cursor, so completing in the middle of a word replaces its tail too.
// With the cursor after "st" in "start,", the end stops at the comma.
Replaced ReplacedFrom(const Cursor& cursor, size_t start, bool inQuotes) {
  Replaced r{start, cursor.offset, false};
  const std::string_view line = cursor.text;
  if (inQuotes) {
    while (r.end < line.size() && line[r.end] != kQuote) ++r.end;
    // False when the line ends before a closing quote; List then supplies one.
    r.closed = r.end < line.size();
  } else {
    while (r.end < line.size() && !IsBlank(line[r.end]) && line[r.end] != ',' && line[r.end] != ':') ++r.end;
  }
  return r;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  // The size test keeps a text shorter than the typed part from matching; an empty start matches
  // everything.
  return text.size() >= start.size() && EqualsIgnoringCase(text.substr(0, start.size()), start);
}

// The candidates that begin with what is typed, each replacing the typed word; a text argument's
// are written in quotes.
Json List(const ShowView& view, const Cursor& cursor, const std::vector<Candidate>& candidates, size_t from,
          bool quoted, bool inQuotes) {
  const Replaced replaced = ReplacedFrom(cursor, from, inQuotes);
  // Only the part before the cursor filters the candidates, though the range may reach further.
  const std::string_view typed = cursor.text.substr(from, cursor.offset - from);
  const Json range = RangeOf(view, cursor.line, replaced.start, replaced.end);
  Json items = Json::array();
  for (const Candidate& c : candidates) {
    if (!StartsWithIgnoringCase(c.name, typed)) continue;
    std::string text = c.name;
    // Outside quotes the typed start becomes a whole quoted text: sta gives 'start'.
    if (quoted && !inQuotes) text = kQuote + text + kQuote;
    // The opening quote stands before the range and is kept, so 'sta needs only start' as new
    // text; when a closing quote already follows, nothing is added.
    if (quoted && inQuotes && !replaced.closed) text += kQuote;
    Json item = {{"label", c.name},
                 {"kind", static_cast<int>(c.kind)},
                 {"detail", c.detail},
                 {"textEdit", {{"range", range}, {"newText", text}}}};
    if (!c.documentation.empty()) item["documentation"] = {{"kind", "markdown"}, {"value", c.documentation}};
    items.push_back(std::move(item));
  }
  // A complete list lets the client narrow it by itself as typing goes on, without asking again.
  return {{"isIncomplete", false}, {"items", std::move(items)}};
}

}  // namespace

const ArgumentReading* ArgumentBeingWritten(const LineReading& reading, size_t offset) {
  for (const ArgumentReading& a : reading.arguments) {
    // An end equal to the offset counts, so an argument is still being written when the cursor
    // touches its last character. Taking the first match relies on the arguments being in line
    // order.
    if (a.end >= offset) return &a;
  }
  return nullptr;
}

Json CompletionAt(const ShowView& view, LineReader& reader, const Position& position) {
  const Cursor cursor = CursorAt(view, position);
  // Reading stops at the cursor, so what stands after it has no say in which argument is chosen.
  const LineReading reading = reader.Read(cursor.text, cursor.offset);
  const Json none = {{"isIncomplete", false}, {"items", Json::array()}};
  // The cursor directly after the word's last letter still belongs to the word; in the blanks
  // before the word nothing is offered.
  if (cursor.offset <= reading.wordEnd) {
    if (cursor.offset < reading.wordStart) return none;
    return List(view, cursor, CommandWords(), reading.wordStart, false, false);
  }
  const ArgumentReading* a = ArgumentBeingWritten(reading, cursor.offset);
  if (a == nullptr) return none;
  // The keys of "set" are bare words, so they skip the search for quotes and are inserted without
  // any.
  if (a->argument->kind == ArgumentKind::SetKey) return List(view, cursor, SetKeys(), a->start, false, false);
  const std::optional<TypedText> typed = TypedTextOf(cursor, *a);
  if (!typed) return none;
  // Every other argument is treated as text: its candidates go in quoted, and the typed part
  // starts after an open quote if there is one.
  return List(view, cursor, ArgumentCandidates(view, *a->argument), typed->start, true, typed->inQuotes);
}

}  // namespace sirvane
