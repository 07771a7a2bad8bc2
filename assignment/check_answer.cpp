#include "assignment/check_answer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "text/draw_state.h"
#include "text/text_engine.h"
#include "tools/calculator.h"

namespace talmo {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// A quotient whose denominator is zero has no value for these data.
double Over(double x, double y) { return y == 0.0 ? kNoValue : x / y; }

// x − y where x and y may be equal in exact arithmetic: L2·cos b / cos a
// equals L1/2.6 for α = β and L1 = 2.6·L2, yet in doubles the difference may
// come out as a rounding residue of 1e-16, which would show as an absurd ω2
// of 1e17. A residue that small is the zero it stands for.
double Difference(double x, double y) {
  const double d = x - y;
  return std::fabs(d) <= 1e-12 * std::max(std::fabs(x), std::fabs(y)) ? 0.0 : d;
}

// The cosine of a whole number of degrees: 0 exactly for a right angle, for
// which the doubles leave a residue of 6e-17 (cos(60° + 30°)) or −1.6e-16
// (cos(1° + 89°)) that would show as an absurd vD of 1e16 instead of no
// value, or as a V of −0.000. Every other whole angle up to 178° (α + β at
// most) has a cosine of at least cos 89° = 0.017 in size.
double CosineOfWholeDegrees(double x) {
  const double c = std::cos(x);
  return std::fabs(c) < 1e-9 ? 0.0 : c;
}

bool UsesRadii(int groupB) { return groupB == 6 || groupB == 7 || groupB == 9; }

int WholePart(double x) { return static_cast<int>(x); }

// The remark under the answer's values: one row lower than the calculator
// puts it, so that two rows stay clear under the subscripts of ω2 and vD
// (which reach 19 rows below the line's top) and one above the box's edge.
constexpr int kRemarkDrop = 12;

// One number of the answer line, or the dash, right-aligned where a
// one-digit number would stand, if the number has no value. A zero is 0.000
// whatever its sign: an exact zero times or over a negative factor (B 15 for
// β over 60°, B 9 for R1 < r2) is −0.
std::string AnswerNumber(double x, int width) {
  if (!std::isfinite(x)) return std::string(static_cast<size_t>(width - 5), ' ') + kNoNumberDash;
  if (x == 0) x = 0;
  char text[64];
  std::snprintf(text, sizeof text, "%*.3lf", width, x);
  return text;
}

}  // namespace

CheckParameters DefaultCheckParameters() {
  CheckParameters p{};
  constexpr double kDefaults[kCheckFields] = {6, 11, 9, 11, 3, 1.44, 0.62, 1.62, 0.45};
  for (int field = 1; field <= kCheckFields; ++field) StoreCheckValue(p, field, kDefaults[field - 1]);
  return p;
}

void StoreCheckValue(CheckParameters& parameters, int field, double value) {
  if (field < 1 || field > kCheckFields) return;
  parameters.value[field - 1] = value;
  if (field == kFieldA) parameters.groupA = static_cast<int16_t>(value + 0.5);
  if (field == kFieldB) parameters.groupB = static_cast<int16_t>(value + 0.5);
}

