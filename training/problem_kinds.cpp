/*
 * Looks up a problem kind by its number in a constant table that ties a figure to the question set
 * and variant asking about it.
 */
#include "training/problem_kinds.h"

#include <array>

#include "training/training.h"

namespace talmo {

namespace {

using F = FigureName;
using Q = QuestionSetId;
constexpr PanelNotice kNone = PanelNotice::kNone, kLeft = PanelNotice::kLeft,
                      kRight = PanelNotice::kRight;

// Position decides the kind number, so a row inserted in the middle renumbers those after it. The
// figure's variant and the set's variant are separate: kind 1 pairs figure variant 0 with wheel
// variant 4. Kinds 23 and 25 show the same figure, variant and last frame, but ask about panel 0
// with set variant 0 and panel 1 with set variant 2.
constexpr std::array<ProblemKind, kProblemKinds> kKinds = {{
    {F::SpoolA, 0, 44, kNone, Q::kWheel, 1, 4},               // 1
    {F::BlockA, 0, 66, kNone, Q::kWheel, 1, 2},               // 2
    {F::SliderRodA, 0, 60, kLeft, Q::kSliderRodA, 0, 0},      // 3
    {F::SpoolB, 0, 66, kNone, Q::kWheel, 1, 3},               // 4
    {F::BlockB, 0, 66, kNone, Q::kWheel, 1, 1},               // 5
    {F::SliderCrank, 4, 36, kRight, Q::kSliderCrank, 1, 4},   // 6
    {F::BentRodB, 0, 34, kLeft, Q::kBentRodB, 0, 0},          // 7
    {F::BentRodB, 3, 68, kLeft, Q::kBentRodB, 0, 3},          // 8
    {F::SpoolC, 0, 44, kNone, Q::kWheel, 1, 0},               // 9
    {F::SpoolD, 0, 44, kNone, Q::kWheel, 1, 0},               // 10
    {F::SliderCrank, 2, 24, kRight, Q::kSliderCrank, 1, 2},   // 11
    {F::EqualCrank, 0, 58, kLeft, Q::kEqualCrank, 0, 0},      // 12
    {F::EqualCrank, 1, 60, kLeft, Q::kEqualCrank, 0, 1},      // 13
    {F::BentRodB, 4, 50, kLeft, Q::kBentRodB, 0, 4},          // 14
    {F::BentRodB, 5, 24, kRight, Q::kBentRodB, 1, 5},         // 15
    {F::SliderCrank, 1, 40, kRight, Q::kSliderCrank, 1, 1},   // 16
    {F::SliderCrank, 0, 34, kRight, Q::kSliderCrank, 1, 0},   // 17
    {F::EqualCrank, 2, 62, kLeft, Q::kEqualCrank, 0, 2},      // 18
    {F::EqualCrank, 3, 64, kLeft, Q::kEqualCrank, 0, 3},      // 19
    {F::SliderRodB, 0, 60, kLeft, Q::kSliderRodB, 0, 0},      // 20
    {F::SliderRodA, 0, 60, kRight, Q::kSliderRodA, 1, 1},     // 21
    {F::SliderRodB, 0, 60, kRight, Q::kSliderRodB, 1, 1},     // 22
    {F::BentRodA, 2, 26, kNone, Q::kBentRodA, 0, 0},          // 23
    {F::BentRodA, 1, 40, kNone, Q::kBentRodA, 1, 1},          // 24
    {F::BentRodA, 2, 26, kNone, Q::kBentRodA, 1, 2},          // 25
    {F::BentRodA, 3, 68, kNone, Q::kBentRodA, 1, 3},          // 26
}};

}  // namespace

// Kinds count from 1 and rows from 0, so kind 26 reads row 25. The index is not checked; the
// caller must stay within 1 to 26.
const ProblemKind& ProblemKindOf(int kind) { return kKinds[kind - 1]; }

}  // namespace talmo
