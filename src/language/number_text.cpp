/*
 * Converts number text to integers and reals, and reals back to text. The readers are lenient:
 * they take the longest number at the front, ignore what follows and give 0 when there are no
 * digits. ConvertReal checks the syntax itself and passes only an unsigned, well-formed number to
 * DoubleFromChars, which hides whether the library has a floating-point from_chars.
 */
#include "language/number_text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <version>

namespace sirvane {

namespace {

bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips C white space and reads an optional sign; returns true for a minus.
bool SkipSpaceAndSign(std::string_view text, size_t& at) {
  while (at < text.size() && IsCSpace(text[at])) ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) return text[at++] == '-';
  return false;
}

size_t SkipDigits(std::string_view text, size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// The end of an exponent part starting at `at` ("e", optional sign, digits), or `at` when
// what follows is no exponent.
size_t ExponentEnd(std::string_view text, size_t at) {
  if (at >= text.size() || (text[at] != 'e' && text[at] != 'E')) return at;
  size_t digits = at + 1;
  if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
  const size_t end = SkipDigits(text, digits);
  // Without a digit the "e" is not part of the number, so "2e" and "2e+" read as 2.
  return end > digits ? end : at;
}

// The power of ten of the first significant digit of a decimal number; decides between
// overflow and underflow when the number is outside the double range.
long MagnitudeOf(std::string_view number) {
  const size_t e = std::min(number.find_first_of("eE"), number.size());
  const std::string_view mantissa = number.substr(0, e);
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  const size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return 0;
  // "123.4" has point 3 and first 0, giving 2; "0.00123" has point 1 and first 4, giving -3.
  long magnitude = first < point ? static_cast<long>(point - first - 1) : -static_cast<long>(first - point);
  size_t at = e + 1;
  if (at < number.size()) {
    const bool negative = SkipSpaceAndSign(number, at);
    long exponent = 0;
    // The cap keeps a long exponent from overflowing `long` and is still far outside the double
    // range.
    for (; at < number.size(); ++at) exponent = std::min(exponent * 10 + (number[at] - '0'), 100000L);
    magnitude += negative ? -exponent : exponent;
  }
  return magnitude;
}

}  // namespace

int16_t ConvertInteger(std::string_view text) {
  size_t at = 0;
  const bool negative = SkipSpaceAndSign(text, at);
  uint16_t value = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    // Wraps modulo 65536 instead of saturating: "40000" becomes -25536 and "70000" becomes 4464.
    value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(text[at] - '0'));
  }
  if (negative) value = static_cast<uint16_t>(0u - value);
  return static_cast<int16_t>(value);
}

double ConvertReal(std::string_view text) {
  size_t at = 0;
  const bool negative = SkipSpaceAndSign(text, at);
  const size_t start = at;
  size_t end = SkipDigits(text, start);
  size_t digits = end - start;
  if (end < text.size() && text[end] == '.') {
    const size_t fractionEnd = SkipDigits(text, end + 1);
    digits += fractionEnd - end - 1;
    end = fractionEnd;
  }
  // Digits on either side of the point are enough, so "5." and ".5" are numbers, while "." and "-"
  // give 0.
  if (digits == 0) return 0.0;
  end = ExponentEnd(text, end);
  const std::string_view number = text.substr(start, end - start);
  double value = 0.0;
  const auto result = DoubleFromChars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // An out-of-range result leaves `value` untouched, so the magnitude picks the outcome: "1e400"
    // gives infinity, "1e-400" gives 0.
    value = MagnitudeOf(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}

std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value, std::chars_format::general);
#else
  // strtod needs a terminating zero, which the range does not promise; the stop position is then
  // mapped back into the caller's range.
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text.c_str(), &end);
  const char* stop = first + (end - text.c_str());
  if (stop == first) return {first, std::errc::invalid_argument};
  // from_chars reports an overflow or an underflow to zero, and leaves the value.
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0.0)) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
#endif
}

std::string RealText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char scientific[40];
  std::snprintf(scientific, sizeof scientific, "%.11e", value);
  std::string text = scientific;
  const size_t e = text.find('e');
  // The exponent is read after rounding to 12 digits, so a value that rounds up to the next power
  // of ten gets the right digit count.
  const int exponent = std::atoi(text.c_str() + e + 1);
  const int integerDigits = exponent + 1;
  std::string suffix;
  if (integerDigits >= 0 && integerDigits <= 12) {
    char plain[400];
    // The # flag prints the point even with no decimals; without it, the zero trimming below would
    // eat into the integer part of 100000000000.
    std::snprintf(plain, sizeof plain, "%#.*f", 12 - integerDigits, value);
    text = plain;
  } else {
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    text.resize(e);
    suffix = exponentText;
  }
  while (text.back() == '0') text.pop_back();  // the point always stays before these zeros
  return text + suffix;
}

float ToSingle(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  // Converting a finite double beyond the float range is undefined in C++, so it becomes an
  // infinity here; NaN and infinities go through the plain cast.
  if (std::isfinite(value) && std::fabs(value) > kMax) {
    return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(value);
}

}  // namespace sirvane
