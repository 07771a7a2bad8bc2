/*
 * Feeds tables of typed texts to ParseInteger and ParseReal and compares both the verdict and the
 * value. The whole text must match: an optional minus, digits and, for reals, perhaps a point with
 * digits on both sides.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "formula/number_entry.h"

namespace talmo {
namespace {

// Where ok is false, value is 0 and is compared too, so a refused text must not leave a half-read
// number.
struct IntegerCase {
  const char* text;
  bool ok;
  int value;
};

TEST(ParseIntegerTest, StrictSyntax) {
  // The range is symmetric, so -32768 is refused. Size counts, not length: 0032767 passes.
  // 4294967296 is 2^32, which would wrap to 0 in 32-bit arithmetic.
  const IntegerCase cases[] = {
      {"0", true, 0},         {"7", true, 7},           {"007", true, 7},
      {"-0", true, 0},        {"-12", true, -12},       {"32767", true, 32767},
      {"-32767", true, -32767}, {"0032767", true, 32767},
      {"32768", false, 0},    {"-32768", false, 0},     {"99999", false, 0},
      {"4294967296", false, 0}, {"00000000000000000000040000", false, 0},
      {"", false, 0},         {"-", false, 0},          {"+5", false, 0},
      {" 5", false, 0},       {"5 ", false, 0},         {"5.0", false, 0},
      {"--5", false, 0},      {"5-", false, 0},         {"1e3", false, 0},
      {"12a", false, 0},      {"0x10", false, 0},
  };
  for (const IntegerCase& c : cases) {
    const ParsedInteger r = ParseInteger(c.text);
    EXPECT_EQ(r.ok, c.ok) << '"' << c.text << '"';
    EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
  }
}

struct RealCase {
  const char* text;
  bool ok;
  double value;
};

TEST(ParseRealTest, StrictSyntax) {
  const RealCase cases[] = {
      {"12", true, 12.0},       {"-0.5", true, -0.5},        {"3.14159", true, 3.14159},
      {"2.50", true, 2.5},      {"0", true, 0.0},            {"-0", true, 0.0},
      {"007.25", true, 7.25},   {"100000", true, 100000.0},
      {"12.", false, 0},        {".5", false, 0},            {"-.5", false, 0},
      {"1e3", false, 0},        {"1,5", false, 0},           {" 12", false, 0},
      {"12 ", false, 0},        {"", false, 0},              {"-", false, 0},
      {"+1", false, 0},         {"2.5.0", false, 0},         {"1..5", false, 0},
      {"inf", false, 0},        {"nan", false, 0},           {"0x1p3", false, 0},
  };
  for (const RealCase& c : cases) {
    const ParsedReal r = ParseReal(c.text);
    EXPECT_EQ(r.ok, c.ok) << '"' << c.text << '"';
    // The comparison is exact: 3.14159 must parse to the very double the literal denotes.
    EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
  }
  // A typed zero is zero, whatever its sign: it never shows as "-0.00000".
  for (const char* zero : {"-0", "-0.0", "-000.000", "0"}) {
    const ParsedReal r = ParseReal(zero);
    // -0.0 == 0 is true, so only signbit can tell a negative zero apart.
    EXPECT_TRUE(r.ok && r.value == 0 && !std::signbit(r.value)) << zero;
  }
}

}  // namespace
}  // namespace talmo
