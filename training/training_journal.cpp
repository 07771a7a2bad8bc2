/*
 * Turns the training's events into journal lines built column by column. JournalProblemStart looks
 * up the kind's figure and title and stores the start time in the shared run record;
 * JournalProblemEnd measures the problem's length from it, so a start must come first. Answers are
 * stripped of markup before they are written, while their seconds come from the caller.
 */
#include "training/training_journal.h"

#include "base/journal.h"
#include "platform/machine.h"
#include "text/text_engine.h"
#include "training/figure_framework.h"
#include "training/problem_kinds.h"
#include "training/training.h"

namespace talmo {

namespace {

constexpr long kDaySeconds = 24L * 3600;

struct FigureTitle {
  const char* module;
  const char* shows;
};
// In the order of FigureName.
constexpr FigureTitle kFigureTitles[kFigureCount] = {
    {"SpoolFigureA", "катушка на рельсе"},
    {"BlockFigureA", "ступенчатый блок"},
    {"SliderRodFigureA", "стержень на ползунах"},
    {"SpoolFigureB", "катушка на рельсе"},
    {"BlockFigureB", "ступенчатый блок"},
    {"SliderCrankFigure", "кривошипно-ползунный механизм"},
    {"BentRodFigureB", "прямоугольный стержень на ползунах"},
    {"SpoolFigureC", "катушка на рельсе"},
    {"SpoolFigureD", "катушка на рельсе"},
    {"SliderRodFigureB", "стержень на ползунах"},
    {"BentRodFigureA", "прямоугольный стержень на ползунах"},
    {"EqualCrankFigure", "механизм с равными кривошипом и шатуном"},
};

std::string Trimmed(std::string text) {
  const size_t first = text.find_first_not_of(' ');
  // An input of spaces alone has no first character to cut from and gives an empty string.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Adding a day before the second remainder lifts a negative difference: from 86390 to 5 is -86385,
// which becomes 15 seconds.
long SecondsSince(long start) { return ((host().TimeOfDaySeconds() - start) % kDaySeconds + kDaySeconds) % kDaySeconds; }

void JournalProblemStart(int kind) {
  const ProblemKind& k = ProblemKindOf(kind);
  const FigureTitle& title = kFigureTitles[static_cast<int>(k.figure)];
  std::string figure = title.module;
  // The variant number is added just for figures that have more than one, in brackets after the
  // module's name.
  if (FigureDriverOf(k.figure).variantCount > 1) figure += " (" + std::to_string(k.figureVariant) + ")";
  trainingRun().problemStartedAt = host().TimeOfDaySeconds();
  Journal(JournalLine(journal::kProblemStart)
              .Set(JournalColumn::kKind, kind)
              .Set(JournalColumn::kProblem,
                   std::string(title.shows) + (k.panel == 0 ? ", левая панель" : ", правая панель"))
              .Set(JournalColumn::kFigure, figure));
}

void JournalAnswer(int question, const std::string& text, std::string_view result, const std::string& hint,
                   long seconds) {
  // Questions count from 0 in the code and from 1 in the journal.
  Journal(JournalLine(journal::kAnswer)
              .Set(JournalColumn::kQuestion, question + 1)
              .Set(JournalColumn::kAnswer, Trimmed(PlainText(text.c_str())))
              .Set(JournalColumn::kResult, result)
              .Set(JournalColumn::kHint, hint.empty() ? std::string() : PlainText(hint.c_str()))
              .Set(JournalColumn::kSeconds, seconds));
}

void JournalProblemEnd(std::string_view result) {
  Journal(JournalLine(journal::kProblemEnd)
              .Set(JournalColumn::kResult, result)
              .Set(JournalColumn::kSeconds, SecondsSince(trainingRun().problemStartedAt)));
}

}  // namespace talmo
