// Formulas a student types, one for every question of every variant of the
// seven question sets, in the forms the problems invite: names of quantities
// found earlier, other groupings. Written as the editor keeps them ("#w" for
// ω, "V#<A#=" for V with subscript A).
#pragma once

#include "training/question_sets.h"

namespace talmo {

// One row of the table: the first three fields together form the key, the last is the text to
// type. The rows are filled by position, and variant and question are both int, so swapping those
// two compiles but makes lookups miss or return another question's formula.
struct Typed {
  // The variant numbers start again at 0 in each set, so a variant means nothing without this
  // field.
  QuestionSetId set;
  // Index into the set's variants, the number the training test passes on as setVariant. It may
  // skip values: kSliderCrank has rows for 0, 1, 2 and 4, kBentRodB for 0, 3, 4 and 5.
  int variant;
  // Counted from 0 within the variant, in the order the questions are answered. The order matters
  // because a later formula may name a quantity found earlier.
  int question;
  // Points to a string literal, so it stays valid for the whole run and nobody frees it. TypeLine
  // turns it into key presses, which is why a "#" must be followed by the character it belongs to.
  const char* formula;
};

// The formulas are equal in value to the answer, not in spelling. In wheel variant 0, with V#<A#=
// = u r sqrt2/(R+r) from question 0, question 1 types V#<A#=/(r sqrt 2), which comes to u/(R+r),
// the form variant 1 types directly. Zero answers appear both as "0" and as "0*u". A new variant
// needs a row for each of its questions, because the training test builds a std::string from the
// lookup result without checking for null.
inline constexpr Typed kRightFormulas[] = {
    {QuestionSetId::kWheel, 0, 0, "u r sqrt2/(R+r)"},
    {QuestionSetId::kWheel, 0, 1, "V#<A#=/(r sqrt 2)"},
    {QuestionSetId::kWheel, 0, 2, "#w sqrt(R*R+r*r)"},
    {QuestionSetId::kWheel, 0, 3, "#w r"},
    {QuestionSetId::kWheel, 0, 4, "2V#<O#="},
    {QuestionSetId::kWheel, 1, 0, "u R sqrt2/(R+r)"},
    {QuestionSetId::kWheel, 1, 1, "u/(R+r)"},
    {QuestionSetId::kWheel, 1, 2, "#w(R-r)"},
    {QuestionSetId::kWheel, 1, 3, "#wR"},
    {QuestionSetId::kWheel, 1, 4, "2#wR"},
    {QuestionSetId::kWheel, 2, 0, "r u sqrt(2)/(r+R)"},
    {QuestionSetId::kWheel, 2, 1, "V#<B#=/(R+r)"},
    {QuestionSetId::kWheel, 2, 2, "#wR-#wr"},
    {QuestionSetId::kWheel, 2, 3, "#w r"},
    {QuestionSetId::kWheel, 2, 4, "#w sqrt(R*R+r*r)"},
    {QuestionSetId::kWheel, 3, 0, "uR sqrt2/(R+r)"},
    {QuestionSetId::kWheel, 3, 1, "u/(R+r)"},
    {QuestionSetId::kWheel, 3, 2, "#w sqrt(r*r+R*R)"},
    {QuestionSetId::kWheel, 3, 3, "#wR"},
    {QuestionSetId::kWheel, 3, 4, "2V#<O#="},
    {QuestionSetId::kWheel, 4, 0, "uR sqrt2/(R-r)"},
    {QuestionSetId::kWheel, 4, 1, "u/(R-r)"},
    {QuestionSetId::kWheel, 4, 2, "#w sqrt(R*R+r*r)"},
    {QuestionSetId::kWheel, 4, 3, "V#<A#=/sqrt2"},
    {QuestionSetId::kWheel, 4, 4, "2#wR"},
    {QuestionSetId::kSliderRodA, 0, 0, "u/tg#a"},
    {QuestionSetId::kSliderRodA, 0, 1, "u/(b sin#a)"},
    {QuestionSetId::kSliderRodA, 0, 2, "#w#<AB#=b/2"},
    {QuestionSetId::kSliderRodA, 1, 0, "u cos#b/sin#b"},
    {QuestionSetId::kSliderRodA, 1, 1, "V#<B#=/b/sin#b"},
    {QuestionSetId::kSliderRodA, 1, 2, "0.5b#w#<AB#="},
    {QuestionSetId::kSliderRodB, 0, 0, "V#<B#=/tg#a"},
    {QuestionSetId::kSliderRodB, 0, 1, "u/(b sin#a)"},
    {QuestionSetId::kSliderRodB, 0, 2, "u/(2sin#a)"},
    {QuestionSetId::kSliderRodB, 1, 0, "u/tg#b"},
    {QuestionSetId::kSliderRodB, 1, 1, "u/b/sin#b"},
    {QuestionSetId::kSliderRodB, 1, 2, "#w#<AB#= b/2"},
    {QuestionSetId::kSliderCrank, 0, 0, "u cos#g"},
    {QuestionSetId::kSliderCrank, 0, 1, "u sin#g/b"},
    {QuestionSetId::kSliderCrank, 0, 2, "V#<A#=/a"},
    {QuestionSetId::kSliderCrank, 1, 0, "u tg#g"},
    {QuestionSetId::kSliderCrank, 1, 1, "u/(b cos#g)"},
    {QuestionSetId::kSliderCrank, 1, 2, "V#<A#=/a"},
    {QuestionSetId::kSliderCrank, 2, 0, "V#<B#="},
    {QuestionSetId::kSliderCrank, 2, 1, "0"},
    {QuestionSetId::kSliderCrank, 2, 2, "u/a"},
    {QuestionSetId::kSliderCrank, 2, 3, "#w#<OA#=a"},
    {QuestionSetId::kSliderCrank, 4, 0, "u"},
    {QuestionSetId::kSliderCrank, 4, 1, "0*u"},
    {QuestionSetId::kSliderCrank, 4, 2, "V#<A#=/a"},
    {QuestionSetId::kSliderCrank, 4, 3, "V#<A#=+#w#<AB#=b"},
    {QuestionSetId::kBentRodB, 0, 0, "u/sqrt(a*a+b*b)"},
    {QuestionSetId::kBentRodB, 0, 1, "0"},
    {QuestionSetId::kBentRodB, 0, 2, "#w a"},
    {QuestionSetId::kBentRodB, 3, 0, "V#<B#=/b"},
    {QuestionSetId::kBentRodB, 3, 1, "#w a"},
    {QuestionSetId::kBentRodB, 3, 2, "0"},
    {QuestionSetId::kBentRodB, 4, 0, "u/sqrt(b*b+a*a)"},
    {QuestionSetId::kBentRodB, 4, 1, "0"},
    {QuestionSetId::kBentRodB, 4, 2, "u a/sqrt(a*a+b*b)"},
    {QuestionSetId::kBentRodB, 5, 0, "u/a"},
    {QuestionSetId::kBentRodB, 5, 1, "#w b"},
    {QuestionSetId::kBentRodB, 5, 2, "#w sqrt(a*a+b*b)"},
    {QuestionSetId::kBentRodA, 0, 0, "u/sqrt(a*a+b*b)"},
    {QuestionSetId::kBentRodA, 0, 1, "0"},
    {QuestionSetId::kBentRodA, 0, 2, "#w b"},
    {QuestionSetId::kBentRodA, 1, 0, "V#<A#=/sqrt(a*a+b*b)"},
    {QuestionSetId::kBentRodA, 1, 1, "0"},
    {QuestionSetId::kBentRodA, 1, 2, "#w b"},
    {QuestionSetId::kBentRodA, 2, 0, "u/a"},
    {QuestionSetId::kBentRodA, 2, 1, "#w b"},
    {QuestionSetId::kBentRodA, 2, 2, "0"},
    {QuestionSetId::kBentRodA, 3, 0, "u/(b sin#a - a cos#a)"},
    {QuestionSetId::kBentRodA, 3, 1, "#w(a sin#a + b cos#a)"},
    {QuestionSetId::kBentRodA, 3, 2, "#w sqrt(a*a+b*b) sin#a"},
    {QuestionSetId::kEqualCrank, 0, 0, "u/(2sin#a)"},
    {QuestionSetId::kEqualCrank, 0, 1, "u/(2b sin#a)"},
    {QuestionSetId::kEqualCrank, 0, 2, "#w#<AB#="},
    {QuestionSetId::kEqualCrank, 1, 0, "V#<B#=/2/sin#a"},
    {QuestionSetId::kEqualCrank, 1, 1, "V#<A#=/b"},
    {QuestionSetId::kEqualCrank, 1, 2, "#w#<2#="},
    {QuestionSetId::kEqualCrank, 2, 0, "u/(2sin#a)"},
    {QuestionSetId::kEqualCrank, 2, 1, "u/(2*b*sin(#a))"},
    {QuestionSetId::kEqualCrank, 2, 2, "#w#<AB#="},
    {QuestionSetId::kEqualCrank, 3, 0, "u/(2sin#a)"},
    {QuestionSetId::kEqualCrank, 3, 1, "V#<A#=/b"},
    {QuestionSetId::kEqualCrank, 3, 2, "#w#<2#="},
};

// The formula for a question, or null.
inline const char* RightFormula(QuestionSetId set, int variant, int question) {
  // A linear scan in which the first row matching all three numbers wins, so a second row with the
  // same key would never be used. For kWheel, 4, 3 it returns "V#<A#=/sqrt2".
  for (const Typed& t : kRightFormulas)
    if (t.set == set && t.variant == variant && t.question == question) return t.formula;
  // Reached when no row matches, as for kSliderCrank variant 3.
  return nullptr;
}

}  // namespace talmo
