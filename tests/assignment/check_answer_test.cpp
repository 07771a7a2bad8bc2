#include "assignment/check_answer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace talmo {
namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The nine values in field order: A, B, α, β, ω1, L1, R1, L2, r2.
struct Data {
  double A, B, alpha, beta, omega1, L1, R1, L2, r2;
};

CheckParameters Parameters(const Data& d) {
  CheckParameters p = DefaultCheckParameters();
  const double values[kCheckFields] = {d.A, d.B, d.alpha, d.beta, d.omega1, d.L1, d.R1, d.L2, d.r2};
  for (int field = 1; field <= kCheckFields; ++field) StoreCheckValue(p, field, values[field - 1]);
  return p;
}

// An expected quantity: a number, or kNone where it has no value.
void ExpectQuantity(double actual, double expected, const char* name) {
  if (std::isnan(expected)) {
    EXPECT_FALSE(std::isfinite(actual)) << name << " = " << actual;
  } else {
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << name;
  }
}

struct Case {
  Data data;
  double omega2, vD;
};

void Check(const Case& c) {
  SCOPED_TRACE(testing::Message() << "A " << c.data.A << ", B " << c.data.B << ", alpha " << c.data.alpha
                                  << ", beta " << c.data.beta);
  const CheckAnswer answer = SolveCheck(Parameters(c.data));
  ExpectQuantity(answer.omega2, c.omega2, "omega2");
  ExpectQuantity(answer.vD, c.vD, "vD");
}

// Expected values worked out apart from the program, from the formulas of
// both body-group tables; the comments give them as the answer line prints them.
TEST(SolveCheck, EveryBodyGroupOfBothTables) {
  const Case cases[] = {
      // The defaults: V = ω1·L1·tg 9°, ω2 = ω1·L1/(L2·cos 9°), vD = V/cos 11°.
      {{6, 11, 9, 11, 3, 1.44, 0.62, 1.62, 0.45}, 2.6999070021, 0.697027133864},  // 2.700 0.697
      // A runs through 1 to 18 and B through every number once; α 30.8 and
      // β 7.9 count as 30° and 7°, while ω1 2.5 counts as it is.
      {{1, 6, 9, 11, 3, 1.44, 0.62, 1.62, 0.45}, 16.8366707058, 19.7719535965},  // 16.837 19.772
      {{2, 11, 30.8, 20, 2.5, 0.8, 1.2, 2.1, 0.35}, 0, 2.12835554495},  // 0.000 2.128
      {{3, 16, 45, 35, 41.5, 4.8, 5.6, 0.01, 3.3}, 28171.1341625, 396.709893341},  // 28171.134 396.710
      {{4, 3, 15, 60, 0.01, 2.2, 0.3, 4.5, 0.9}, 0, 0.0127017059222},  // 0.000 0.013
      {{5, 8, 60, 7.9, 7.25, 0.01, 2.5, 1.3, 1.4}, 0.0321983803971, 0.118392004235},  // 0.032 0.118
      {{6, 13, 5, 44, 1, 1.5, 0.9, 0.75, 0.2}, 2.00763967509, 0.0118893370906},  // 2.008 0.012
      {{7, 18, 72, 3, 12, 3.1, 0.01, 2.4, 2.05}, 14.7616062709, 0.164174824264},  // 14.762 0.164
      {{8, 5, 20, 89, 4.4, 0.66, 3.4, 1.1, 0.01}, 51.736886923, 42.1653255324},  // 51.737 42.165
      {{9, 10, 33, 18, 0.5, 2.75, 1.75, 3.3, 0.6}, 0.238611404652, 1.12979017929},  // 0.239 1.130
      {{10, 15, 1, 1, 20, 1.05, 0.55, 0.95, 1.7}, 0.385848803676, 0.641455343418},  // 0.386 0.641
      {{11, 2, 89, 26, 3.3, 4.1, 4.4, 1.75, 0.8}, 8.60069230458, 7.79493355054},  // 8.601 7.795
      {{12, 7, 40, 55, 9.9, 0.35, 2.2, 2.6, 3.1}, 1.49350295552, -0.377629575051},  // 1.494 -0.378
      {{13, 12, 25, 10, 1.8, 1.9, 0.8, 0.4, 0.25}, -15.991266301, -4.11061665773},  // -15.991 -4.111
      {{14, 17, 50, 30, 6, 2.4, 1.1, 3.05, 1.15}, 7.0085715837, 5.17788332365},  // 7.009 5.178
      {{15, 4, 12, 65, 15.5, 0.9, 3.0, 1.45, 0.5}, 11.049304972, 8.80474524367},  // 11.049 8.805
      {{16, 9, 67, 2, 2, 3.6, 0.45, 0.6, 2.4}, 0, -16.5984738837},  // 0.000 -16.598
      {{17, 14, 38, 75, 30, 1.2, 2.6, 2.2, 0.7}, 22.646080809, 278.001657356},  // 22.646 278.002
      {{18, 1, 80, 48, 0.75, 2.05, 1.6, 1.0, 1.3}, 3.39427438948, 1.96658407509},  // 3.394 1.967
  };
  for (const Case& c : cases) Check(c);
}

