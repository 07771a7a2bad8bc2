// The 26 kinds of training problems: which figure shows the mechanism (with
// its variant and last frame), whether a notice names the panel the
// questions refer to, and which question set asks about it.
#pragma once

#include <cstdint>

#include "training/figure_framework.h"
#include "training/question_sets.h"

namespace talmo {

enum class PanelNotice : uint8_t { kNone, kLeft, kRight };

struct ProblemKind {
  FigureName figure;
  int16_t figureVariant;  // 0 for the figures without variants
  int16_t lastFrame;      // N
  PanelNotice notice;
  QuestionSetId set;
  int8_t panel;  // 0: the questions refer to the left drawing, 1: the right one
  int8_t setVariant;
};

// Kind 1 to 26.
const ProblemKind& ProblemKindOf(int kind);

}  // namespace talmo
