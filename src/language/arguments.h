// The argument readers: they read the current line at ArgumentCursor into the shared result cells.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "language/number_text.h"  // ConvertInteger, ConvertReal: the conversions the readers use

namespace sirvane {

struct Runtime;

// A blank: a byte that is at most 32 taken as a signed 8-bit number (controls, space, and
// every byte from 128 up). The end of the line is the first CR or zero byte (the evaluator
// marks a group's end with one), or the end of LineBuffer.
constexpr bool IsBlank(char c) { return static_cast<signed char>(c) <= 32; }
bool AtEndOfLine(const Runtime& rt, int32_t position);

void SkipSeparators(Runtime& rt);  // blanks, ",", "=", "-"
void SkipBlanks(Runtime& rt);
void ReadFirstWord(Runtime& rt, std::string& destination);  // "undo" when empty
void ReadWord(Runtime& rt);                                 // ArgumentWord, BareWordFlag
void ReadText(Runtime& rt, std::string& destination);       // quoted text or a variable's value
void ReadInteger(Runtime& rt);                              // IntegerResult
// ReadInteger then SkipSeparators, the way commands read a plain integer that others follow.
int16_t ReadIntegerArgument(Runtime& rt);
void ReadReal(Runtime& rt);         // SingleResult
void ReadIntegerPair(Runtime& rt);  // PairA, PairB
void ReadRadiusPair(Runtime& rt);   // RadiusX, RadiusY

// Two numbers, each read into IntegerResult by `read` and followed by its separators.
void ReadPairWith(Runtime& rt, void (*read)(Runtime&), int16_t& a, int16_t& b);

}  // namespace sirvane
