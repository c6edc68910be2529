// Colour names.
#pragma once

#include <cstdint>
#include <string>

namespace sirvane {

// Lower-cases the text in place and returns its colour number; unknown names give 0.
int16_t ColourNumber(std::string& text);

}  // namespace sirvane
