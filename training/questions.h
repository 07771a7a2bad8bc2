// The dialog of the training questions: the question box over the problem
// screen, the answer panel in which the student types a formula, the
// confirmation, the remark, and the reference answer written after each
// question. One dialog serves all seven question sets.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/graphics.h"
#include "training/judging.h"
#include "training/question_sets.h"

namespace talmo {

struct QuestionFlags {
  bool wideAnswerBox = false;  // the next answer panel is wide
  bool answerSkip = false;     // Esc in an answer abandons the question (this problem)
};
QuestionFlags& questionFlags();

// Asks the set's questions of the variant about the problem just shown,
// `panel` 0 for the left drawing and 1 for the right one, and ends with the
// problem's verdict.
void AskQuestionSet(QuestionSetId set, int panel, int variant);

// The names of the set in the shared variable table, all with a value, with
// those the question (and the variant) hides made untypable.
void InstallQuestionNames(const QuestionSet& set, int variant, int question);

// The question box with the panel's label over its top edge; the screen
// under it goes into `buffer`. Returns its left edge, where the caller puts
// the screen back.
int ShowQuestion(int y, const char* question, int panel, ImageBuffer*& buffer);

// What the answer dialog hears of besides its answer: each line that does
// not compile (as typed), and F9 in the line, where it shows the statement.
struct AnswerHooks {
  std::function<void(const std::string& text)> onCompileError;
  std::function<void()> statement;
};

// The answer panel at y until an answer is compiled and confirmed; none when
// the student leaves it with Esc. A `kept` line (the last wrong answer)
// stands in the box to be corrected, under the correction prompt.
std::optional<Answer> AskAnswer(int y, const std::string& kept = {}, const AnswerHooks& hooks = {});

// Praise or rebuke, saved in boxSaveBuffer; returns the box's left edge,
// where the caller puts the screen back (at y 230).
int ShowRemark(bool wrong);

// The hint (markup) in a box where the rebuke stood, until a key.
void ShowHint(const std::string& hint);
// "Показать правильный ответ^3?" where the rebuke stood; Esc answers no.
bool OfferRightAnswer();

// Where the question box stands and what it asks, so that it can be drawn
// again over what covers it.
struct QuestionPlace {
  int x1 = 0, y = 0;
  const char* text = "";
  int panel = 0;
};
// The statement of the problem (figureState().statement) in the look of the
// opening picture's statement panel, over the right figure, with the
// question box still on top, until a key; then the screen as it was.
void ShowStatementAgain(const QuestionPlace& question);

}  // namespace talmo
