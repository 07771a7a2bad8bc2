// Hints after a wrong answer, for every kind of problem: answers a student
// would type, each with the hint its formula calls for (worked out by hand
// from the set's quantities), under several generator states; the writing
// of the factor; and the judging's use of the generator, which a hint must
// leave as it is.
#include "training/hints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formula/compiler.h"
#include "formula/formula_state.h"
#include "formula/variables.h"
#include "platform/cp866.h"
#include "platform/random.h"
#include "training/judging.h"
#include "training/problem_kinds.h"
#include "training/question_sets.h"
#include "training/questions.h"
#include "training/training_state.h"

namespace talmo {
namespace {

enum Expect : uint8_t { kRight, kNoHint, kSign, kFactor, kMissing, kExtra, kDimension, kOther };

// The question is counted from 0; `detail` is the factor or the name the
// hint writes.
struct Row {
  int kind;
  int question;
  const char* formula;
  Expect expect;
  const char* detail = "";
};

// clang-format off
const Row kRows[] = {
    // 1: spool, V_A = √2 u R / (R − r)
    {1, 0, "uR sqrt2/(R-r)", kRight},
    {1, 0, "-uR sqrt2/(R-r)", kSign},
    {1, 0, "2uR sqrt2/(R-r)", kFactor, "2"},
    {1, 0, "uR sqrt2/(2(R-r))", kFactor, "1/2"},
    {1, 0, "2uR/(R-r)", kFactor, "#V2#V"},
    {1, 0, "uR 1.41/(R-r)", kFactor, "0.997"},
    {1, 0, "u sqrt2", kMissing, "r"},
    {1, 0, "uRR sqrt2/(R-r)", kDimension},
    {1, 0, "u sqrt(R*R+r*r)/(R-r)", kOther, "V#<C#="},
    {1, 0, "uR sqrt2/(R+r)", kNoHint},
    // 2: stepped block, V_D = ω √(R² + r²)
    {2, 4, "#w sqrt(R*R+r*r)", kRight},
    {2, 4, "-#w sqrt(R*R+r*r)", kSign},
    {2, 4, "2#w sqrt(R*R+r*r)", kFactor, "2"},
    {2, 4, "#w sqrt(R*R+r*r)/2", kFactor, "1/2"},
    {2, 4, "#w sqrt(2(R*R+r*r))", kFactor, "#V2#V"},
    {2, 4, "#w sqrt(R*R+r*r)/1.5", kFactor, "2/3"},
    {2, 4, "#w(R+r)", kMissing, "r"},
    {2, 4, "#w sqrt(R*R+r*r)/R", kDimension},
    {2, 4, "#w(R-r)", kOther, "V#<C#="},
    {2, 4, "V#<O#=", kOther, "V#<O#="},
    {2, 4, "2V#<O#=", kNoHint},
    // 3: rod on sliders, V_A = u / tg α
    {3, 0, "u cos#a/sin#a", kRight},
    {3, 0, "-u/tg#a", kSign},
    {3, 0, "2u/tg#a", kFactor, "2"},
    {3, 0, "u/(2tg#a)", kFactor, "1/2"},
    {3, 0, "u sqrt2/tg#a", kFactor, "#V2#V"},
    {3, 0, "1.73u/tg#a", kFactor, "1.73"},
    {3, 0, "u", kMissing, "#a"},
    {3, 0, "u b/tg#a", kExtra, "b"},
    {3, 0, "u/(b sin#a)", kExtra, "b"},
    {3, 0, "tg#a/u", kDimension},
    {3, 0, "u/(2sin#a)", kOther, "V#<C#="},
    {3, 0, "u/sin#a", kNoHint},
    {3, 0, "u tg#a", kNoHint},
    // 4: spool, ω = u / (R + r)
    {4, 1, "V#<A#=/(R sqrt2)", kRight},
    {4, 1, "-u/(R+r)", kSign},
    {4, 1, "2u/(R+r)", kFactor, "2"},
    {4, 1, "u/(2(R+r))", kFactor, "1/2"},
    {4, 1, "u/(R+r)/sqrt2", kFactor, "#V2#V/2"},
    {4, 1, "u/(3.14(R+r))", kFactor, "0.318"},
    {4, 1, "u/R", kMissing, "r"},
    {4, 1, "u(R+r)", kDimension},
    {4, 1, "V#<A#=", kDimension},
    {4, 1, "u/(R-r)", kNoHint},
    // 5: stepped block, V_C = ω (R − r)
    {5, 2, "#w(R-r)", kRight},
    {5, 2, "#w(r-R)", kSign},
    {5, 2, "2#w(R-r)", kFactor, "2"},
    {5, 2, "#w(R-r)/2", kFactor, "1/2"},
    {5, 2, "#w(R-r) sqrt2", kFactor, "#V2#V"},
    {5, 2, "#w(R-r)*0.707", kFactor, "0.707"},
    {5, 2, "u", kMissing, "r"},
    {5, 2, "#w(R-r)R", kDimension},
    {5, 2, "#wR", kOther, "V#<O#="},
    {5, 2, "#w(R-2r)", kNoHint},
    // 6: slider crank at its dead point, ω_OA = u / a; ω_AB = 0
    {6, 2, "V#<A#=/a", kRight},
    {6, 2, "-u/a", kSign},
    {6, 2, "2u/a", kFactor, "2"},
    {6, 2, "u/(2a)", kFactor, "1/2"},
    {6, 2, "u sqrt2/a", kFactor, "#V2#V"},
    {6, 2, "u/a*1.41", kFactor, "1.41"},
    {6, 2, "u/b", kMissing, "a"},
    {6, 2, "u", kMissing, "a"},
    {6, 2, "u/(a cos#g)", kExtra, "#g"},
    {6, 2, "u a", kDimension},
    {6, 1, "0*u", kRight},
    {6, 1, "V#<A#=/b", kExtra, "u"},
    {6, 1, "1", kNoHint},
    // 7: right-angled rod, ω = u / √(a² + b²)
    {7, 0, "u/sqrt(a*a+b*b)", kRight},
    {7, 0, "-u/sqrt(a*a+b*b)", kSign},
    {7, 0, "2u/sqrt(a*a+b*b)", kFactor, "2"},
    {7, 0, "u/sqrt(4(a*a+b*b))", kFactor, "1/2"},
    {7, 0, "u/sqrt(2(a*a+b*b))", kFactor, "#V2#V/2"},
    {7, 0, "u/(1.41 sqrt(a*a+b*b))", kFactor, "0.709"},
    {7, 0, "u/a", kMissing, "b"},
    {7, 0, "u/(a sin#a+b cos#a)", kExtra, "#a"},
    {7, 0, "u/(a*a+b*b)", kDimension},
    {7, 0, "u sqrt(a*a+b*b)", kDimension},
    {7, 0, "u/(a+b)", kNoHint},
    // 8: right-angled rod, V_A = ω a with ω = u / b
    {8, 1, "u a/b", kRight},
    {8, 1, "-#w a", kSign},
    {8, 1, "2#w a", kFactor, "2"},
    {8, 1, "#w a/2", kFactor, "1/2"},
    {8, 1, "#w a sqrt2", kFactor, "#V2#V"},
    {8, 1, "#w a 3.14", kFactor, "3.14"},
    {8, 1, "#w b", kMissing, "a"},
    {8, 1, "#w a cos#a", kExtra, "#a"},
    {8, 1, "#w a b", kMissing, "b"},
    {8, 1, "#w a a", kDimension},
    {8, 1, "#w sqrt(a*a+b*b)", kNoHint},
    // 9: spool, V_O = ω r
    {9, 3, "#w r", kRight},
    {9, 3, "-#w r", kSign},
    {9, 3, "2#w r", kFactor, "2"},
    {9, 3, "#w r/2", kFactor, "1/2"},
    {9, 3, "V#<A#=", kFactor, "#V2#V"},
    {9, 3, "#w r 0.707", kFactor, "0.707"},
    {9, 3, "u", kMissing, "r"},
    {9, 3, "#w r r", kDimension},
    {9, 3, "V#<C#=", kOther, "V#<C#="},
    {9, 3, "#w sqrt(R*R+r*r)", kOther, "V#<C#="},
    {9, 3, "#w R", kNoHint},
    // 10: spool, V_A = √2 u r / (R + r)
    {10, 0, "u r sqrt2/(R+r)", kRight},
    {10, 0, "-u r sqrt2/(R+r)", kSign},
    {10, 0, "2u r sqrt2/(R+r)", kFactor, "2"},
    {10, 0, "u r sqrt2/(2(R+r))", kFactor, "1/2"},
    {10, 0, "u r/(R+r)", kFactor, "#V2#V/2"},
    {10, 0, "1.41u r/(R+r)", kFactor, "0.997"},
    {10, 0, "u sqrt2", kMissing, "r"},
    {10, 0, "u r r sqrt2/(R+r)", kDimension},
    {10, 0, "u sqrt(R*R+r*r)/(R+r)", kOther, "V#<C#="},
    {10, 0, "u r sqrt2/R", kNoHint},
    // 11: slider crank at its dead point, V_C = u; ω_AB = 0
    {11, 3, "#w#<OA#=a", kRight},
    {11, 3, "-u", kSign},
    {11, 3, "2u", kFactor, "2"},
    {11, 3, "u/2", kFactor, "1/2"},
    {11, 3, "u sqrt2", kFactor, "#V2#V"},
    {11, 3, "u/1.41", kFactor, "0.709"},
    {11, 3, "#w#<AB#=b", kMissing, "u"},
    {11, 3, "u cos#g", kExtra, "#g"},
    {11, 3, "#w#<OA#=", kExtra, "a"},
    {11, 3, "u u", kDimension},
    {11, 1, "1", kNoHint},
    // 12: two equal cranks, ω_AB = u / (2 b sin α)
    {12, 1, "V#<A#=/b", kRight},
    {12, 1, "-u/(2b sin#a)", kSign},
    {12, 1, "u/(b sin#a)", kFactor, "2"},
    {12, 1, "u/(4b sin#a)", kFactor, "1/2"},
    {12, 1, "u/(b sin#a sqrt2)", kFactor, "#V2#V"},
    {12, 1, "u/(sqrt2 b sin#a)", kDimension},  // the root of 2b
    {12, 1, "u/(2b sin#a)/^o", kFactor, "180/#p"},
    {12, 1, "57.3u/(2b sin#a)", kFactor, "57.3"},
    {12, 1, "u/(2sin#a)", kMissing, "b"},
    {12, 1, "u/(2b b sin#a)", kDimension},
    {12, 1, "u/(2b cos#a)", kNoHint},
    // 13: two equal cranks, V_A = u / (2 sin α)
    {13, 0, "V#<B#=/2/sin#a", kRight},
    {13, 0, "-u/(2sin#a)", kSign},
    {13, 0, "u/sin#a", kFactor, "2"},
    {13, 0, "u/(4sin#a)", kFactor, "1/2"},
    {13, 0, "u/(2sqrt2 sin#a)", kFactor, "#V2#V/2"},
    {13, 0, "1.73u/(2sin#a)", kFactor, "1.73"},
    {13, 0, "u/2", kMissing, "#a"},
    {13, 0, "u/(2b sin#a)", kExtra, "b"},
    {13, 0, "u u/(2sin#a)", kDimension},
    {13, 0, "u/(2cos#a)", kNoHint},
    {13, 0, "u/(2tg#a)", kNoHint},
    // 14: right-angled rod, V_C = ω a with ω = u / √(a² + b²)
    {14, 2, "u a/sqrt(a*a+b*b)", kRight},
    {14, 2, "-#w a", kSign},
    {14, 2, "2#w a", kFactor, "2"},
    {14, 2, "#w a/2", kFactor, "1/2"},
    {14, 2, "#w a sqrt2", kFactor, "#V2#V"},
    {14, 2, "#w a*1.73", kFactor, "1.73"},
    {14, 2, "0", kMissing, "u"},
    {14, 2, "u a", kMissing, "b"},
    {14, 2, "#w a sin#a", kExtra, "#a"},
    {14, 2, "#w", kDimension},
    {14, 2, "#w b", kNoHint},
    // 15: right-angled rod, ω = u / a; V_C = ω √(a² + b²)
    {15, 0, "u/a", kRight},
    {15, 0, "-u/a", kSign},
    {15, 0, "2u/a", kFactor, "2"},
    {15, 0, "u/(2a)", kFactor, "1/2"},
    {15, 0, "u sqrt2/a", kFactor, "#V2#V"},
    {15, 0, "u/(a*3.14)", kFactor, "0.318"},
    {15, 0, "u/b", kMissing, "a"},
    {15, 0, "u/(a cos#b)", kExtra, "#b"},
    {15, 0, "u a", kDimension},
    {15, 0, "u/(a a)", kDimension},
    {15, 2, "#w sqrt(a*a+b*b)", kRight},
    {15, 2, "#w b", kOther, "V#<A#="},
    {15, 2, "#w(a+b)", kNoHint},
    // 16: slider crank, V_A = u tg γ
    {16, 0, "u sin#g/cos#g", kRight},
    {16, 0, "-u tg#g", kSign},
    {16, 0, "2u tg#g", kFactor, "2"},
    {16, 0, "u tg#g/2", kFactor, "1/2"},
    {16, 0, "u tg#g sqrt2", kFactor, "#V2#V"},
    {16, 0, "u tg#g/1.41", kFactor, "0.709"},
    {16, 0, "u", kMissing, "#g"},
    {16, 0, "u a tg#g", kExtra, "a"},
    {16, 0, "u h", kExtra, "b"},
    {16, 0, "u u tg#g", kDimension},
    {16, 0, "u sin#g", kNoHint},
    // 17: slider crank, ω_AB = u sin γ / b
    {17, 1, "u sin#g/b", kRight},
    {17, 1, "-u sin#g/b", kSign},
    {17, 1, "2u sin#g/b", kFactor, "2"},
    {17, 1, "u sin#g/(2b)", kFactor, "1/2"},
    {17, 1, "u sin#g sqrt2/b", kFactor, "#V2#V"},
    {17, 1, "u sin#g/b/1.73", kFactor, "0.578"},
    {17, 1, "V#<A#=/a", kMissing, "b"},
    {17, 1, "u sin#g/(b-a)", kExtra, "a"},
    {17, 1, "u sin#g b", kDimension},
    {17, 1, "u cos#g/b", kNoHint},
    // 18: two equal cranks, ω_OA = ω_AB
    {18, 2, "#w#<AB#=", kRight},
    {18, 2, "-#w#<AB#=", kSign},
    {18, 2, "2#w#<AB#=", kFactor, "2"},
    {18, 2, "#w#<AB#=/2", kFactor, "1/2"},
    {18, 2, "#w#<AB#=/sqrt2", kFactor, "#V2#V/2"},
    {18, 2, "#w#<AB#= 57.3", kFactor, "57.3"},
    {18, 2, "V#<A#=", kMissing, "b"},
    {18, 2, "#w#<AB#=b", kMissing, "b"},
    {18, 2, "V#<A#=b", kDimension},
    {18, 2, "u/(2b cos#a)", kNoHint},
    // 19: two equal cranks, ω₂ = u / (2 b sin α)
    {19, 1, "V#<A#=/b", kRight},
    {19, 1, "-V#<A#=/b", kSign},
    {19, 1, "2V#<A#=/b", kFactor, "2"},
    {19, 1, "V#<A#=/(2b)", kFactor, "1/2"},
    {19, 1, "V#<A#=/(b sqrt2)", kFactor, "#V2#V/2"},
    {19, 1, "V#<A#=/b*1.73", kFactor, "1.73"},
    {19, 1, "#p V#<A#=/b", kFactor, "#p"},
    {19, 1, "V#<A#=", kMissing, "b"},
    {19, 1, "u/b", kMissing, "#a"},
    {19, 1, "V#<A#=b", kDimension},
    {19, 1, "u/(2b tg#a)", kNoHint},
    // 20: rod on sliders, V_C = ω_AB b / 2
    {20, 2, "#w#<AB#=b/2", kRight},
    {20, 2, "-#w#<AB#=b/2", kSign},
    {20, 2, "#w#<AB#=b", kFactor, "2"},
    {20, 2, "#w#<AB#=b/4", kFactor, "1/2"},
    {20, 2, "#w#<AB#=b/sqrt2", kFactor, "#V2#V"},
    {20, 2, "#w#<AB#=b 0.707", kFactor, "1.41"},
    {20, 2, "u/2", kMissing, "#a"},
    {20, 2, "#w#<AB#=", kExtra, "b"},
    {20, 2, "u u/(2sin#a)", kDimension},
    {20, 2, "V#<A#=", kOther, "V#<A#="},
    {20, 2, "u/(2cos#a)", kNoHint},
    // 21: rod on sliders, ω_AB = u / (b sin β)
    {21, 1, "u/(b sin#b)", kRight},
    {21, 1, "-u/(b sin#b)", kSign},
    {21, 1, "2u/(b sin#b)", kFactor, "2"},
    {21, 1, "u/(2b sin#b)", kFactor, "1/2"},
    {21, 1, "u sqrt2/(b sin#b)", kFactor, "#V2#V"},
    {21, 1, "#p u/(b sin#b)", kFactor, "#p"},
    {21, 1, "1.41u/(b sin#b)", kFactor, "1.41"},
    {21, 1, "u/b", kMissing, "#b"},
    {21, 1, "V#<A#=", kMissing, "b"},
    {21, 1, "u/(b b sin#b)", kDimension},
    {21, 1, "u/(b cos#b)", kNoHint},
    {21, 1, "V#<A#=/b", kNoHint},
    // 22: rod on sliders, V_A = u / tg β
    {22, 0, "u/tg#b", kRight},
    {22, 0, "-u/tg#b", kSign},
    {22, 0, "2u/tg#b", kFactor, "2"},
    {22, 0, "u/tg#b/2", kFactor, "1/2"},
    {22, 0, "u/(sqrt2 tg#b)", kFactor, "#V2#V/2"},
    {22, 0, "u/(3.14tg#b)", kFactor, "0.318"},
    {22, 0, "u", kMissing, "#b"},
    {22, 0, "u b/tg#b", kExtra, "b"},
    {22, 0, "tg#b/u", kDimension},
    {22, 0, "u/(2sin#b)", kOther, "V#<C#="},
    {22, 0, "u tg#b", kNoHint},
    {22, 0, "u cos#b", kNoHint},
    // 23: right-angled rod, V_C = ω b with ω = u / √(a² + b²); V_B = 0
    {23, 2, "#w b", kRight},
    {23, 2, "-#w b", kSign},
    {23, 2, "2#w b", kFactor, "2"},
    {23, 2, "#w b/2", kFactor, "1/2"},
    {23, 2, "#w b sqrt2", kFactor, "#V2#V"},
    {23, 2, "#w b 0.707", kFactor, "0.707"},
    {23, 2, "u", kMissing, "a"},
    {23, 2, "#w b cos#a", kExtra, "#a"},
    {23, 2, "#w", kDimension},
    {23, 2, "#w a", kNoHint},
    {23, 1, "0", kRight},
    {23, 1, "#w a", kExtra, "u"},
    {23, 1, "V#<A#=", kExtra, "u"},
    {23, 1, "1", kNoHint},
    // 24: right-angled rod, ω = u / √(a² + b²)
    {24, 0, "V#<A#=/sqrt(a*a+b*b)", kRight},
    {24, 0, "-u/sqrt(a*a+b*b)", kSign},
    {24, 0, "2u/sqrt(a*a+b*b)", kFactor, "2"},
    {24, 0, "u/(2sqrt(a*a+b*b))", kFactor, "1/2"},
    {24, 0, "u/sqrt(2(a*a+b*b))", kFactor, "#V2#V/2"},
    {24, 0, "u/(1.41 sqrt(a*a+b*b))", kFactor, "0.709"},
    {24, 0, "u/b", kMissing, "a"},
    {24, 0, "u/(a*a+b*b)", kDimension},
    {24, 0, "u/(a+b)", kNoHint},
    // 25: right-angled rod, V_B = ω b with ω = u / a
    {25, 1, "#w b", kRight},
    {25, 1, "-#w b", kSign},
    {25, 1, "2#w b", kFactor, "2"},
    {25, 1, "#w b/2", kFactor, "1/2"},
    {25, 1, "#w b sqrt2", kFactor, "#V2#V"},
    {25, 1, "#w b/1.73", kFactor, "0.578"},
    {25, 1, "#w a", kMissing, "a"},
    {25, 1, "#w b sin#a", kExtra, "#a"},
    {25, 1, "#w b b", kDimension},
    {25, 1, "#w sqrt(a*a+b*b)", kNoHint},
    // 26: right-angled rod, ω = u / (b sin α − a cos α);
    // V_C = ω √(a² + b²) sin α, V_B = ω (a sin α + b cos α)
    {26, 0, "u/(b sin#a - a cos#a)", kRight},
    {26, 0, "u/(a cos#a - b sin#a)", kSign},
    {26, 0, "2u/(b sin#a - a cos#a)", kFactor, "2"},
    {26, 0, "u/(2(b sin#a - a cos#a))", kFactor, "1/2"},
    {26, 0, "u sqrt2/(b sin#a - a cos#a)", kFactor, "#V2#V"},
    {26, 0, "u/(b sin#a - a cos#a)/3.14", kFactor, "0.318"},
    {26, 0, "u/(b sin#a)", kMissing, "a"},
    {26, 0, "u/(b sin#a - a cos#a)/a", kDimension},
    {26, 0, "u/(b cos#a - a sin#a)", kNoHint},
    {26, 2, "#w sqrt(a*a+b*b) sin#a", kRight},
    {26, 2, "#w(a sin#a + b cos#a)", kOther, "V#<B#="},
};
// clang-format on

std::string Expected(const Row& row) {
  switch (row.expect) {
    case kSign: return "Проверьте знак ответа."_cp866;
    case kFactor:
      return std::string("Ваш ответ отличается от верного постоянным множителем "_cp866) +
             row.detail;
    case kMissing: return std::string("Ответ должен зависеть от "_cp866) + row.detail;
    case kExtra: return std::string("Ответ не должен зависеть от "_cp866) + row.detail;
    case kDimension: return "Проверьте размерность ответа."_cp866;
    case kOther: return std::string("Это значение другой величины: "_cp866) + row.detail;
    default: return "";
  }
}

HintKind KindOf(Expect e) {
  switch (e) {
    case kSign: return HintKind::kSign;
    case kFactor: return HintKind::kFactor;
    case kMissing: return HintKind::kMissingDependence;
    case kExtra: return HintKind::kExtraDependence;
    case kDimension: return HintKind::kDimension;
    case kOther: return HintKind::kOtherQuantity;
    default: return HintKind::kNone;
  }
}

class HintsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetTrainingState(); }

