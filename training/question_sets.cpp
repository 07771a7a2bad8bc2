/*
 * Holds the question sets about moving mechanisms as constant tables, with the formulas that turn
 * a random sample into the expected answers. A set's names, draws, questions and hidden lists all
 * refer to slots of one value table, so a slot has to mean the same in each of them. Judging draws
 * the givens through RandomParameter, runs the set's adjust, copies u to givenSlot and then calls
 * derive, which writes the answer slots. A variant number both indexes the variants array and
 * selects the branch in adjust and derive, so these must be changed together.
 */
#include "training/question_sets.h"

#include <cmath>
#include <initializer_list>

#include "platform/display.h"
#include "platform/random.h"

namespace talmo {

namespace {

// Quantities found by the sets, in their value slots.
constexpr int8_t kOmega = 6, kH = 10, kOmega1 = 11, kOmega2 = 12, kVA = 13, kVC = 14, kVB = 15,
                 kVO = 16, kVD = 17, kSmallR = 18, kBigR = 19, kOmegaOA = 26, kOmegaAB = 27;
using slot::kA;
using slot::kAlpha;
using slot::kB;
using slot::kBeta;
using slot::kGamma;
using slot::kU;
constexpr QuantityKind kLength = QuantityKind::kLength, kVelocity = QuantityKind::kVelocity,
                       kAngle = QuantityKind::kAngle;

struct Named {
  int slot;
  const char* name;
};

// A list of N names, every entry not listed hidden.
template <size_t N>
constexpr std::array<const char*, N> Names(std::initializer_list<Named> listed) {
  // Everything is hidden first and then filled in by slot number, so the order of the list is free
  // and a forgotten slot turns up hidden. A slot listed twice keeps its last name. In a constexpr
  // table, a slot of N or more stops the compilation.
  std::array<const char*, N> names{};
  for (const char*& name : names) name = kHiddenName;
  for (const Named& n : listed) names[n.slot] = n.name;
  return names;
}

constexpr SlotList Slots(std::initializer_list<int> slots) {
  SlotList list;
  for (const int s : slots) list.slots[list.count++] = static_cast<int8_t>(s);
  return list;
}

constexpr ScreenY FromTop(int y) { return {ScreenY::kTop, static_cast<int16_t>(y)}; }
constexpr ScreenY FromCentre(int dy) { return {ScreenY::kCentre, static_cast<int16_t>(dy)}; }
// The distance is given as a positive number and stored negated, because Resolve adds the offset
// to maxY: with maxY at 349, FromBottom(35) comes out at 314.
constexpr ScreenY FromBottom(int dy) { return {ScreenY::kBottom, static_cast<int16_t>(-dy)}; }

// Builds one entry of a variants array and marks it as used; a gap written {} bypasses this
// function and keeps the default of that flag. References are stored in the order of the
// questions, so reference i belongs to question i. The question count may be smaller than the
// set's list of questions, as in two variants of the slider-crank set.
constexpr SetVariant Variant(int questionCount, ScreenY questionY, ScreenY answersY,
                             SlotList alwaysHidden, std::initializer_list<Reference> references) {
  SetVariant v;
  v.used = true;
  v.questionCount = static_cast<int8_t>(questionCount);
  v.questionY = questionY;
  v.answersY = answersY;
  v.alwaysHidden = alwaysHidden;
  int i = 0;
  for (const Reference& r : references) v.references[i++] = r;
  return v;
}

constexpr ScreenY kQuestionY = FromCentre(13);
constexpr ScreenY kAnswersY = FromBottom(35);
constexpr ScreenY kVerdictY = FromBottom(100);

// ---- The spools and stepped blocks -------------------------------------

constexpr auto kWheelNames = Names<20>({{0, "#p"_cp866},
                                        {1, "^o"_cp866},
                                        {kU, "u"_cp866},
                                        {kOmega, "#w"_cp866},
                                        {kVA, "V#<A#="_cp866},
                                        {kVC, "V#<C#="_cp866},
                                        {kVB, "V#<B#="_cp866},
                                        {kVO, "V#<O#="_cp866},
                                        {kVD, "V#<D#="_cp866},
                                        {kSmallR, "r"_cp866},
                                        {kBigR, "R"_cp866}});

// The hidden lists shrink from question to question: an answer already asked for drops out, and
// those still to come stay hidden. The second question may thus be answered through the speed at
// A. The speed at B is in no list because its slot holds a copy of u, so either name gives the
// same value.
constexpr Question kWheelQuestions[] = {
    {"Запишите выражение для скорости в точке^10A"_cp866, kVA, Slots({kOmega, kVA, kVC, kVO, kVD})},
    {"Запишите значение угловой скорости катушки"_cp866, kOmega, Slots({kOmega, kVC, kVO, kVD})},
    {"Чему равна скорость^10V#<C#= ?"_cp866, kVC, Slots({kVC, kVO, kVD})},
    {"Запишите выражение для скорости в точке^10O"_cp866, kVO, Slots({kVO, kVD})},
    {"Чему равна скорость^10V#<D#= ?"_cp866, kVD, Slots({kVD})},
};

// Each entry is a slot, a divisor and an offset. The offset of 0.1 keeps both radii above zero,
// while u may come out as 0.
constexpr RandomDraw kWheelDraws[] = {{kSmallR, 10000, 0.1}, {kBigR, 10000, 0.1}, {kU, 10000, 0.0}};
constexpr GivenQuantity kWheelGivens[] = {{kU, kVelocity}, {kSmallR, kLength}, {kBigR, kLength}};

// Fills all five answer slots: the given speed fixes omega, and every other speed is omega times a
// distance. For u = 0.3, r = 0.1 and R = 0.2 in variant 0, omega is 1 and the speeds are 0.1 at O,
// 0.224 at C, 0.2 at D and 0.141 at A.
void DeriveWheel(ValueTable& v, int variant) {
  const double u = v[kU], r = v[kSmallR], R = v[kBigR];
  // In variant 4, R equal to r divides by zero; the infinity or NaN spreads to every answer of the
  // variant, and JudgeAnswer draws the sample again. With R below r, omega and the speeds are
  // negative, and judging compares the sign too.
  const double omega = variant == 4 ? u / (R - r) : u / (R + r);
  const double diagonal = omega * std::sqrt(r * r + R * R);
  const double vo = variant == 0 || variant == 2 ? omega * r : omega * R;
  v[kOmega] = omega;
  v[kVO] = vo;
  // The diagonal belongs to C in variants 0, 3 and 4 but to D in variant 2; variant 1 does not use
  // it. R - r may be negative: r = 0.2, R = 0.1 and omega = 1 give -0.1, and an answer of +0.1 is
  // judged wrong.
  v[kVC] = variant == 1 || variant == 2 ? omega * (R - r) : diagonal;
  v[kVD] = variant == 2 ? diagonal : 2 * vo;
  v[kVA] = std::sqrt(2.0) * vo;
}

// The five entries stand in the order of the variant numbers that DeriveWheel tests. Each
// reference spells out the formula computed there, so a change to one needs the same change in the
// other.
constexpr QuestionSet kWheel{
    .names = kWheelNames,
    .questions = kWheelQuestions,
    .draws = kWheelDraws,
    .givens = kWheelGivens,
    .adjust = nullptr,
    .givenSlot = kVB,
    .derive = DeriveWheel,
    .verdictY = kVerdictY,
    .clearsAnswerStrip = false,
    .variants = {{
        Variant(5, kQuestionY, FromBottom(45), {},
                {{"^rV#<A#=^3=^4u^2r^3#V 2^3#V/^2(^2R^3+^3r^2)^2,^D"_cp866, 15},
                 {"^b#w^3=^4u^2/^2(^2R^3+^3r^2)^2,^D"_cp866, 182},
                 {"^rV#<C#=^3=^4#w^2#V^2R*R^4+^4r*r^3#V^2,^D"_cp866, 305},
                 {"^rV#<O#=^3=^4#w^2r^2,^D"_cp866, 461},
                 {"^rV#<D#=^4= 2^2#w^2r^2.^D"_cp866, 537}}),
        Variant(5, kQuestionY, FromBottom(35), {},
                {{"^rV#<A#=^4=^4u^2R^3#V 2^3#V/^2(^2R^3+^3r^2)^2,^D"_cp866, 21},
                 {"^b#w^4=^4u^2/^2(^2R^3+^3r^2)^2,^D"_cp866, 190},
                 {"^rV#<C#=^4=^4#w^2(^2R^4-^4r^3)^2,^D"_cp866, 315},
                 {"^rV#<O#=^4=^4#w^2R^2,^D"_cp866, 457},
                 {"^rV#<D#=^4= 2^2#w^2R^2.^D"_cp866, 537}}),
        Variant(5, kQuestionY, FromBottom(35), {},
                {{"^rV#<A#=^3=^4u^2r^3#V 2^3#V/^2(^2R^3+^3r^2)^2,^D"_cp866, 15},
                 {"^b#w^3=^4u^2/^2(^2R^3+^3r^2)^2,^D"_cp866, 180},
                 {"^rV#<C#=^4=^4#w^2(^2R^4-^4r^3)^2,^D"_cp866, 301},
                 {"^rV#<O#=^3=^4#w^2r^2,^D"_cp866, 419},
                 {"^rV#<D#=^3=^4#w^2#V^2R*R^4+^4r*r^3#V^2.^D"_cp866, 495}}),
        Variant(5, kQuestionY, FromBottom(45), {},
                {{"^rV#<A#=^4=^4u^2R^3#V 2^3#V/^2(^2R^3+^3r^2)^2,^D"_cp866, 15},
                 {"^b#w^4=^4u^2/^2(^2R^3+^3r^2)^2,^D"_cp866, 182},
                 {"^rV#<C#=^4=^4#w^2#V^2R*R^4+^4r*r^3#V^2,^D"_cp866, 305},
                 {"^rV#<O#=^4=^4#w^2R^2,^D"_cp866, 457},
                 {"^rV#<D#=^4= 2^2#w^2R^2.^D"_cp866, 537}}),
        Variant(5, kQuestionY, FromBottom(35), {},
                {{"^rV#<A#=^3=^4u^2R^3#V 2^3#V/^2(^2R^3-^3r^2)^2,^D"_cp866, 15},
                 {"^b#w^3=^4u^2/^2(^2R^3-^3r^2)^2,^D"_cp866, 182},
                 {"^rV#<C#=^3=^4#w^2#V^2R*R^4+^4r*r^3#V^2,^D"_cp866, 305},
                 {"^rV#<O#=^3=^4#w^2R^2,^D"_cp866, 462},
                 {"^rV#<D#=^5= 2^2#w^2R^2.^D"_cp866, 542}}),
    }},
};

// ---- The rod with sliders ------------------------------------------------

constexpr auto kSliderRodNames = Names<16>({{0, "#p"_cp866},
                                            {1, "^o"_cp866},
                                            {kU, "u"_cp866},
                                            {kAlpha, "#a"_cp866},
                                            {kBeta, "#b"_cp866},
                                            {kB, "b"_cp866},
                                            {kOmega1, "#w#<AB#="_cp866},
                                            {kVA, "V#<A#="_cp866},
                                            {kVB, "V#<B#="_cp866}});

// The third question lists nothing to hide, because kVC has no entry in kSliderRodNames and is
// hidden already. Naming it there would let its own name serve as the answer.
constexpr Question kSliderRodQuestions[] = {
    {"Запишите выражение для скорости в точке^10A"_cp866, kVA, Slots({kOmega1, kVA})},
    {"Запишите значение угловой скорости стержня"_cp866, kOmega1, Slots({kOmega1})},
    {"Чему равна скорость^10V#<C#=^3?"_cp866, kVC, {}},
};

constexpr RandomDraw kSliderRodDraws[] = {
    {kAlpha, 10000, 0.1}, {kBeta, 10000, 0.1}, {kB, 10000, 0.1}, {kU, 10000, 0.0}};
// Both angles count as given although a variant uses just one; the other is kept from the student
// by the variant's alwaysHidden list.
constexpr GivenQuantity kSliderRodGivens[] = {
    {kU, kVelocity}, {kAlpha, kAngle}, {kBeta, kAngle}, {kB, kLength}};

// The angle at the slider whose velocity is given: α in variant 0, β in 1.
void DeriveSliderRod(ValueTable& v, int variant) {
  // This choice has to agree with the alwaysHidden lists, which hide beta in variant 0 and alpha
  // in variant 1; otherwise the answer would need an angle the student cannot name. With theta =
  // pi/6, u = 0.5 and b = 1, the speed at A is 0.866, the angular velocity 1 and the speed at C
  // 0.5.
  const double theta = variant == 0 ? v[kAlpha] : v[kBeta];
  const double u = v[kU], b = v[kB];
  v[kVA] = u / std::tan(theta);
  v[kOmega1] = u / (b * std::sin(theta));
  // Uses the angular velocity stored just before; placed above that line, it would take the
  // previous sample's value.
  v[kVC] = b * v[kOmega1] / 2;
}

// Shares names, questions, draws and formulas with kSliderRodB, so a change to any of them reaches
// both sets. The two differ in the numbers beside the references and in the markup of the fraction
// b/2.
constexpr QuestionSet kSliderRodA{
    .names = kSliderRodNames,
    .questions = kSliderRodQuestions,
    .draws = kSliderRodDraws,
    .givens = kSliderRodGivens,
    .adjust = nullptr,
    .givenSlot = kVB,
    .derive = DeriveSliderRod,
    .verdictY = kVerdictY,
    .clearsAnswerStrip = false,
    .variants = {{
        Variant(3, kQuestionY, kAnswersY, Slots({kBeta}),
                {{"^rV#<A#=^3=^4u^2/^2tg^2#a^2,^D"_cp866, 142},
                 {"^b#w#<AB#=^3=^4u^2/^2(^2b^2sin^2#a^2)^2,^D"_cp866, 252},
                 {"^rV#<C#=^3=^4#w#<AB#=^2b^2/^2^r2^2.^D"_cp866, 402}}),
        Variant(3, kQuestionY, kAnswersY, Slots({kAlpha}),
                {{"^rV#<A#=^3=^4u^2/^2tg^2#b^2,^D"_cp866, 142},
                 {"^b#w#<AB#=^3=^4u^2/^2(^2b^2sin^2#b^2)^2,^D"_cp866, 252},
                 {"^rV#<C#=^3=^4#w#<AB#=^2b^2/^2^r2^2.^D"_cp866, 402}}),
    }},
};

constexpr QuestionSet kSliderRodB{
    .names = kSliderRodNames,
    .questions = kSliderRodQuestions,
    .draws = kSliderRodDraws,
    .givens = kSliderRodGivens,
    .adjust = nullptr,
    .givenSlot = kVB,
    .derive = DeriveSliderRod,
    .verdictY = kVerdictY,
    .clearsAnswerStrip = false,
    .variants = {{
        Variant(3, kQuestionY, kAnswersY, Slots({kBeta}),
                {{"^rV#<A#=^3=^4u^2/^2tg^2#a^2,^D"_cp866, 147},
                 {"^b#w#<AB#=^3=^4u^2/^2(^2b^2sin^2#a^2)^2,^D"_cp866, 257},
                 {"^rV#<C#=^3=^4#w#<AB#=^2b^2/ 2^2.^D"_cp866, 407}}),
        Variant(3, kQuestionY, kAnswersY, Slots({kAlpha}),
                {{"^rV#<A#=^3=^4u^2/^2tg^2#b^2,^D"_cp866, 147},
                 {"^b#w#<AB#=^3=^4u^2/^2(^2b^2sin^2#b^2)^2,^D"_cp866, 257},
                 {"^rV#<C#=^3=^4#w#<AB#=^2b^2/ 2^2.^D"_cp866, 407}}),
    }},
};

// ---- The slider-crank mechanism ------------------------------------------

constexpr auto kCrankNames = Names<28>({{0, "#p"_cp866},
                                        {1, "^o"_cp866},
                                        {kU, "u"_cp866},
                                        {kAlpha, "#a"_cp866},
                                        {kBeta, "#b"_cp866},
                                        {kGamma, "#g"_cp866},
                                        {kA, "a"_cp866},
                                        {kB, "b"_cp866},
                                        {kH, "h"_cp866},
                                        {kOmega1, "#w#<1#="_cp866},
                                        {kOmega2, "#w#<2#="_cp866},
                                        {kVA, "V#<A#="_cp866},
                                        {kVC, "V#<C#="_cp866},
                                        {kVB, "V#<B#="_cp866},
                                        {kOmegaOA, "#w#<OA#="_cp866},
                                        {kOmegaAB, "#w#<AB#="_cp866}});

// The fourth question hides its own answer, as every other question does.
constexpr Question kSliderCrankQuestions[] = {
    {"Запишите выражение для скорости точки^10A"_cp866, kVA,
     Slots({kOmega1, kOmega2, kVA, kVC, kOmegaOA, kOmegaAB})},
    {"Запишите значение угловой скорости стержня^10AB"_cp866, kOmega2,
     Slots({kOmega1, kOmega2, kVC, kOmegaOA, kOmegaAB})},
    {"Чему равна угловая скорость стержня^10OA^3?"_cp866, kOmega1, Slots({kOmega1, kVC, kOmegaOA})},
    {"Запишите выражение для скорости точки^10C"_cp866, kVC, Slots({kVC})},
};

// h is given only with the slider at its dead point (variants 2 and 4); the
// other variants find it from a, b and γ.
constexpr RandomDraw kSliderCrankDraws[] = {{kA, 10000, 0.2},    {kB, 5000, 0.3},
                                            {kAlpha, 10000, 0.0}, {kBeta, 10000, 0.0},
                                            {kGamma, 10000, 0.0}, {kU, 10000, 0.0},
                                            {kH, 10000, 0.1, 1 << 2 | 1 << 4}};
// h is listed whatever the variant, but in variants 0 and 1 DeriveSliderCrank writes over it.
// Moving h there has no effect; moving a, b or gamma changes it instead.
constexpr GivenQuantity kSliderCrankGivens[] = {{kU, kVelocity}, {kAlpha, kAngle}, {kBeta, kAngle},
                                                {kGamma, kAngle},  {kA, kLength},    {kB, kLength},
                                                {kH, kLength}};

// ω₁ goes into the slot of ω_OA as well and ω₂ into that of ω_AB: the
// names a figure labels with the rods' letters are visible in the later
// questions and must hold this sample's values.
void DeriveSliderCrank(ValueTable& v, int variant) {
  const double u = v[kU], a = v[kA], b = v[kB], gamma = v[kGamma];
  double omega2, va;
  if (variant == 0) {
    // h comes out negative when a cos(gamma) exceeds b sin(gamma). For u = 0.6, a = 0.5, b = 1 and
    // gamma = pi/6, h is 0.067, omega2 is 0.3, va is 0.520 and the crank's angular velocity below
    // is 1.039.
    v[kH] = b * std::sin(gamma) - a * std::cos(gamma);
    omega2 = u * std::sin(gamma) / b;
    va = u * std::cos(gamma);
  } else if (variant == 1) {
    v[kH] = b * std::cos(gamma);
    // The cosine is a divisor here and in the next line. Gamma is drawn with divisor 10000 and no
    // offset, and up to 1 radian its cosine is at least 0.54.
    omega2 = u / (b * std::cos(gamma));
    va = u * std::sin(gamma) / std::cos(gamma);
  } else {
    // In the remaining variants the rod AB does not turn, so A and C both move at the given speed.
    // The expected angular velocity is exactly 0, and an answer has to lie within 0.0001 of it.
    omega2 = 0;
    va = u;
    // No other branch writes kVC. In variants 0 and 1 the slot keeps what was there before, so it
    // has to stay in the hidden lists of the three questions they ask.
    v[kVC] = u;
  }
  v[kOmega2] = v[kOmegaAB] = omega2;
  v[kVA] = va;
  // The offset 0.2 in the draw of a keeps this divisor away from zero.
  v[kOmega1] = v[kOmegaOA] = va / a;
}

// Both angles are drawn and named, yet DeriveSliderCrank reads neither, so every used variant
// hides them.
constexpr SlotList kCrankAngles = Slots({kAlpha, kBeta});

// The empty entry occupies index 3 so that the last variant stays at 4, the number used in the
// draw mask of h. Variants 0 and 1 stop after three questions, since the fourth asks for the speed
// at C, which is derived just for the other two.
constexpr QuestionSet kSliderCrank{
    .names = kCrankNames,
    .questions = kSliderCrankQuestions,
    .draws = kSliderCrankDraws,
    .givens = kSliderCrankGivens,
    .adjust = nullptr,
    .givenSlot = kVB,
    .derive = DeriveSliderCrank,
    .verdictY = kVerdictY,
    .clearsAnswerStrip = false,
    .variants = {{
        Variant(3, kQuestionY, kAnswersY, kCrankAngles,
                {{"^rV#<A#=^3=^4u^2cos^2#g^2,"_cp866, 87},
                 {"^b#w#<AB#=^4=^4u^2sin^2#g^2/^2b^2,"_cp866, 241},
                 {"^b#w#<OA#=^4=^4V#<A#=^2/^2a^2."_cp866, 411}}),
        Variant(3, kQuestionY, kAnswersY, kCrankAngles,
                {{"^rV#<A#=^3=^4u^2tg^2#g^2,"_cp866, 119},
                 {"^b#w#<AB#=^4=^4u^2/^2(^2b^2cos^2#g^2)^2,"_cp866, 241},
                 {"^b#w#<OA#=^4=^4V#<A#=^2/^2a^2."_cp866, 411}}),
        Variant(4, kQuestionY, kAnswersY, kCrankAngles,
                {{"^rV#<A#=^3=^4u^2,^D"_cp866, 67},
                 {"^b#w#<AB#=^4=^4^b0^2,^D"_cp866, 207},
                 {"^b#w#<OA#=^4=^4V#<A#=^2/^2a^2,^D"_cp866, 347},
                 {"^rV#<C#=^3=^4u^2.^D"_cp866, 487}}),
        {},
        Variant(4, kQuestionY, kAnswersY, kCrankAngles,
                {{"^rV#<A#=^3=^4u^2,^D"_cp866, 67},
                 {"^b#w#<AB#=^4=^4^b0^2,^D"_cp866, 207},
                 {"^b#w#<OA#=^4=^4V#<A#=^2/^2a^2,^D"_cp866, 347},
                 {"^rV#<C#=^3=^4u^2.^D"_cp866, 487}}),
    }},
};

// ---- The right-angled rods on sliders --------------------------------------

constexpr auto kBentRodNames = Names<16>({{0, "#p"_cp866},
                                          {1, "^o"_cp866},
                                          {kU, "u"_cp866},
                                          {kAlpha, "#a"_cp866},
                                          {kBeta, "#b"_cp866},
                                          {kGamma, "#g"_cp866},
                                          {kOmega, "#w"_cp866},
                                          {kA, "a"_cp866},
                                          {kB, "b"_cp866},
                                          {kVA, "V#<A#="_cp866},
                                          {kVB, "V#<B#="_cp866}});

// Both bent-rod sets draw from this list. Beta and gamma can be typed by the student but enter
// none of the formulas, so an answer whose value depends on them drifts away from the expected one
// between samples.
constexpr RandomDraw kBentRodDraws[] = {{kA, 5000, 0.1},     {kB, 5000, 0.2},
                                        {kU, 10000, 0.3},    {kAlpha, 10000, 0.1},
                                        {kBeta, 10000, 0.2}, {kGamma, 10000, 0.3}};
constexpr GivenQuantity kBentRodGivens[] = {{kU, kVelocity}, {kAlpha, kAngle}, {kBeta, kAngle},
                                            {kGamma, kAngle},  {kA, kLength},    {kB, kLength}};

// b grows in steps of 0.01 while |d| < 0.001, so that no sample comes near
// the configuration in which the set's formulas divide by d or lose it.
void KeepApart(ValueTable& v, bool aSinFirst) {
  const double alpha = v[kAlpha];
  // The loop ends because each step moves d by 0.01 times the cosine or sine of alpha; even at
  // alpha = 0.1 the sine makes that about 0.001, against a band 0.002 wide. With alpha = pi/4 and
  // a = b = 0.5, d is 0; b = 0.51 brings its size to 0.007 and the loop returns. Values already
  // apart are left alone, so a second pass over the same sample changes nothing.
  for (;;) {
    const double a = v[kA], b = v[kB];
    // The second form is exactly the divisor of variant 3 in DeriveBentRodA, which therefore stays
    // at least 0.001 in size.
    const double d = aSinFirst ? a * std::sin(alpha) - b * std::cos(alpha)
                               : b * std::sin(alpha) - a * std::cos(alpha);
    if (std::fabs(d) >= 0.001) return;
    v[kB] = b + 0.01;
  }
}

// The speed at A is hidden in the first question because in variants 3 and 5 it is omega times a
// length, and one division would give the answer away. kVC needs no entry, having no name in
// kBentRodNames.
constexpr Question kBentRodQuestionsB[] = {
    {"Запишите значение угловой скорости стержня"_cp866, kOmega, Slots({kOmega, kVA})},
    {"Запишите выражение для скорости в точке^10A"_cp866, kVA, Slots({kVA})},
    {"Чему равна скорость^10V#<C#=^3?"_cp866, kVC, {}},
};

// Runs before derivation, so an enlarged b is the one that both the expected values and the
// student's expression see. Variant 5 is left as drawn.
void AdjustBentRodB(ValueTable& v, int variant) {
  if (variant == 0 || variant == 4) KeepApart(v, false);
  if (variant == 3) KeepApart(v, true);
}

// Finds omega first and the speeds at A and C from it. For u = 0.5, a = 0.3 and b = 0.4, variants
// 0 and 4 give 1, 0 and 0.3; variant 3 gives 1.25, 0.375 and 0; variant 5 gives 1.667, 0.667 and
// 0.833. The zeros are stored explicitly so that no earlier sample's value remains in an answer
// slot.
void DeriveBentRodB(ValueTable& v, int variant) {
  const double u = v[kU], a = v[kA], b = v[kB];
  if (variant == 3) {
    v[kOmega] = u / b;
    v[kVA] = v[kOmega] * a;
    v[kVC] = 0;
  } else if (variant == 5) {
    v[kOmega] = u / a;
    v[kVA] = v[kOmega] * b;
    v[kVC] = v[kOmega] * std::sqrt(a * a + b * b);
  } else {
    v[kOmega] = u / std::sqrt(a * a + b * b);
    v[kVA] = 0;
    v[kVC] = v[kOmega] * a;
  }
}

// Indexes 1 and 2 are empty so that the used entries keep the numbers 0, 3, 4 and 5 tested by the
// two functions above. The given speed is that of B and the speed at A is an answer, the reverse
// of kBentRodA, although both sets share names and draws.
constexpr QuestionSet kBentRodB{
    .names = kBentRodNames,
    .questions = kBentRodQuestionsB,
    .draws = kBentRodDraws,
    .givens = kBentRodGivens,
    .adjust = AdjustBentRodB,
    .givenSlot = kVB,
    .derive = DeriveBentRodB,
    .verdictY = kVerdictY,
    .clearsAnswerStrip = false,
    .variants = {{
        Variant(3, kQuestionY, kAnswersY, {},
                {{"^r#w^3=^4u^2/^2#V^3a*a^4+^4b*b^2#V^2,"_cp866, 135},
                 {"^bV#<A#=^3= 0^2,"_cp866, 305},
                 {"^bV#<C#=^3=^4#w^2a^2."_cp866, 395}}),
        {},
        {},
        Variant(3, kQuestionY, kAnswersY, {},
                {{"^r#w^3=^4u^2/^2b^2,"_cp866, 135},
                 {"^bV#<A#=^3=^4#w^2a^2,"_cp866, 281},
                 {"^bV#<C#=^4=^4^b0^2."_cp866, 425}}),
        Variant(3, kQuestionY, kAnswersY, {},
                {{"^r#w^3=^4u^2/^2#V^3a*a^4+^4b*b^2#V^2,"_cp866, 135},
                 {"^bV#<A#=^3=^4^b0^2,"_cp866, 305},
                 {"^bV#<C#=^3=^4#w^2a^2."_cp866, 395}}),
        Variant(3, kQuestionY, kAnswersY, {},
                {{"^r#w^3=^4u^2/^2a^2,"_cp866, 50},
                 {"^bV#<A#=^3=^4#w^2b^2,"_cp866, 260},
                 {"^bV#<C#=^3=^4#w^2#V^2a*a^4+^4b*b^3#V^2."_cp866, 450}}),
    }},
};

// The speed at B takes the place that the speed at A has in the other bent-rod set: it is hidden
// until it has been asked for. The speed at A may be typed throughout, as another name for u.
constexpr Question kBentRodQuestionsA[] = {
    {"1.^5Запишите значение угловой скорости стержня"_cp866, kOmega, Slots({kOmega, kVB})},
    {"2.^5Запишите выражение для скорости в точке^10B"_cp866, kVB, Slots({kVB})},
    {"3.^5Чему равна скорость^10V#<C#=^3?"_cp866, kVC, {}},
};

// Variant 0 is kept away from a sin(alpha) = b cos(alpha), variants 1 and 3 from b sin(alpha) = a
// cos(alpha). Variant 2 needs no alpha in its formulas and is not adjusted.
void AdjustBentRodA(ValueTable& v, int variant) {
  if (variant == 0) KeepApart(v, true);
  if (variant == 1 || variant == 3) KeepApart(v, false);
}

void DeriveBentRodA(ValueTable& v, int variant) {
  const double u = v[kU], a = v[kA], b = v[kB], alpha = v[kAlpha];
  if (variant == 2) {
    v[kOmega] = u / a;
    v[kVB] = v[kOmega] * b;
    v[kVC] = 0;
  } else if (variant == 3) {
    // The adjustment has kept this divisor from zero, but it may be negative, and then omega and
    // both speeds are negative too. For alpha = pi/4, a = 0.2, b = 1.2 and u = 0.7071, omega is 1,
    // the speed at B 0.99 and the speed at C 0.86.
    v[kOmega] = u / (b * std::sin(alpha) - a * std::cos(alpha));
    v[kVB] = v[kOmega] * (a * std::sin(alpha) + b * std::cos(alpha));
    v[kVC] = v[kOmega] * std::sqrt(a * a + b * b) * std::sin(alpha);
  } else {
    // Serves variants 0 and 1. With u = 0.5, a = 0.3 and b = 0.4, omega is 1 and the speed at C is
    // 0.4, since b and not a is the arm here.
    v[kOmega] = u / std::sqrt(a * a + b * b);
    v[kVB] = 0;
    v[kVC] = v[kOmega] * b;
  }
}

// DeriveSample copies u to kVA for this set, so DeriveBentRodA must leave that slot alone. Variant
// 3 places its question from the top of the screen, the others from its centre.
constexpr QuestionSet kBentRodA{
    .names = kBentRodNames,
    .questions = kBentRodQuestionsA,
    .draws = kBentRodDraws,
    .givens = kBentRodGivens,
    .adjust = AdjustBentRodA,
    .givenSlot = kVA,
    .derive = DeriveBentRodA,
    .verdictY = kVerdictY,
    .clearsAnswerStrip = true,
    .variants = {{
        Variant(3, kQuestionY, kAnswersY, {},
                {{"^r#w^3=^4u^2/^2#V^3a*a^4+^4b*b^2#V^2,^D"_cp866, 42},
                 {"^bV#<B#=^3= 0^2,^D"_cp866, 207},
                 {"^bV#<C#=^3=^4#w^2b^2.^D"_cp866, 297}}),
        Variant(3, kQuestionY, kAnswersY, {},
                {{"^r#w^3=^4u^2/^2^2#V^3a*a^4+^4b*b^2#V^2,^D"_cp866, 42},
                 {"^bV#<B#=^3= 0^2,^D"_cp866, 247},
                 {"^bV#<C#=^3=^4#w^2b^2.^D"_cp866, 437}}),
        Variant(3, kQuestionY, kAnswersY, {},
                {{"^r#w^3=^4u^2/^2a^2,^D"_cp866, 42},
                 {"^bV#<B#=^3=^4#w^2b^2,^D"_cp866, 247},
                 {"^bV#<C#=^3= 0^2.^D"_cp866, 437}}),
        Variant(3, FromTop(37), kAnswersY, {},
                {{"^r#w^3=^4u^2/^2(^2b^2sin^2#a^4-^4a^2cos^2#a^2)^2,^D"_cp866, 42},
                 {"^bV#<B#=^3=^4#w^2(^2a^2sin^2#a^4+^4b^2cos^2#a^2)^2,^D"_cp866, 247},
                 {"^bV#<C#=^3=#w^2#V^2a*a^4+^4b*b^3#V^3sin^2#a^2.^D"_cp866, 437}}),
    }},
};

// ---- The mechanism with two equal cranks ---------------------------------

constexpr auto kEqualCrankNames = Names<28>({{0, "#p"_cp866},
                                             {1, "^o"_cp866},
                                             {kU, "u"_cp866},
                                             {kAlpha, "#a"_cp866},
                                             {kBeta, "#b"_cp866},
                                             {kA, "a"_cp866},
                                             {kB, "b"_cp866},
                                             {kOmega1, "#w#<1#="_cp866},
                                             {kOmega2, "#w#<2#="_cp866},
                                             {kVA, "V#<A#="_cp866},
                                             {kVB, "V#<B#="_cp866},
                                             {kOmegaOA, "#w#<OA#="_cp866},
                                             {kOmegaAB, "#w#<AB#="_cp866}});

// All angular velocities of this set are equal, so the third question hides just the names for OA,
// and the value found for AB may be given as the answer. kOmegaOA is in all three lists because
// DeriveEqualCrank does not write its slot; removed from one, it would offer the student a
// leftover value.
constexpr Question kEqualCrankQuestions[] = {
    {"Запишите выражение для скорости точки^10A"_cp866, kVA,
     Slots({kOmega1, kOmega2, kVA, kOmegaOA, kOmegaAB})},
    {"Запишите значение угловой скорости стержня AB"_cp866, kOmega1,
     Slots({kOmega1, kOmega2, kOmegaOA, kOmegaAB})},
    {"Чему равна угловая скорость стержня OA^3?"_cp866, kOmega2, Slots({kOmega1, kOmegaOA})},
};

// With b at least 1 and alpha at least 0.1, the divisor 2b sin(alpha) in DeriveEqualCrank stays
// near 0.2 or above.
constexpr RandomDraw kEqualCrankDraws[] = {
    {kB, 10000, 1.0}, {kAlpha, 10000, 0.1}, {kBeta, 10000, 0.1}, {kU, 10000, 0.0}};
constexpr GivenQuantity kEqualCrankGivens[] = {
    {kU, kVelocity}, {kAlpha, kAngle}, {kBeta, kAngle}, {kB, kLength}};

// The same formulas serve every variant, hence the unnamed parameter. b cancels in the speed at A,
// leaving u / (2 sin(alpha)) as its reference has it. For u = 0.6, b = 1.5 and alpha = pi/6, omega
// is 0.4 and the speed 0.6.
void DeriveEqualCrank(ValueTable& v, int) {
  const double omega = v[kU] / (2 * v[kB] * std::sin(v[kAlpha]));
  v[kOmega1] = v[kOmega2] = v[kOmegaAB] = omega;
  v[kVA] = omega * v[kB];
}

// β is never part of an answer; a is drawn by none of the samples, so it is
// hidden too rather than judged by what an earlier problem left in its slot.
constexpr SlotList kEqualCrankHidden = Slots({kBeta, kA});

// Fixes what the variants have in common and leaves open the question's height and two references.
// The third reference is written in terms of the name the second one defines, so the two must be
// passed as a matching pair.
constexpr SetVariant EqualCrankVariant(ScreenY questionY, const char* second, const char* third) {
  return Variant(3, questionY, FromBottom(42), kEqualCrankHidden,
                 {{"^rV#<A#=^3=^4u^2/^2( 2^2sin^2#a^4)^2,"_cp866, 77}, {second, 247}, {third, 437}});
}

// The first two strings form one pair, used by variants 0 and 2, and the last two another, used by
// 1 and 3. In the numbered pair AB is 2 and OA is 1, while the questions read AB from kOmega1 and
// OA from kOmega2; this works because the derivation stores one value in both slots.
constexpr const char* kAbReference = "^b#w#<AB#=^3=^4u^2/^2( 2^2b^2sin^2#a^4)^2,"_cp866;
constexpr const char* kOaReference = "^b#w#<OA#=^4=^4#w#<AB#=^2."_cp866;
constexpr const char* kTwoReference = "^b#w#<2#=^3=^4u^2/^2( 2^2b^2sin^2#a^4)^2,"_cp866;
constexpr const char* kOneReference = "^b#w#<1#=^4=^4#w#<2#=^2."_cp866;

constexpr QuestionSet kEqualCrank{
    .names = kEqualCrankNames,
    .questions = kEqualCrankQuestions,
    .draws = kEqualCrankDraws,
    .givens = kEqualCrankGivens,
    .adjust = nullptr,
    .givenSlot = kVB,
    .derive = DeriveEqualCrank,
    .verdictY = FromBottom(150),
    .clearsAnswerStrip = false,
    .variants = {{
        EqualCrankVariant(FromCentre(3), kAbReference, kOaReference),
        EqualCrankVariant(kQuestionY, kTwoReference, kOneReference),
        EqualCrankVariant(kQuestionY, kAbReference, kOaReference),
        EqualCrankVariant(kQuestionY, kTwoReference, kOneReference),
    }},
};

// QuestionSetOf indexes this array with the enumerator's value, so the order must be that of
// QuestionSetId and not that of the definitions above. An entry left out at the end would be a
// null pointer, which QuestionSetOf dereferences.
constexpr const QuestionSet* kSets[kQuestionSets] = {&kWheel,    &kSliderRodA, &kSliderRodB, &kSliderCrank,
                                                     &kBentRodB, &kEqualCrank, &kBentRodA};

}  // namespace

// Asks for the display at each call, so tables fixed at compile time fit the size it has then. A
// position from the top needs no base: its offset is the coordinate itself.
int ScreenY::Resolve() const {
  const DisplayContext& d = display();
  switch (base) {
    case kCentre: return d.centreY + offset;
    case kBottom: return d.maxY + offset;
    default: return offset;
  }
}

// Gives values in steps of 1 / divisor starting at the offset: r = 5000 with divisor 10000 and
// offset 0.1 is 0.6, and with divisor 5000 and offset 0.3 it is 1.3. So divisor 5000 doubles both
// the step and the spread.
double RandomParameter(int divisor, double offset) {
  // r runs from 0 to 10000 as long as Random() stays between 0 and kRandomMax. Multiplying comes
  // first because an integer division of Random() by kRandomMax would lose the fraction.
  const int r = Random() * 10000 / kRandomMax;
  return static_cast<double>(r) / divisor + offset;
}

// The id is not checked, so it has to be one of the enumerators. The reference is to a constant
// that lives as long as the program.
const QuestionSet& QuestionSetOf(QuestionSetId id) { return *kSets[static_cast<int>(id)]; }

}  // namespace talmo