CheckAnswer SolveCheck(const CheckParameters& p) {
  const double omega1 = p[kFieldOmega1], L1 = p[kFieldL1], L2 = p[kFieldL2];
  const double R1 = p[kFieldR1], r2 = p[kFieldR2];
  // The angles count in whole degrees.
  const double a = WholePart(p[kFieldAlpha]) * kPi / 180;
  const double b = WholePart(p[kFieldBeta]) * kPi / 180;
  const double cosA = std::cos(a), sinA = std::sin(a), cosB = std::cos(b), sinB = std::sin(b);
  // Only a + b (up to 178°) and b + 30° (up to 119°) reach a right angle;
  // a − b lies within ±89°.
  const double sinAplusB = std::sin(a + b), cosAminusB = std::cos(a - b);
  const double cosAplusB = CosineOfWholeDegrees(a + b);
  const double cosB30 = CosineOfWholeDegrees(b + kPi / 6), sinB30 = std::sin(b + kPi / 6);
  const double root2 = std::sqrt(2.0), radius = std::sqrt(R1 * R1 + r2 * r2);
  const double q = omega1 * L1;

  double V = kNoValue, omega2 = kNoValue;
  switch (p.groupA) {
    case 1: case 5:
      V = Over(q, sinA);
      omega2 = V * cosA / L2;
      break;
    case 2: case 4:
      V = q;
      omega2 = 0;
      break;
    case 3: case 6:
      V = q * sinA / cosA;
      omega2 = q / (L2 * cosA);
      break;
    case 7: case 12:
      V = q * cosAplusB / cosB;
      omega2 = q * sinA / (L2 * cosB);
      break;
    case 8: case 9: case 10: case 11:
      V = q * cosAminusB / cosB;
      omega2 = q * sinA / (L2 * cosB);
      break;
    case 13: {
      const double T = L1 / 2.6;
      omega2 = Over(3.6 * omega1 * T, Difference(L2 * cosB / cosA, T));
      V = omega2 * L2 * sinAplusB / cosA;
      break;
    }
    case 14: {
      const double C = 2 * omega1 * L1 * cosA;
      V = C * sinB / cosB;
      omega2 = C / (L2 * cosB);
      break;
    }
    case 15: {
      const double T = L1 / 3.4;
      omega2 = 2.4 * omega1 * T / (L2 * cosB / cosA + T);
      V = omega2 * L2 * sinAplusB / cosA;
      break;
    }
    case 16:
      V = 2 * omega1 * L1 * sinA;
      omega2 = 0;
      break;
    case 17: {
      const double qq = omega1 * L1 / 2.2;
      V = qq * sinAplusB / cosB;
      omega2 = qq * cosA / (L2 * cosB);
      break;
    }
    case 18:
      omega2 = 3 * omega1 * sinA * L1 / (2 * cosB * L2);
      V = Over(omega2 * L2 * cosAminusB, sinA);
      break;
    default:
      break;
  }

  double vD = kNoValue;
  switch (p.groupB) {
    case 1: case 2: case 3: case 4: vD = Over(V, 2 * sinB); break;
    case 5: vD = V / root2; break;
    case 6: case 7: vD = V * radius / (R1 + r2); break;
    case 8: vD = V * root2; break;
    case 9: vD = Over(V * radius, R1 - r2); break;
    case 10: vD = Over(V, 4 * sinB); break;
    case 11: case 12: vD = V / cosB; break;
    case 13: vD = Over(V * sinA / cosA * cosB, sinB); break;
    case 14: case 17: case 18: vD = Over(V * cosA, sinA) * sinB / cosB; break;
    case 15: vD = Over(3 * V / 2 * sinB, cosB30); break;
    case 16: vD = 1.8 * V * sinB30 / cosB; break;
    default: break;
  }
  return {omega2, V, vD};
}

bool HasSolution(const CheckAnswer& answer) {
  return std::isfinite(answer.omega2) && std::isfinite(answer.vD);
}

std::string FormatCheckData(const CheckParameters& p) {
  char line[kPrintBufferSize];
  const int A = p.groupA, B = p.groupB;
  const int alpha = WholePart(p[kFieldAlpha]), beta = WholePart(p[kFieldBeta]);
  const int omega1 = WholePart(p[kFieldOmega1]);
  if (UsesRadii(B))
    std::snprintf(line, sizeof line, "%2d%5d%5d%5d%5d%9.2lf%7.2lf%8.2lf%8.2f", A, B, alpha, beta,
                  omega1, p[kFieldL1], p[kFieldL2], p[kFieldR1], p[kFieldR2]);
  else
    std::snprintf(line, sizeof line, "%2d%5d%5d%5d%5d%9.2lf%7.2lf^35#-   #-\t#-   #-", A, B, alpha,
                  beta, omega1, p[kFieldL1], p[kFieldL2]);
  return line;
}

std::string FormatCheckAnswer(const CheckAnswer& answer) {
  return AnswerNumber(answer.omega2, 8) + "\t\t  " + AnswerNumber(answer.vD, 7) + "\n";
}

void ComputeCheckAnswer(const CheckParameters& parameters, int dataX, int dataY, int answerX,
                        int answerY) {
  const CheckAnswer answer = SolveCheck(parameters);
  ColourGuard colour(0);
  DrawTextAt(dataX, dataY, FormatCheckData(parameters).c_str());
  DrawTextAt(answerX, answerY, FormatCheckAnswer(answer).c_str());
  if (!HasSolution(answer)) DrawTextAt(answerX, answerY + kRemarkDrop, kNoSolutionRemark);
}

}  // namespace talmo