TEST(SolveCheck, ZeroDenominatorsGiveNoValueAndNeverStop) {
  const Case cases[] = {
      // sin a = 0 at α = 0: A 1 and 5 divide by it, A 18 gives ω2 = 0 and
      // then V = 0/0.
      {{1, 11, 0, 20, 3, 1.44, 0.62, 1.62, 0.45}, kNone, kNone},
      {{5, 5, 0, 30, 2, 1.0, 0.62, 1.2, 0.45}, kNone, kNone},
      {{18, 8, 0, 40, 3, 1.44, 0.62, 1.62, 0.45}, 0, kNone},
      // sin b = 0 at β = 0 (0.5 is cut to 0): B 1 to 4, 10 and 13.
      {{6, 1, 25, 0, 3, 1.44, 0.62, 1.62, 0.45}, 2.94234111723, kNone},
      {{6, 2, 25, 0, 3, 1.44, 0.62, 1.62, 0.45}, 2.94234111723, kNone},
      {{6, 3, 25, 0, 3, 1.44, 0.62, 1.62, 0.45}, 2.94234111723, kNone},
      {{6, 4, 25, 0, 3, 1.44, 0.62, 1.62, 0.45}, 2.94234111723, kNone},
      {{6, 10, 25, 0, 3, 1.44, 0.62, 1.62, 0.45}, 2.94234111723, kNone},
      {{6, 13, 25, 0.5, 3, 1.44, 0.62, 1.62, 0.45}, 2.94234111723, kNone},
      // B 14, 17 and 18 divide by sin a (α 0.9 is cut to 0).
      {{7, 14, 0, 30, 3, 1.44, 0.62, 1.62, 0.45}, 0, kNone},
      {{7, 17, 0.9, 30, 3, 1.44, 0.62, 1.62, 0.45}, 0, kNone},
      {{9, 18, 0, 30, 3, 1.44, 0.62, 1.62, 0.45}, 0, kNone},
      // B 9 with R1 = r2.
      {{6, 9, 25, 30, 3, 1.44, 0.7, 1.62, 0.7}, 2.94234111723, kNone},
      // B 15 divides by cos(b + 30°), 0 at β = 60 (60.7 is cut to 60), where
      // the doubles leave a residue of 6e-17.
      {{6, 15, 25, 60, 3, 1.44, 0.62, 1.62, 0.45}, 2.94234111723, kNone},
      {{6, 15, 25, 60.7, 3, 1.44, 0.62, 1.62, 0.45}, 2.94234111723, kNone},
      // One degree before it the quotient is large but has its value.
      {{6, 15, 25, 59, 3, 1.44, 0.62, 1.62, 0.45}, 2.94234111723, 148.408177057},  // 148.408
      // A 13 with L2·cos b / cos a = L1/2.6 (α = β, L1 = 2.6·L2); for 1.17
      // and 0.45 at 45° the doubles leave a residue of 6e-17 that must not
      // pass for a denominator.
      {{13, 11, 20, 20, 3, 2.6, 0.62, 1.0, 0.45}, kNone, kNone},
      {{13, 5, 45, 45, 3, 1.17, 0.62, 0.45, 0.45}, kNone, kNone},
  };
  for (const Case& c : cases) Check(c);
}

// A 7 and 12 multiply by cos(a + b), 0 for α + β = 90°: V is 0 and vD with
// it, and both print as 0.000, never -0.000, whether the doubles' cosine of
// 90° comes out a little above 0 (60° + 30°, 20° + 70°) or below (1° + 89°,
// 77° + 13°), and whatever the sign of vD's factor (cos(b + 30°) < 0 in
// B 15 for β = 70°, R1 − r2 < 0 in B 9). ω2 = ω1·L1·sin a / (L2·cos b) is
// ω1·L1/L2 = 4.32/1.62 there.
TEST(SolveCheck, RightAngleOfAlphaAndBetaGivesZeroWithoutSign) {
  const Data cases[] = {
      {7, 11, 60, 30, 3, 1.44, 0.62, 1.62, 0.45},
      {12, 11, 1, 89, 3, 1.44, 0.62, 1.62, 0.45},
      {7, 15, 20, 70, 3, 1.44, 0.62, 1.62, 0.45},
      {12, 9, 60, 30, 3, 1.44, 0.3, 1.62, 0.45},
      {7, 13, 77, 13, 3, 1.44, 0.62, 1.62, 0.45},
      {12, 5, 13, 77.6, 3, 1.44, 0.62, 1.62, 0.45},
  };
  for (const Data& d : cases) {
    SCOPED_TRACE(testing::Message() << "A " << d.A << ", B " << d.B << ", alpha " << d.alpha << ", beta " << d.beta);
    const CheckAnswer answer = SolveCheck(Parameters(d));
    EXPECT_EQ(answer.handOver, 0.0);
    EXPECT_EQ(answer.vD, 0.0);
    EXPECT_EQ(FormatCheckAnswer(answer), "   2.667\t\t    0.000\n");
  }
}

