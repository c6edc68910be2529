// Numbers to and from text: the atoi and atof rules of the readers, and the 12-digit real format.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace sirvane {

// atoi rules: leading white space, an optional sign, decimal digits up to the first other
// character; no digits give 0. The value is taken modulo 65536 as a 16-bit signed number.
int16_t ConvertInteger(std::string_view text);

// atof rules: leading white space, an optional sign, digits with an optional decimal point
// (at least one digit), an optional exponent; the conversion stops at the first character
// that does not fit and nothing convertible gives 0. No "inf", "nan" or hexadecimal forms.
// A value beyond the range of a double gives an infinity of its sign.
double ConvertReal(std::string_view text);

// std::from_chars of a double (general format) for plain decimal text: digits, an optional
// point and exponent, no sign or space. Where the standard library lacks it for doubles
// (Emscripten's, for the web engine), strtod reads the same text to the same value.
std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value);

// A real written with 12 significant digits: plain notation when it has from 0 to 12 digits
// before the point, otherwise d.ddddddddddde+ddd; the zeros at the end of the digits after
// the point are dropped and the point stays (100 is "100.", 0.001 is "1.e-003").
std::string RealText(double value);

// A single taken to the float range: a finite value beyond it becomes an infinity of its sign.
float ToSingle(double value);

}  // namespace sirvane
