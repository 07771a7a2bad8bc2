#include "training/hints.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <vector>

#include "formula/evaluator.h"
#include "formula/variables.h"
#include "platform/cp866.h"

namespace talmo {

namespace {

constexpr const char* kSignText = "Проверьте знак ответа."_cp866;
constexpr const char* kFactorText = "Ваш ответ отличается от верного постоянным множителем "_cp866;
constexpr const char* kMissingText = "Ответ должен зависеть от "_cp866;
constexpr const char* kExtraText = "Ответ не должен зависеть от "_cp866;
constexpr const char* kDimensionText = "Проверьте размерность ответа."_cp866;
constexpr const char* kOtherText = "Это значение другой величины: "_cp866;

// Two values are the same when the judging would take one for the other, or,
// for values so large that its absolute tolerance means nothing, when they
// agree to this share of the larger.
constexpr double kSameShare = 1e-6;
// A ratio is one constant when every point gives it to this share.
constexpr double kFactorShare = 1e-6;
// A value changes when it moves by more than this share of itself. A value
// that does not depend on a quantity comes out of the same operations on the
// same numbers, unchanged, unless the formula cancels the quantity out
// (sin²α + cos²α), which leaves rounding of some 1e-16 of it, 1e-12 at the
// worst where a set subtracts terms of 2 that it keeps 0.001 apart. A value
// that does depend on it changes by 1e-6 of itself or more in the training
// problems (that little only where it is not monotonic in the quantity and
// the change lands near its mirror point), mostly by per cents.
constexpr double kChangeShare = 1e-9;
// A value this small counts as zero: a ratio to it or a change of it means
// nothing.
constexpr double kNegligible = 1e-12;
// Powers of 2 differ when their exponents do by more than this.
constexpr double kPowerTolerance = 1e-6;
// A changed quantity moves by one of these shares of its range: up where
// that stays in the range, else down. The first that leaves the set's
// adjustment nothing to move in the other given quantities is taken.
constexpr double kShiftShares[] = {0.37, 0.19};
// Each judged sample has a companion in which every given quantity is moved
// by its own share: a sample drawn at a special point (γ = 0, R = r) hides
// dependences that its companion shows.
constexpr double kCompanionShares[] = {0.29, 0.17, 0.41, 0.23, 0.35, 0.11, 0.47, 0.13};
constexpr int kMaxGivens = 8;
static_assert(std::size(kCompanionShares) == kMaxGivens);
// A base point, then the base with each given quantity changed, then the
// base made larger.
constexpr int kPointsPerBase = kMaxGivens + 2;
constexpr int kMaxBases = 2 * kJudgingSamples;
constexpr double kLarger = 2.0;

struct Given {
  int8_t slot;
  double low, width;  // the range it is drawn from
};

struct Point {
  bool defined = false;  // the right value is a finite number
  double right = 0, answer = 0;
  std::array<double, kMaxSetNames> named{};
};

// Everything one hint is worked out from.
struct Workout {
  const QuestionSet& set;
  const SetVariant& variant;
  int variantNumber;
  int answerSlot;
  int names;
  std::array<Given, kMaxGivens> givens{};
  int givenCount = 0;
  bool scalable = true;  // every draw of the variant has a kind in the set's table
  std::vector<Point> points = std::vector<Point>(kMaxBases * kPointsPerBase);
  int baseCount = 0;