TEST(SolveCheck, RadiiCountOnlyForBodyGroupsSixSevenAndNine) {
  for (int B = 1; B <= 18; ++B) {
    SCOPED_TRACE(B);
    const double vD = SolveCheck(Parameters({6, double(B), 20, 30, 3, 1.44, 0.62, 1.62, 0.45})).vD;
    const double other = SolveCheck(Parameters({6, double(B), 20, 30, 3, 1.44, 2.5, 1.62, 1.3})).vD;
    EXPECT_EQ(vD != other, B == 6 || B == 7 || B == 9);
  }
}

TEST(CheckParameters, DefaultsAndWholeGroupNumbers) {
  const CheckParameters p = DefaultCheckParameters();
  const double expected[kCheckFields] = {6, 11, 9, 11, 3, 1.44, 0.62, 1.62, 0.45};
  for (int field = 1; field <= kCheckFields; ++field) EXPECT_EQ(p[field], expected[field - 1]) << field;
  EXPECT_EQ(p.groupA, 6);
  EXPECT_EQ(p.groupB, 11);

  CheckParameters q = p;
  StoreCheckValue(q, kFieldA, 17.0);
  StoreCheckValue(q, kFieldB, 1.0);
  StoreCheckValue(q, kFieldL1, 4.8);
  EXPECT_EQ(q.groupA, 17);
  EXPECT_EQ(q.groupB, 1);
  EXPECT_EQ(q[kFieldL1], 4.8);
  EXPECT_EQ(q[kFieldAlpha], 9);
}

TEST(FormatCheckData, TwoFormatsByBodyGroupBAndWholeParts) {
  const struct {
    Data data;
    const char* line;
  } cases[] = {
      {{6, 11, 9, 11, 3, 1.44, 0.62, 1.62, 0.45}, " 6   11    9   11    3     1.44   1.62^35#-   #-\t#-   #-"},
      {{2, 6, 30.8, 20, 2.5, 0.8, 1.2, 2.1, 0.35}, " 2    6   30   20    2     0.80   2.10    1.20    0.35"},
      {{18, 9, 89, 0.5, 41.5, 4.8, 5.6, 4.5, 3.3}, "18    9   89    0   41     4.80   4.50    5.60    3.30"},
      {{13, 7, 0, 89, 0.01, 0.01, 0.01, 0.01, 0.01}, "13    7    0   89    0     0.01   0.01    0.01    0.01"},
      {{1, 18, 45.99, 1, 9.99, 1.5, 2.2, 3.0, 1.1}, " 1   18   45    1    9     1.50   3.00^35#-   #-\t#-   #-"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatCheckData(Parameters(c.data)), c.line);
}

TEST(FormatCheckAnswer, NumbersAndTheDashForNoValue) {
  const struct {
    double omega2, vD;
    const char* line;
  } cases[] = {
      {2.6999070021, 0.697027133864, "   2.700\t\t    0.697\n"},
      {28171.1341625, 396.709893341, "28171.134\t\t  396.710\n"},
      {-15.991266301, -4.11061665773, " -15.991\t\t   -4.111\n"},
      {0, kNone, "   0.000\t\t    #-     #-\n"},
      {-0.0, -0.0, "   0.000\t\t    0.000\n"},
      {kNone, kNone, "   #-     #-\t\t    #-     #-\n"},
      {std::numeric_limits<double>::infinity(), 1.5, "   #-     #-\t\t    1.500\n"},
  };
  for (const auto& c : cases) {
    const CheckAnswer answer{c.omega2, 0, c.vD};
    EXPECT_EQ(FormatCheckAnswer(answer), c.line);
    EXPECT_EQ(HasSolution(answer), std::isfinite(c.omega2) && std::isfinite(c.vD));
  }
}

}  // namespace
}  // namespace talmo
