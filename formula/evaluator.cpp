/*
 * Runs postfix code over the value table and supplies the functions it can call, among them up(x),
 * which is summed from tables. EvaluateCode keeps a stack of slot numbers, writes intermediate
 * results into slots from firstTemp upwards and returns the slot that holds the last result, or -1
 * when the code or the space doesn't fit.
 */
#include "formula/evaluator.h"

#include <algorithm>
#include <cmath>

namespace talmo {

namespace {

// up(1 − 2⁻ᵏ).
constexpr double kUpAtBinaryPoints[42] = {
    1.0, 0.5, 0.06944444444444445, 0.003472222222222222, 6.896219135802469e-05,
    5.726755401234568e-07, 2.0521756330382807e-09, 3.242677780955436e-12,
    2.2953031806343213e-15, 7.367012151469997e-19, 1.082533106205739e-22,
    7.340028734446217e-27, 2.311502077448957e-31, 3.3995749928799906e-36,
    2.3460601335573065e-41, 7.628066133778678e-47, 1.172750032486297e-52,
    8.552339519043162e-59, 2.9667041425873945e-65, 4.907580283678866e-72,
    3.8801671569735697e-79, 1.4693211445078334e-86, 2.669806684841567e-94,
    2.3317594546956986e-102, 9.804190849698626e-111, 1.987437770819069e-119,
    1.9449631587982914e-128, 9.200371837018887e-138, 2.1060948987464733e-147,
    2.335595308380071e-157, 1.2560368876642422e-167, 3.278708332422492e-178,
    4.157997017276341e-189, 2.5639477685134288e-200, 7.693422511541819e-212,
    1.124185933805796e-223, 8.005161795394896e-236, 2.779742976483483e-248,
    4.709947243067912e-261, 3.896412346452635e-274, 1.574704738362758e-287,
    3.110676228471657e-301};

// The number of binary digits worth using once the first 1 digit of
// 1 − |x| stands at position k.
constexpr int kUpDigitLimit[42] = {10, 10, 10, 10, 11, 11, 12, 13, 13, 14, 15, 16, 17, 17,
                                   18, 19, 20, 21, 22, 23, 24, 24, 25, 26, 27, 28, 29, 30,
                                   31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 42, 42};

// 2^(n(n+1)/2) / n!: the power of two is exact, n! rounds once past 22!.
constexpr std::array<double, 42> MakeUpTaylorFactors() {
  std::array<double, 42> b{};
  for (int n = 0; n < 42; ++n) {
    double power = 1.0;
    for (int k = 0; k < n * (n + 1) / 2; ++k) power *= 2.0;
    double factorial = 1.0;
    for (int k = 2; k <= n; ++k) factorial *= k;
    // For example b[2] is 2³/2! = 4. The largest power, 2^861 at n = 41, still fits a double.
    b[n] = power / factorial;
  }
  return b;
}
constexpr std::array<double, 42> kUpTaylorFactors = MakeUpTaylorFactors();

// Arguments outside a function's domain aren't caught: the square root of -1 gives NaN, which
// flows on into the result.
double ApplyFunction(int16_t word, double x) {
  switch (word) {
    case kNegate: return -x;
    case kAbs: return x < 0 ? -x : x;
    case kSqrt: return std::sqrt(x);
    case kExp: return std::exp(x);
    case kSin: return std::sin(x);
    case kCos: return std::cos(x);
    case kTg: return std::tan(x);
    case kSh: return std::sinh(x);
    case kCh: return std::cosh(x);
    case kTh: return std::tanh(x);
    case kLn: return std::log(x);
    case kLg: return std::log10(x);
    case kArcsin: return std::asin(x);
    case kArccos: return std::acos(x);
    case kArctg: return std::atan(x);
    default: return Up(x);
  }
}

}  // namespace

// Even in x and zero from |x| = 1 outwards. The sum runs over the 1 digits of t = 1 − |x|, with
// alternating signs. For x = 0.25, t is 0.11 in binary: the first digit gives 2·0.25 + 0.5 = 1,
// the second 0.0694, and the result is 1 − 0.0694 = 0.9306.
double Up(double x) {
  const double magnitude = std::fabs(x);
  if (magnitude >= 1.0) return 0.0;
  const double t = 1.0 - magnitude;
  // The loop reads only digits behind the binary point, so t = 1 needs its own answer; x = 0 would
  // otherwise come out as 0.5.
  if (t == 1.0) return 1.0;
  const double* a = kUpAtBinaryPoints;
  const double* b = kUpTaylorFactors.data();
  double sum = 0.0;
  bool add = true;
  int limit = 42;
  bool firstFound = false;
  double previous = 0.0;
  double scale = 1.0;
  double scaled = t;
  for (int i = 1; i < limit; ++i) {
    scale *= 2.0;
    scaled *= 2.0;
    const double current = std::floor(scaled) / scale;
    // The difference is either 0 or 2⁻ⁱ, at least about 4.5e-13 here, so this test means that
    // digit i is 1.
    if (current - previous >= 1e-13) {
      const double delta = t - current;
      double m = b[i];
      // Horner's scheme in delta, the part of t behind digit i.
      for (int j = 1; j <= i; ++j) m = m * delta + a[j] * b[i - j];
      sum = add ? sum + m : sum - m;
      add = !add;
      if (!firstFound) {
        firstFound = true;
        limit = kUpDigitLimit[i];
      }
    }
    previous = current;
  }
  return sum;
}

int EvaluateCode(std::span<const int16_t> code, ValueTable& values, int firstTemp, int slotLimit) {
  const int limit = std::min(slotLimit, kValueSlots);
  // Holds slot numbers rather than values, because kAssign must know where to write.
  std::array<int16_t, kValueSlots> stack;
  int depth = 0;
  int result = -1;
  int t = firstTemp;
  for (const int16_t w : code) {
    if (w >= 0) {
      if (w >= kValueSlots || depth == kValueSlots) return -1;
      stack[depth++] = w;
      result = w;
      continue;
    }
    // Tested before every operation, even kAssign, which takes no temporary slot.
    if (t < 0 || t >= limit) return -1;
    if (w == kAssign) {
      if (depth < 2) return -1;
      // The target gets the value, while result keeps naming the slot the value came from.
      values[stack[depth - 2]] = values[stack[depth - 1]];
      --depth;
    } else if (w >= kDivide) {
      // The two range tests rely on the numeric order of the operation words: binary from kDivide
      // up, functions from kUp up to there.
      if (depth < 2) return -1;
      const double a = values[stack[depth - 2]];
      const double b = values[stack[depth - 1]];
      double r;
      switch (w) {
        case kAdd: r = a + b; break;
        case kSubtract: r = a - b; break;
        case kMultiply: r = a * b; break;
        // Division by zero is defined as 0, so it brings no infinity into later steps.
        default: r = b == 0.0 ? 0.0 : a / b; break;
      }
      values[t] = r;
      --depth;
      stack[depth - 1] = static_cast<int16_t>(t);
      // A fresh slot for each result leaves variables and constants untouched. With firstTemp 200,
      // «a*b+c» puts the product in 200 and the sum in 201, and 201 is returned.
      result = t++;
    } else if (w >= kUp) {
      if (depth < 1) return -1;
      values[t] = ApplyFunction(w, values[stack[depth - 1]]);
      stack[depth - 1] = static_cast<int16_t>(t);
      result = t++;
    } else {
      return -1;
    }
  }
  // Still -1 when the code was empty.
  return result;
}

}  // namespace talmo
