// The argument readers: they read the current line at ArgumentCursor into the shared result cells.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sirvane {

struct Runtime;

void SkipSeparators(Runtime& rt);              // blanks, ",", "=", "-"
void SkipBlanks(Runtime& rt);
void ReadFirstWord(Runtime& rt, std::string& destination);  // "undo" when empty
void ReadWord(Runtime& rt);                    // ArgumentWord, BareWordFlag
void ReadText(Runtime& rt, std::string& destination);       // quoted text or a variable's value
void ReadInteger(Runtime& rt);                 // IntegerResult
void ReadReal(Runtime& rt);                    // SingleResult
void ReadFirstPoint(Runtime& rt);              // FirstX, FirstY (expressions)
void ReadSecondPoint(Runtime& rt);             // SecondX, SecondY
void ReadTwoPoints(Runtime& rt);
void ReadIntegerPair(Runtime& rt);             // PairA, PairB
void ReadRadiusPair(Runtime& rt);              // RadiusX, RadiusY
void ReadColour(Runtime& rt);                  // CurrentColour, and the drawing colour

// The text conversions the readers use: atoi and atof rules, 16-bit results modulo 65536.
int16_t ConvertInteger(std::string_view text);
double ConvertReal(std::string_view text);

}  // namespace sirvane
