/*
 * Shows the signature for the line at the cursor and marks the argument being written. The line is
 * read afresh, only up to the cursor, instead of taken from the outline, so text behind the cursor
 * has no say. SignatureOf picks the key, command or assignment, Written lays out its label, and
 * SignatureHelpAt chooses the parameter to mark.
 */
#include "lsp/signature_help.h"

#include "interpreter/command_manual.h"
#include "lsp/completion.h"
#include "lsp/manual_markdown.h"

namespace sirvane {

namespace {

struct Signature {
  std::string label;
  Json parameters = Json::array();
  std::string documentation;
};

// The head "word" then each part, with the offsets of every part in the label.
Signature Written(std::string head, const std::vector<std::string>& parts, std::string documentation) {
  Signature s{std::move(head), Json::array(), std::move(documentation)};
  for (const std::string& part : parts) {
    s.label += " ";
    const size_t start = s.label.size();
    s.label += part;
    // A trailing comma stays outside the marked parameter. The head "box" with the parts "x," and
    // "y" gives "box x, y", with x at 4 to 5 and y at 7 to 8. A part must not be empty, since its
    // last character is read.
    const size_t end = s.label.size() - (part.back() == ',' ? 1 : 0);
    s.parameters.push_back({{"label", {start, end}}});
  }
  return s;
}

Signature SignatureOf(const LineReading& reading) {
  // Tested before the row, so a line that has both shows the signature of its key.
  if (reading.setKey) {
    // The key is a parameter of its own, which keeps the places in step with the reading, where
    // the key is argument 0.
    std::vector<std::string> parts = {std::string(reading.setKey->word)};
    for (std::string& part : SignatureParts(reading.setKey->arguments, ManualMarkup::Plain)) parts.push_back(part);
    return Written("set", parts, ManualMarkdown(*reading.setKey));
  }
  if (reading.row) {
    return Written(std::string(reading.row->word), SignatureParts(reading.row->arguments, ManualMarkup::Plain),
                   ManualMarkdown(*reading.row));
  }
  // SignatureHelpAt lets through only readings with a row or an assignment, so the assignment is
  // not null here.
  return Written(reading.word, SignatureParts(reading.assignment->arguments, ManualMarkup::Plain),
                 ManualMarkdown(*reading.assignment));
}

}  // namespace

Json SignatureHelpAt(const ShowView& view, LineReader& reader, const Position& position) {
  const Cursor cursor = CursorAt(view, position);
  const LineReading reading = reader.Read(cursor.text, cursor.offset);
  // A cursor that still touches the end of the word is writing the word, not an argument.
  if ((!reading.row && !reading.assignment) || cursor.offset <= reading.wordEnd) return nullptr;
  const Signature signature = SignatureOf(reading);
  if (signature.parameters.empty()) return nullptr;
  const ArgumentReading* a = ArgumentBeingWritten(reading, cursor.offset);
  // With no argument being written the last parameter is marked; the list is not empty here, so
  // the subtraction cannot wrap.
  const size_t active = a ? a->index : signature.parameters.size() - 1;
  return {{"signatures",
           {{{"label", signature.label},
             {"parameters", signature.parameters},
             {"documentation", {{"kind", "markdown"}, {"value", signature.documentation}}}}}},
          {"activeSignature", 0},
          {"activeParameter", std::min(active, signature.parameters.size() - 1)}};
}

}  // namespace sirvane