  // The question's names installed, then the line compiled as the answer
  // dialog compiles it.
  static Answer Compile(const QuestionSet& set, int variant, int question, const char* text) {
    InstallQuestionNames(set, variant, question);
    int nextSlot = variableTable().lastIndex + 1;
    const CompileResult r =
        CompileText(text, variableTable(), variableTable().lastIndex, valueTable(), nextSlot, kValueSlots);
    EXPECT_EQ(r.status, kCompiled) << text;
    return Answer{r.code, nextSlot};
  }
};

TEST_F(HintsTest, EveryKindGivesTheHintItsAnswerCallsFor) {
  for (const Row& row : kRows) {
    const ProblemKind& kind = ProblemKindOf(row.kind);
    const QuestionSet& set = QuestionSetOf(kind.set);
    // Seed 1390 draws R = r first, 1691 γ = 0; with 712 and 1909 changing
    // α alone would make the rods' sets move b.
    for (const uint32_t seed : {1u, 712u, 1390u, 1691u, 1909u, 2026u}) {
      SCOPED_TRACE(testing::Message() << "kind " << row.kind << " question " << row.question + 1
                                      << ": " << row.formula << ", seed " << seed);
      const Answer answer = Compile(set, kind.setVariant, row.question, row.formula);
      SeedRandom(seed);
      JudgedSamples samples;
      const bool right = JudgeAnswer(kind.set, kind.setVariant, row.question, answer, &samples);
      EXPECT_EQ(right, row.expect == kRight);
      const Hint hint = WorkOutHint(kind.set, kind.setVariant, row.question, answer, samples);
      EXPECT_EQ(hint.kind, KindOf(row.expect));
      EXPECT_EQ(hint.text, Expected(row));
    }
  }
}

