// The argument readers: they read the current line at ArgumentCursor into the shared result cells.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "language/number_text.h"  // ConvertInteger, ConvertReal: the conversions the readers use

namespace sirvane {

struct LineContext;  // language/line_context.h

// A blank: a byte that is at most 32 taken as a signed 8-bit number (controls, space, and
// every byte from 128 up). The end of the line is the first CR or zero byte (the evaluator
// marks a group's end with one), or the end of LineBuffer.
constexpr bool IsBlank(char c) { return static_cast<signed char>(c) <= 32; }
bool AtEndOfLine(const LineContext& rt, int32_t position);

void SkipSeparators(LineContext& rt);  // blanks, ",", "=", "-"
void SkipBlanks(LineContext& rt);
void ReadFirstWord(LineContext& rt, std::string& destination);  // "undo" when empty
void ReadWord(LineContext& rt);                                 // ArgumentWord, BareWordFlag
void ReadText(LineContext& rt, std::string& destination);       // quoted text or a variable's value
void ReadInteger(LineContext& rt);                              // IntegerResult
// ReadInteger then SkipSeparators, the way commands read a plain integer that others follow.
int16_t ReadIntegerArgument(LineContext& rt);
void ReadReal(LineContext& rt);         // SingleResult
void ReadIntegerPair(LineContext& rt);  // PairA, PairB
void ReadRadiusPair(LineContext& rt);   // RadiusX, RadiusY

// Two numbers, each read into IntegerResult by `read` and followed by its separators.
template <typename Context>
void ReadPairWith(Context& rt, void (*read)(Context&), int16_t& a, int16_t& b) {
  for (int16_t* cell : {&a, &b}) {
    read(rt);
    *cell = rt.args.IntegerResult;
    SkipSeparators(rt);
  }
}

}  // namespace sirvane
