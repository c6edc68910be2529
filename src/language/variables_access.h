// Naming and storing variables: a letter and a suffix, strings cut to their size, numbers from text.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace sirvane {

struct LineContext;

struct VariableName {
  size_t index = 0;  // A is 0
  char suffix = 0;   // "$", "%", "!" or "#"
};

constexpr bool IsVariableSuffix(char c) { return c == '$' || c == '%' || c == '!' || c == '#'; }

// The variable a word names by its first character (case ignored) and its second, the
// suffix; nullopt when the word has no suffix there. A first character other than A to Z
// names nothing: a warning goes to standard error and nullopt is returned.
std::optional<VariableName> NameVariable(LineContext& rt, std::string_view word);

// A string variable receives the text, cut to 79 characters with a warning.
void StoreString(LineContext& rt, size_t index, std::string_view text);

// A numeric variable receives the text converted as atoi ("%") or atof ("!", "#") convert it.
void StoreNumber(LineContext& rt, const VariableName& name, std::string_view text);

// A warning of ours on standard error: "sirvane: line N: " and the text.
void WarnOnLine(LineContext& rt, std::string_view text);

}  // namespace sirvane