TEST_F(HintsTest, AnswersWithoutAValueGiveNoHint) {
  const Row kCases[] = {
      {9, 0, "sqrt(0-1)", kNoHint},
      {7, 1, "ln(0)", kNoHint},
      {12, 1, "exp(1000)-exp(1000)", kNoHint},
      {3, 2, "exp(1000)", kNoHint},
  };
  for (const Row& row : kCases) {
    SCOPED_TRACE(row.formula);
    const ProblemKind& kind = ProblemKindOf(row.kind);
    const Answer answer = Compile(QuestionSetOf(kind.set), kind.setVariant, row.question, row.formula);
    SeedRandom(8);
    JudgedSamples samples;
    ASSERT_FALSE(JudgeAnswer(kind.set, kind.setVariant, row.question, answer, &samples));
    EXPECT_EQ(WorkOutHint(kind.set, kind.setVariant, row.question, answer, samples).kind, HintKind::kNone);
  }
  // An answer whose evaluation runs out of slots has no value at all.
  Answer answer = Compile(QuestionSetOf(QuestionSetId::kWheel), 1, 1, "2u/(R+r)");
  answer.firstTemp = kValueSlots - 1;
  SeedRandom(3);
  JudgedSamples samples;
  ASSERT_FALSE(JudgeAnswer(QuestionSetId::kWheel, 1, 1, answer, &samples));
  EXPECT_EQ(WorkOutHint(QuestionSetId::kWheel, 1, 1, answer, samples).kind, HintKind::kNone);
}

