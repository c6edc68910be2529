/*
 * Turns the colour word of a script line into its number, warning about a word that names no
 * colour. The word travels through ArgumentWord: ReadText fills it, then KnownColourNumber checks
 * and converts it. ReadColourName stops at the number, for commands that hold several colours at
 * once, while ReadColour also makes it the drawing colour.
 */
#include "graphics/colours.h"

#include <array>
#include <string_view>

#include "graphics/drawing_state.h"
#include "graphics/graphics_context.h"
#include "language/arguments.h"
#include "language/keywords.h"
#include "language/nearest_word.h"
#include "language/script_location.h"

namespace sirvane {

namespace {

// Numbers 0 to 15 are the standard palette colours; 100 to 106 are the mixed colours of
// filled boxes.
// clang-format off
constexpr std::array<ColourName, 31> ColourNames = {{
    {"black", 0},       {"bk", 0},           {"blue", 1},        {"b", 1},
    {"green", 2},       {"g", 2},            {"cyan", 3},        {"red", 4},
    {"r", 4},           {"magenta", 5},      {"m", 5},           {"brown", 6},
    {"white", 7},       {"w", 7},            {"gray", 8},        {"lightblue", 9},
    {"lightgreen", 10}, {"lightcyan", 11},   {"lightred", 12},   {"lightmagenta", 13},
    {"lightyellow", 14}, {"brightwhite", 15}, {"yellow", 14},    {"y", 14},
    {"orange", 100},    {"green0", 101},     {"green1", 102},    {"green2", 103},
    {"magenta1", 104},  {"magenta2", 105},   {"magenta3", 106},
}};
// clang-format on

// The names alone, for "did you mean".
constexpr std::array<std::string_view, ColourNames.size()> kColourWords = [] {
  std::array<std::string_view, ColourNames.size()> words{};
  for (size_t i = 0; i < ColourNames.size(); ++i) words[i] = ColourNames[i].name;
  return words;
}();

// The colour number of the text just read, with a warning when it names no colour.
int16_t KnownColourNumber(GraphicsContext& rt) {
  std::string& text = rt.args.ArgumentWord;
  // The check comes before ColourNumber, which lower-cases the word in place, so the warning
  // quotes it as ReadText left it. The check is needed because 0 is also the proper number of
  // "black" and "bk".
  if (!IsColourName(text)) {
    WarningAt(rt) << "'" << text << "' is not a colour; black (0) is drawn" << DidYouMean(text, kColourWords) << '\n';
  }
  return ColourNumber(text);
}

}  // namespace

std::span<const ColourName> ColourNameTable() { return ColourNames; }

int16_t ColourNumber(std::string& text) {
  for (char& c : text) c = FoldAsciiLower(c);
  int16_t result = 0;
  // The whole word must match: "Orange" folds to "orange" and gives 100, while "oran" matches no
  // entry and leaves 0.
  for (const ColourName& entry : ColourNames) {
    if (text == entry.name) result = entry.number;
  }
  return result;
}

std::span<const std::string_view> ColourNameWords() { return kColourWords; }

bool IsColourName(std::string_view text) {
  for (const ColourName& entry : ColourNames) {
    if (EqualsIgnoringCase(text, entry.name)) return true;
  }
  return false;
}

int16_t ReadColourName(GraphicsContext& rt) {
  ReadText(rt, rt.args.ArgumentWord);
  return KnownColourNumber(rt);
}

void ReadColour(GraphicsContext& rt) {
  ReadText(rt, rt.args.ArgumentWord);
  // An unknown word still changes the drawing colour, to 0; the previous colour is not kept.
  rt.drawing.CurrentColour = KnownColourNumber(rt);
  rt.gfx.GfxSetColour(rt.drawing.CurrentColour);
}

}  // namespace sirvane