  const Point& At(int base, int j) const { return points[base * kPointsPerBase + j]; }
  const Point& Base(int base) const { return At(base, 0); }
  const Point& Changed(int base, int given) const { return At(base, 1 + given); }
  const Point& Larger(int base) const { return At(base, 1 + givenCount); }
  bool AnyDefined() const {
    return !AllDefined([](const Point&) { return false; });
  }
  // Whether f holds at every point whose right value is defined.
  template <typename F>
  bool AllDefined(F&& f) const {
    for (int b = 0; b < baseCount; ++b)
      for (int j = 0; j < givenCount + 2; ++j)
        if (At(b, j).defined && !f(At(b, j))) return false;
    return true;
  }
};

bool Same(double x, double y) {
  return std::fabs(x - y) <=
         std::max(kJudgingTolerance, kSameShare * std::max(std::fabs(x), std::fabs(y)));
}

bool Moved(double from, double to) {
  return std::fabs(to - from) >
         std::max(kNegligible, kChangeShare * std::max(std::fabs(from), std::fabs(to)));
}

bool Negligible(double x) { return std::fabs(x) <= kNegligible; }

const QuantityKind* KindOf(const QuestionSet& set, int slot) {
  for (const GivenQuantity& g : set.givens)
    if (g.slot == slot) return &g.kind;
  return nullptr;
}

// The given quantities the variant draws and the student may name, in the
// order of their slots.
void FindGivens(Workout& w) {
  for (const RandomDraw& d : w.set.draws) {
    if (!d.DrawnIn(w.variantNumber)) continue;
    if (!KindOf(w.set, d.slot)) w.scalable = false;
    if (w.variant.alwaysHidden.Contains(d.slot) || w.givenCount == kMaxGivens) continue;
    w.givens[w.givenCount++] = {d.slot, d.Low(), d.Width()};
  }
  std::sort(w.givens.begin(), w.givens.begin() + w.givenCount,
            [](const Given& a, const Given& b) { return a.slot < b.slot; });
}

// x moved by `share` of g's range, up or down so as to stay in it.
double Shifted(double x, const Given& g, double share) {
  const double up = x + share * g.width;
  return up <= g.low + g.width ? up : x - share * g.width;
}

void Evaluate(Point& p, const Workout& w, const Answer& answer, ValueTable& work) {
  std::copy_n(work.begin(), w.names, p.named.begin());
  p.right = work[w.answerSlot];
  p.defined = std::isfinite(p.right);
  const int result = EvaluateCode(answer.code, work, answer.firstTemp, kValueSlots);
  p.answer = result < 0 ? std::numeric_limits<double>::quiet_NaN() : work[result];
}

void Load(ValueTable& work, const std::array<double, kMaxSetNames>& base, int names) {
  std::copy_n(base.begin(), names, work.begin());
}

// The points around one base: its given quantities changed one at a time,
// then the base made larger.
void MakePointsAround(Workout& w, const Answer& answer,
                      const std::array<double, kMaxSetNames>& base, ValueTable& work) {
  Point* row = &w.points[w.baseCount * kPointsPerBase];
  Load(work, base, w.names);
  Evaluate(row[0], w, answer, work);
  for (int i = 0; i < w.givenCount; ++i) {
    const Given& g = w.givens[i];
    row[1 + i].defined = false;
    for (const double share : kShiftShares) {
      Load(work, base, w.names);
      work[g.slot] = Shifted(base[g.slot], g, share);
      DeriveSample(w.set, w.variantNumber, work);
      bool othersHeld = true;
      for (int j = 0; j < w.givenCount; ++j)
        othersHeld = othersHeld && (j == i || work[w.givens[j].slot] == base[w.givens[j].slot]);
      if (!othersHeld) continue;
      Evaluate(row[1 + i], w, answer, work);
      break;
    }
  }
  Load(work, base, w.names);
  for (const RandomDraw& d : w.set.draws) {
    const QuantityKind* kind = KindOf(w.set, d.slot);
    if (d.DrawnIn(w.variantNumber) && kind &&
        (*kind == QuantityKind::kLength || *kind == QuantityKind::kVelocity))
      work[d.slot] *= kLarger;
  }
  DeriveSample(w.set, w.variantNumber, work);
  Evaluate(row[1 + w.givenCount], w, answer, work);
  ++w.baseCount;
}

void MakePoints(Workout& w, const Answer& answer, const JudgedSamples& samples) {
  ValueTable work = valueTable();  // the answer's constants stand in it
  const int count = std::clamp(samples.count, 0, kJudgingSamples);
  for (int s = 0; s < count; ++s) {
    const auto& sample = samples.named[s];
    MakePointsAround(w, answer, sample, work);
    Load(work, sample, w.names);
    for (int i = 0; i < w.givenCount; ++i)
      work[w.givens[i].slot] = Shifted(sample[w.givens[i].slot], w.givens[i], kCompanionShares[i]);
    DeriveSample(w.set, w.variantNumber, work);
    std::array<double, kMaxSetNames> companion{};
    std::copy_n(work.begin(), w.names, companion.begin());
    MakePointsAround(w, answer, companion, work);
  }
}

bool SignIsWrong(const Workout& w) {
  bool someNonZero = false;
  const bool opposite = w.AllDefined([&](const Point& p) {
    if (std::fabs(p.right) > kJudgingTolerance) someNonZero = true;
    return std::isfinite(p.answer) && Same(p.answer, -p.right);
  });
  return opposite && someNonZero;
}

// The constant k with answer = k × right value at every point, if there is
// one other than 0, 1 and −1.
bool ConstantFactor(const Workout& w, double& k) {
  const Point* largest = nullptr;
  w.AllDefined([&](const Point& p) {
    if (!largest || std::fabs(p.right) > std::fabs(largest->right)) largest = &p;
    return true;
  });
  if (!largest || Negligible(largest->right) || !std::isfinite(largest->answer)) return false;
  k = largest->answer / largest->right;
  if (k == 0 || std::fabs(std::fabs(k) - 1) <= kFactorShare) return false;
  return w.AllDefined([&](const Point& p) {
    if (!std::isfinite(p.answer)) return false;
    if (Negligible(p.right)) return std::fabs(p.answer) <= kJudgingTolerance;
    return std::fabs(p.answer / p.right - k) <= kFactorShare * std::fabs(k);
  });
}

// Whether the right value and the answer change with given quantity i
// (false, false where no sample tells).
void Dependence(const Workout& w, int i, bool& rightChanges, bool& answerChanges) {
  rightChanges = answerChanges = false;
  for (int base = 0; base < w.baseCount; ++base) {
    const Point& a = w.Base(base);
    const Point& b = w.Changed(base, i);
    if (!a.defined || !b.defined || !std::isfinite(a.answer) || !std::isfinite(b.answer)) continue;
    rightChanges = rightChanges || Moved(a.right, b.right);
    answerChanges = answerChanges || Moved(a.answer, b.answer);
  }
}

bool DimensionDiffers(const Workout& w) {
  if (!w.scalable) return false;
  for (int base = 0; base < w.baseCount; ++base) {
    const Point& a = w.Base(base);
    const Point& b = w.Larger(base);
    if (!a.defined || !b.defined || Negligible(a.right) || Negligible(b.right)) continue;
    if (!std::isfinite(a.answer) || !std::isfinite(b.answer)) continue;
    const double rightRatio = b.right / a.right;
    if (rightRatio <= 0) continue;
    const bool zeroBefore = Negligible(a.answer), zeroAfter = Negligible(b.answer);
    if (zeroBefore && zeroAfter) continue;
    if (zeroBefore != zeroAfter) return true;
    const double answerRatio = b.answer / a.answer;
    if (answerRatio <= 0) return true;
    if (std::fabs(std::log2(answerRatio) - std::log2(rightRatio)) > kPowerTolerance) return true;
  }
  return false;
}

// The name a reference answer gives its quantity: what stands before its
// "=", without the colour it opens with.
std::string NameOnScreen(const char* reference) {
  const char* p = reference;
  if (p[0] == '^' && p[1] != '\0' && !(p[1] >= '0' && p[1] <= '9')) p += 2;
  const char* end = p;
  while (*end != '\0' && *end != '^' && *end != ' ') ++end;
  return std::string(p, end);
}

// Whether the answer is, at every point, the value in `slot` while the
// right value is not.
bool IsValueOf(const Workout& w, int slot) {
  if (w.AllDefined([&](const Point& p) { return Same(p.named[slot], p.right); })) return false;
  return w.AllDefined(
      [&](const Point& p) { return std::isfinite(p.answer) && Same(p.answer, p.named[slot]); });
}

Hint Named(HintKind kind, const char* text, const std::string& name) {
  return {kind, std::string(text) + name};
}

bool FitsFraction(double m, int maxP, int maxQ, int& p, int& q) {
  for (q = 1; q <= maxQ; ++q) {
    const double r = std::round(m * q);
    if (r < 1 || r > maxP) continue;
    if (std::fabs(m * q - r) <= 1e-6 * m * q) {
      p = static_cast<int>(r);
      return true;
    }
  }
  return false;
}

std::string Number(int n) { return std::to_string(n); }

std::string ThreeDigits(double m) {
  int e = static_cast<int>(std::floor(std::log10(m)));
  const double unit = std::pow(10.0, e - 2);
  if (std::round(m / unit) * unit >= std::pow(10.0, e + 1)) ++e;
  char text[32];
  if (e >= -3 && e <= 2)
    std::snprintf(text, sizeof text, "%.*f", std::max(0, 2 - e), m);
  else
    std::snprintf(text, sizeof text, "%.2e", m);
  return text;
}

}  // namespace

std::string WriteFactor(double k) {
  std::string out = k < 0 ? "-" : "";
  const double m = std::fabs(k);
  if (!std::isfinite(m) || m == 0) return out + (m == 0 ? "0" : "?");
  int p, q;
  // Whole numbers are written whole; fractions with small terms.
  if (std::fabs(m - std::round(m)) <= 1e-6 * m && std::round(m) <= 999)
    return out + Number(static_cast<int>(std::round(m)));
  if (FitsFraction(m, 12, 12, p, q)) return out + Number(p) + "/" + Number(q);
  static constexpr int kRoots[] = {2, 3, 5, 6, 7, 10, 11};
  for (const int n : kRoots) {
    if (FitsFraction(m / std::sqrt(n), 12, 12, p, q)) {
      out += p == 1 ? "" : Number(p);
      out += "#V" + Number(n) + "#V";
      return q == 1 ? out : out + "/" + Number(q);
    }
  }
  // Multiples and fractions of π, and the degree π/180 with its inverse.
  if (FitsFraction(m / kPi, 12, 12, p, q)) {
    out += p == 1 ? "#p" : Number(p) + "#p";
    return q == 1 ? out : out + "/" + Number(q);
  }
  if (std::fabs(m - kDegree) <= 1e-6 * m) return out + "#p/180";
  if (FitsFraction(m * kPi, 12, 12, p, q))
    return out + Number(p) + (q == 1 ? "/#p" : "/(" + Number(q) + "#p)");
  if (std::fabs(m - 1 / kDegree) <= 1e-6 * m) return out + "180/#p";
  return out + ThreeDigits(m);
}

Hint WorkOutHint(QuestionSetId id, int variant, int question, const Answer& answer,
                 const JudgedSamples& samples) {
  const QuestionSet& set = QuestionSetOf(id);
  const SetVariant& v = set.variants[variant];
  Workout w{set, v, variant, set.questions[question].answerSlot,
            static_cast<int>(std::min(set.names.size(), static_cast<size_t>(kMaxSetNames)))};
  FindGivens(w);
  MakePoints(w, answer, samples);
  if (!w.AnyDefined()) return {};

  if (SignIsWrong(w)) return {HintKind::kSign, kSignText};
  double k;
  if (ConstantFactor(w, k)) return {HintKind::kFactor, kFactorText + WriteFactor(k)};
  for (const bool missing : {true, false}) {
    for (int i = 0; i < w.givenCount; ++i) {
      bool rightChanges, answerChanges;
      Dependence(w, i, rightChanges, answerChanges);
      const std::string name = set.names[w.givens[i].slot];
      if (missing && rightChanges && !answerChanges)
        return Named(HintKind::kMissingDependence, kMissingText, name);
      if (!missing && answerChanges && !rightChanges)
        return Named(HintKind::kExtraDependence, kExtraText, name);
    }
  }
  if (DimensionDiffers(w)) return {HintKind::kDimension, kDimensionText};
  for (int q = 0; q < v.questionCount; ++q) {
    const int slot = set.questions[q].answerSlot;
    if (q == question || slot == w.answerSlot || !IsValueOf(w, slot)) continue;
    std::string name = NameOnScreen(v.references[q].text);
    if (name.empty()) name = set.names[slot];
    return Named(HintKind::kOtherQuantity, kOtherText, name);
  }
  for (int i = 0; i < w.givenCount; ++i)
    if (IsValueOf(w, w.givens[i].slot))
      return Named(HintKind::kOtherQuantity, kOtherText, set.names[w.givens[i].slot]);
  return {};
}

}  // namespace talmo