// The hint reads what the judging kept and draws nothing: the generator and
// the value table are where the judging left them, with or without a hint.
TEST_F(HintsTest, AHintLeavesTheGeneratorAndTheValueTableAsTheJudgingLeftThem) {
  const Row kCases[] = {
      {1, 0, "2uR sqrt2/(R-r)", kFactor},
      {12, 1, "u/(b sin#a)", kFactor},
      {6, 3, "2u", kFactor},               // the crank whose h is drawn
      {26, 0, "u/(b sin#a)", kMissing},  // a set that adjusts its samples
  };
  for (const Row& row : kCases) {
    SCOPED_TRACE(row.formula);
    const ProblemKind& kind = ProblemKindOf(row.kind);
    const Answer answer = Compile(QuestionSetOf(kind.set), kind.setVariant, row.question, row.formula);
    SeedRandom(4242);
    const bool plain = JudgeAnswer(kind.set, kind.setVariant, row.question, answer);
    const int nextPlain = Random();
    const ValueTable afterPlain = valueTable();

    SeedRandom(4242);
    JudgedSamples samples;
    EXPECT_EQ(JudgeAnswer(kind.set, kind.setVariant, row.question, answer, &samples), plain);
    EXPECT_EQ(valueTable(), afterPlain);
    ASSERT_GE(samples.count, 1);
    // The last sample kept is the one the value table holds.
    for (size_t k = 0; k < QuestionSetOf(kind.set).names.size(); ++k)
      EXPECT_EQ(samples.named[samples.count - 1][k], valueTable()[k]) << "slot " << k;
    EXPECT_NE(WorkOutHint(kind.set, kind.setVariant, row.question, answer, samples).kind, HintKind::kNone);
    EXPECT_EQ(valueTable(), afterPlain);
    EXPECT_EQ(Random(), nextPlain);
  }
}

