// The seven question sets of the training problems as constant data: the
// names the student may write, the questions with the slot of their answer
// and the names they hide, the random draws of a sample in their order, the
// reference answers with their places on the screen. Every set is run by the
// same dialog (questions.h) and judged by the same sampling (judging.h); only
// this data, and each set's rule for its derived quantities, differ.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "formula/variables.h"
#include "platform/cp866.h"

namespace talmo {

enum class QuestionSetId : uint8_t {
  kWheel,
  kSliderRodA,
  kSliderRodB,
  kSliderCrank,
  kBentRodB,
  kEqualCrank,
  kBentRodA,
};
constexpr int kQuestionSets = 7;
constexpr int kMaxQuestions = 5;
constexpr int kSetVariants = 6;  // variant numbers 0 to 5

// The name of a quantity that is computed but cannot be typed: a Cyrillic
// letter is a bad character for the compiler.
inline constexpr const char* kHiddenName = "Ё"_cp866;

// A y on the screen counted from its top, its centre line or its bottom.
struct ScreenY {
  enum Base : uint8_t { kTop, kCentre, kBottom };
  Base base;
  int16_t offset;
  int Resolve() const;
};

// One random quantity of a sample: r / divisor + offset into `slot`, with
// r = ⌊g × 10000 / 32767⌋ for the generator's next value g, drawn in the
// variants whose bits `variants` sets (bit v for variant v).
struct RandomDraw {
  int8_t slot;
  int16_t divisor;
  double offset;
  uint8_t variants = 0x3F;
  constexpr bool DrawnIn(int variant) const { return (variants >> variant & 1) != 0; }
  constexpr double Low() const { return offset; }
  constexpr double Width() const { return 10000.0 / divisor; }
};

// Draws one random quantity as above.
double RandomParameter(int divisor, double offset);

struct SlotList {
  int8_t count = 0;
  std::array<int8_t, 6> slots{};
  constexpr bool Contains(int slot) const {
    for (int i = 0; i < count; ++i)
      if (slots[i] == slot) return true;
    return false;
  }
};

struct Question {
  const char* text;
  int8_t answerSlot;
  SlotList hides;  // the quantity asked and those asked later
};

struct Reference {
  const char* text;
  int16_t x;
};

// What a set does in one of its variants.
struct SetVariant {
  bool used = false;
  int8_t questionCount = 0;
  ScreenY questionY{ScreenY::kCentre, 13};
  ScreenY answersY{ScreenY::kBottom, -35};
  SlotList alwaysHidden;  // hidden in every question of the variant
  std::array<Reference, kMaxQuestions> references{};
};

// Quantities of a sample in value slots. A rule draws nothing: it may be
// applied again to a sample whose given quantities were changed.
using SampleRule = void (*)(ValueTable& values, int variant);

// What a given quantity measures. A problem drawn twice as large has its
// lengths doubled, its angles and angular velocities kept, and therefore its
// velocities doubled.
enum class QuantityKind : uint8_t { kLength, kVelocity, kAngularVelocity, kAngle };

struct GivenQuantity {
  int8_t slot;
  QuantityKind kind;
};

struct QuestionSet {
  std::span<const char* const> names;  // entry k is value slot k
  std::span<const Question> questions;
  std::span<const RandomDraw> draws;
  std::span<const GivenQuantity> givens;  // the kind of every slot a draw fills
  SampleRule adjust;                      // may be null
  int8_t givenSlot;   // the point whose velocity u is
  SampleRule derive;
  ScreenY verdictY;
  bool clearsAnswerStrip;  // fills the strip of the reference answers first
  std::array<SetVariant, kSetVariants> variants;
};

const QuestionSet& QuestionSetOf(QuestionSetId id);

// The slots of the given quantities of every set.
namespace slot {
constexpr int8_t kU = 2, kAlpha = 3, kBeta = 4, kGamma = 5, kA = 8, kB = 9;
}

}  // namespace talmo
