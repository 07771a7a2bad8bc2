// The hint after an answer judged wrong: what the answer has in common with
// the right value, found from the very samples its judging used, so that a
// hint draws nothing from the generator and everything the generator
// decides later stays as it would have been without one.
//
// A wrong answer is judged only up to the first sample it fails, often the
// first, and one sample cannot tell a constant factor from a coincidence; so
// the points looked at are every sample judged and a companion of each with
// all its given quantities moved, each of these again with one given
// quantity changed at a time (the others held), and each with the problem
// made twice as large (lengths and velocities doubled, angles and angular
// velocities kept). The first rule that applies gives the hint:
//   sign       the answer is the right value with the opposite sign;
//   factor     answer / right value is one constant k other than 0 and 1;
//   dependence the right value changes with a given quantity and the
//              answer does not, or else (looked at second) the answer
//              changes with one and the right value does not; the given
//              quantities are taken in the order of their slots;
//   dimension  the larger problem scales the right value and the answer by
//              different powers of 2;
//   other      the answer is the right value of another question of the
//              problem or one of its given quantities.
#pragma once

#include <cstdint>
#include <string>

#include "training/judging.h"
#include "training/question_sets.h"

namespace talmo {

enum class HintKind : uint8_t {
  kNone,
  kSign,
  kFactor,
  kMissingDependence,  // the answer should change with a quantity
  kExtraDependence,    // the answer should not change with a quantity
  kDimension,
  kOtherQuantity,
};

struct Hint {
  HintKind kind = HintKind::kNone;
  std::string text;  // CP866 markup for the hint's box; empty with no hint
};

// The hint for `answer` to the question of the set's variant, judged wrong
// at `samples` (the record its JudgeAnswer kept). The answer's constants are
// read from the value table, where its compilation put them; the value table
// itself is left as it is.
Hint WorkOutHint(QuestionSetId set, int variant, int question, const Answer& answer,
                 const JudgedSamples& samples);

// A constant factor as a hint writes it, in the markup: a whole number below
// 1000, a fraction p/q (p, q ≤ 12), p√n/q, pπ/q, p/(qπ), π/180 or 180/π where k is
// one within 1e-6, else three significant digits with a decimal point; a
// negative k has a leading "-".
std::string WriteFactor(double k);

}  // namespace talmo