TEST_F(HintsTest, TheJudgingKeepsEverySampleItUsed) {
  const QuestionSet& set = QuestionSetOf(QuestionSetId::kEqualCrank);
  Answer answer = Compile(set, 0, 1, "u/(2b sin#a)");
  SeedRandom(12345);
  JudgedSamples samples;
  ASSERT_TRUE(JudgeAnswer(QuestionSetId::kEqualCrank, 0, 1, answer, &samples));
  EXPECT_EQ(samples.count, kJudgingSamples);
  // Seed 12345 tells cos from sin at the first sample.
  answer = Compile(set, 0, 1, "u/(2b cos#a)");
  SeedRandom(12345);
  ASSERT_FALSE(JudgeAnswer(QuestionSetId::kEqualCrank, 0, 1, answer, &samples));
  EXPECT_EQ(samples.count, 1);
}

TEST(WriteFactorTest, SimpleNumbersAreWrittenSimplyAndOthersToThreeDigits) {
  const struct {
    double k;
    const char* text;
  } kCases[] = {
      {2, "2"},
      {3, "3"},
      {16, "16"},
      {0.5, "1/2"},
      {2.0 / 3, "2/3"},
      {5.0 / 12, "5/12"},
      {-2, "-2"},
      {-0.25, "-1/4"},
      {1.4142135623730951, "#V2#V"},
      {0.7071067811865476, "#V2#V/2"},
      {-0.7071067811865476, "-#V2#V/2"},
      {1.7320508075688772, "#V3#V"},
      {1.1547005383792515, "2#V3#V/3"},
      {2.8284271247461903, "2#V2#V"},
      {2.23606797749979, "#V5#V"},
      {3.141592653589793, "#p"},
      {1.5707963267948966, "#p/2"},
      {6.283185307179586, "2#p"},
      {2.356194490192345, "3#p/4"},
      {0.3183098861837907, "1/#p"},
      {0.15915494309189535, "1/(2#p)"},
      {0.017453292519943295, "#p/180"},
      {57.29577951308232, "180/#p"},
      {2.0000001, "2"},          // within 1e-6
      {1.414, "1.41"},           // near √2, but not within 1e-6
      {0.31847133757961782, "0.318"},
      {0.99702056147303190, "0.997"},
      {1.37, "1.37"},
      {57.3, "57.3"},
      {123.456, "123"},
      {0.0123456, "0.0123"},
      {9.996, "10.0"},
      {-0.578034682, "-0.578"},
      {999.6, "1.00e+03"},
      {12345.6, "1.23e+04"},
      {0.0000153, "1.53e-05"},
  };
  for (const auto& c : kCases) EXPECT_EQ(WriteFactor(c.k), c.text) << c.k;
}

// Every quantity a sample draws has its kind, which the scaling of a problem
// needs; a set that drew one without it could not be scaled.
TEST(GivenKindsTest, EveryDrawnQuantityHasItsKind) {
  for (int s = 0; s < kQuestionSets; ++s) {
    const QuestionSet& set = QuestionSetOf(static_cast<QuestionSetId>(s));
    EXPECT_LE(set.names.size(), static_cast<size_t>(kMaxSetNames));
    for (const RandomDraw& d : set.draws) {
      int found = 0;
      for (const GivenQuantity& g : set.givens) found += g.slot == d.slot;
      EXPECT_EQ(found, 1) << "set " << s << " slot " << int{d.slot};
    }
  }
}

}  // namespace
}  // namespace talmo
