/*
 * Builds the manual's wording for commands, keys of "set" and assignments from their table rows,
 * as plain text or in scdoc markup. Each EntryOf makes a marked-up head and passes it with the
 * row's arguments to Entry, which adds the signature to the head and the argument notes to the
 * description. Markup is applied piece by piece as the strings are made, so a finished string must
 * not go through Escaped again: its own marks would be escaped.
 */
#include "interpreter/command_manual.h"

namespace sirvane {

namespace {

// Words in scdoc: its markup characters escaped.
std::string Escaped(std::string_view text, ManualMarkup markup) {
  if (markup == ManualMarkup::Plain) return std::string(text);
  std::string out;
  for (const char c : text) {
    // The backslash is escaped as well, or one already in the text would act on the character
    // after it: a_b becomes a\_b, and a\b becomes a\\b.
    if (c == '*' || c == '_' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::string Bold(std::string_view text, ManualMarkup markup) {
  return markup == ManualMarkup::Plain ? std::string(text) : std::string("*").append(Escaped(text, markup)).append("*");
}

std::string Italic(std::string_view text, ManualMarkup markup) {
  return markup == ManualMarkup::Plain ? std::string(text) : std::string("_").append(Escaped(text, markup)).append("_");
}

// Each part brings its own leading space, so an empty list adds nothing to the head.
std::string Signature(const ArgumentList& arguments, ManualMarkup markup) {
  std::string out;
  for (const std::string& part : SignatureParts(arguments, markup)) out += " " + part;
  return out;
}

// The row's description, then what the arguments add, then the note of the line's outcome.
ManualEntry Entry(const std::string& head, std::string_view description, const ArgumentList& arguments,
                  std::string_view note, ManualMarkup markup) {
  // Every sentence added here starts with a space, so the text is either empty or begins with one
  // and can follow other words directly. The note is appended unescaped and must hold no markup
  // characters of its own.
  std::string text;
  if (!description.empty()) text.append(" ").append(Escaped(description, markup));
  text.append(ArgumentNotes(arguments, markup)).append(note);
  return {head + Signature(arguments, markup), text};
}

}  // namespace

// The quotes stand outside the italics: they are typed as shown, while the name is replaced by a
// value.
std::string WrittenArgument(const Argument& a, ManualMarkup markup) {
  const std::string name = Italic(a.name, markup);
  return ReadsText(a.kind) ? "'" + name + "'" : name;
}

std::vector<std::string> SignatureParts(const ArgumentList& arguments, ManualMarkup markup) {
  std::vector<std::string> parts;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const Argument& a = arguments[i];
    // A Point gets its comma even without separatorsAfter, and the last argument never gets one,
    // not even between its repeats. With a (separatorsAfter, repeat 2) before b (repeat 2), the
    // parts are "a," "a," "b" "b".
    const bool comma = (a.separatorsAfter || a.kind == ArgumentKind::Point) && i + 1 < arguments.size();
    for (int n = 0; n < a.repeat; ++n) parts.push_back(WrittenArgument(a, markup) + (comma ? "," : ""));
  }
  return parts;
}

std::string ArgumentNotes(const ArgumentList& arguments, ManualMarkup markup) {
  std::string out;
  for (const Argument& a : arguments) {
    const std::string name = Italic(a.name, markup);
    if (a.kind == ArgumentKind::FileName && !a.extension.empty()) {
      out.append(" ").append(Escaped(a.extension, markup)).append(" is appended to ").append(name).append(".");
    }
    // A limit of 0 means no cut is noted, and a repeat of 1 adds no sentence; a repeat of 3 on n
    // gives " Up to 3 of n."
    if (a.limit > 0) out += " " + name + " is cut at " + std::to_string(a.limit) + " characters.";
    if (a.repeat > 1) out += " Up to " + std::to_string(a.repeat) + " of " + name + ".";
  }
  return out;
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a kind is added; until then such a kind gives an empty meaning.
std::string KindMeaning(ArgumentKind kind, ManualMarkup markup) {
  switch (kind) {
    case ArgumentKind::Text: return "a text in single quotes, or a variable (A$, N%) whose value is taken";
    case ArgumentKind::Colour: return "a colour name in single quotes (or a variable holding one)";
    case ArgumentKind::Label: return "the name of a " + Bold("frame", markup) + " line, in single quotes";
    case ArgumentKind::FileName: return "a file of the show's folder, in single quotes";
    case ArgumentKind::MenuEntry: return "a script of the show, in single quotes; NAME.eb must exist for it to run";
    case ArgumentKind::KeyName: return "a key name in single quotes, or 'clear'";
    case ArgumentKind::DialogName: return "a dialog name in single quotes ('YESNO')";
    case ArgumentKind::DialogOrLabel: return "a dialog name in single quotes ('YESNO'), else the label to go to";
    case ArgumentKind::Expression: return "a numeric expression";
    case ArgumentKind::Point: return "two expressions, x and y, each followed by a comma";
    case ArgumentKind::Integer: return "a plain decimal integer";
    case ArgumentKind::IntegerPair: return "two plain decimal integers";
    case ArgumentKind::Fill: return "a fill number: 0 outline, 1 solid, 2 to 23 patterns";
    case ArgumentKind::Real: return "a decimal number";
    case ArgumentKind::ShapeName: return "a shape name";
    case ArgumentKind::Variable: return "a variable name: a letter and $, %, ! or #";
    case ArgumentKind::NumberWord: return "a number written as one word";
    case ArgumentKind::SetKey: return "a key of " + Bold("set", markup) + " (below), then its own arguments";
  }
  return "";
}

ManualEntry EntryOf(const CommandRow& row, ManualMarkup markup) {
  const std::string_view note =
      row.mark == LineMark::Unhandled ? " Not run: the line stops the script with a syntax error." : "";
  return Entry(Bold(row.word, markup), row.description, row.arguments, note, markup);
}

ManualEntry EntryOf(const SetKeyRow& key, ManualMarkup markup) {
  return Entry(Bold("set " + std::string(key.word), markup), key.description, key.arguments, "", markup);
}

// The two marked pieces touch, so the suffix $ reads L$ in plain text and _L_*$* in scdoc.
ManualEntry EntryOf(const AssignmentRow& row, ManualMarkup markup) {
  return Entry(Italic("L", markup) + Bold(std::string(1, row.suffix), markup), row.description, row.arguments, "",
               markup);
}

}  // namespace sirvane
