// The stack evaluator of compiled code and the atomic function up.
//
// Code is postfix, one signed 16-bit word each: a word ≥ 0 pushes that value
// slot; −1 assigns (ends a formula); −2 … −5 are + − × ÷; −6 the change of
// sign; −7 … −21 the functions abs, sqrt, exp, sin, cos, tg, sh, ch, th, ln,
// lg, arcsin, arccos, arctg, up.
#pragma once

#include <cstdint>
#include <span>

#include "formula/variables.h"

namespace talmo {

enum CodeWord : int16_t {
  kAssign = -1,
  kAdd = -2,
  kSubtract = -3,
  kMultiply = -4,
  kDivide = -5,
  kNegate = -6,
  kAbs = -7,
  kSqrt = -8,
  kExp = -9,
  kSin = -10,
  kCos = -11,
  kTg = -12,
  kSh = -13,
  kCh = -14,
  kTh = -15,
  kLn = -16,
  kLg = -17,
  kArcsin = -18,
  kArccos = -19,
  kArctg = -20,
  kUp = -21,
};

// Runs `code` over `values`. Every operation writes its result into a fresh
// slot, firstTemp, firstTemp + 1, …; a formula's assignment also stores the
// value into its target's slot. Returns the slot that holds the value of the
// code, or −1 when an operation would need a slot at or beyond slotLimit.
// Code that no compilation produces (a slot word beyond the table, an
// operation short of operands, an unknown word, no word at all) fails with
// −1 as well, since code also comes back from the student's data files.
// Allocates nothing.
int EvaluateCode(std::span<const int16_t> code, ValueTable& values, int firstTemp, int slotLimit);

// Rvachev's atomic function: even, 1 at 0, ½ at ±½, 0 for |x| ≥ 1.
double Up(double x);

}  // namespace talmo
