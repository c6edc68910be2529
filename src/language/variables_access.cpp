/*
 * Turns a word of the script into a variable's index and suffix, and text into the value of its
 * cell. StoreNumber picks the table by the suffix from NameVariable, while StoreString needs the
 * index alone. Input that does not fit is warned about and the run goes on.
 */
#include "language/variables_access.h"

#include <string>

#include "language/keywords.h"
#include "language/line_context.h"
#include "language/number_text.h"
#include "language/script_location.h"

namespace sirvane {

std::optional<VariableName> NameVariable(LineContext& rt, std::string_view word) {
  // The size test comes first because word[1] is read next; a word such as "A" is refused without
  // a warning.
  if (word.size() < 2 || !IsVariableSuffix(word[1])) return std::nullopt;
  const char letter = FoldAsciiUpper(word[0]);
  if (letter < 'A' || letter > 'Z') {
    WarnOnLine(rt, std::string(word.substr(0, 2)) + " names no variable; nothing is assigned");
    return std::nullopt;
  }
  // "c%" gives index 2 and suffix '%'.
  return VariableName{static_cast<size_t>(letter - 'A'), word[1]};
}

void StoreString(LineContext& rt, size_t index, std::string_view text) {
  if (text.size() > kStringVariableLength) {
    WarnOnLine(rt, std::string(1, static_cast<char>('A' + index)) + "$ holds 79 characters; the text is cut");
    text = text.substr(0, kStringVariableLength);
  }
  rt.vars.StringVariables[index] = text;
}

void StoreNumber(LineContext& rt, const VariableName& name, std::string_view text) {
  switch (name.suffix) {
    case '%': rt.vars.IntegerVariables[name.index] = ConvertInteger(text); break;
    case '!': rt.vars.SingleVariables[name.index] = ToSingle(ConvertReal(text)); break;
    case '#': rt.vars.DoubleVariables[name.index] = ConvertReal(text); break;
    // A '$' name stores nothing here.
    default: break;
  }
}

void WarnOnLine(LineContext& rt, std::string_view text) { WarningAt(rt) << text << '\n'; }

}  // namespace sirvane
