// Colour names: the numbers behind the names that colour arguments give.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "graphics/graphics_context.h"

namespace sirvane {

struct ColourName {
  std::string_view name;
  int16_t number;
};

// Every colour name, in the order the lookup compares them (the last match counts).
std::span<const ColourName> ColourNameTable();

// Lower-cases the text in place and returns its colour number; unknown names give 0.
int16_t ColourNumber(std::string& text);

// Whether the text (case of A-Z ignored) is one of the colour names.
bool IsColourName(std::string_view text);

// The colour names, for "did you mean".
std::span<const std::string_view> ColourNameWords();

// ReadText into ArgumentWord and its ColourNumber; the drawing colour is not changed.
int16_t ReadColourName(GraphicsContext& rt);

// ReadColourName into CurrentColour, made the drawing colour.
void ReadColour(GraphicsContext& rt);

}  // namespace sirvane
