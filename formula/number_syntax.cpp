/*
 * Walks the text one character at a time and refuses it at the first one out of place.
 */
#include <cstdlib>

#include "formula/number_entry.h"

namespace talmo {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

ParsedInteger ParseInteger(const char* text) {
  const char* p = text;
  const bool negative = *p == '-';
  if (negative) ++p;
  if (!IsDigit(*p)) return {};
  int32_t value = *p++ - '0';
  for (; IsDigit(*p); ++p) {
    value = value * 10 + (*p - '0');
    // Tested after each digit, so value peaks at 327679 (32767, then a 9) and int32_t cannot
    // overflow.
    if (value > 32767) return {};
  }
  if (*p != 0) return {};
  return {true, static_cast<int16_t>(negative ? -value : value)};
}

ParsedReal ParseReal(const char* text) {
  const char* p = text;
  if (*p == '-') ++p;
  if (!IsDigit(*p)) return {};
  while (IsDigit(*p)) ++p;
  if (*p == '.') {
    ++p;
    if (!IsDigit(*p)) return {};
    while (IsDigit(*p)) ++p;
  }
  if (*p != 0) return {};
  // The scan above leaves strtod no exponent, hex or leading blank to accept.
  const double value = std::strtod(text, nullptr);
  // "-0" is plain zero; with its sign kept it would show as "-0.00000".
  return {true, value == 0 ? 0.0 : value};
}

}  // namespace talmo
