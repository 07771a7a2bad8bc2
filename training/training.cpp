/*
 * Takes a student through a counted run of figure problems, between a greeting and a farewell.
 * RunTraining draws up a random order of kinds, then loops: it prepares the figure state, saves
 * eight value slots, lets RunProblem show the figure and put its questions, and puts the slots
 * back. The loop and ShowProblemVerdict meet in problemsLeft: the verdict adds one for an unsolved
 * problem, the loop takes one off after each pass. StartProblemClock must run before
 * CheckProblemClock, which measures from the time it stored.
 */
#include "training/training.h"

#include <cstdint>
#include <string>

#include "formula/variables.h"
#include "platform/cp866.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "platform/random.h"
#include "text/direct_video.h"
#include "text/text_engine.h"
#include "training/figure_framework.h"
#include "training/problem_kinds.h"
#include "training/questions.h"
#include "training/training_journal.h"
#include "ui/boxes.h"
#include "ui/colour_roles.h"
#include "ui/field.h"
#include "ui/keyboard.h"

namespace talmo {

namespace {

constexpr const char* kGreeting =
    "\t\t\t#>Уважаемый коллега^3!#=\n"
    "   Я^10рад^10помочь^10Вам^10выполнить^10это^10задание,\n"
    "однако прежде, пожалуйста, извольте ответить\n"
    "на несколько несложных вопросов.\n"
    "\t\t\t\t^28#<Искренне Ваш^12^BTalmo2^D#=\n\n"
    "#>Нажмите клавишу^12^BEnter#="_cp866;
constexpr const char* kFarewell = "\t\t\t ^RУспехов Вам!^D\n\n\t\t\t\t Нажмите клавишу^12^BEnter"_cp866;

constexpr const char* kTimedOut =
    "Извините, но за отведённое время Вы с задачей не справились.\n"
    "^63Даю Вам другую...^20(нажмите клавишу ^nEnter^D)"_cp866;
constexpr const char* kSolved =
    "С этой задачей Вы успешно справились.^12^RПоздравляю^2!^D\n"
    "^22Переходим к новой...^20(нажмите клавишу ^nEnter^D)"_cp866;
// The verdict on a problem whose right answers the student asked to see;
// its second line is that of a time-out.
constexpr const char* kAnswerShownLine = "Эту задачу Вы не решили^2: верные ответы перед Вами."_cp866;
constexpr const char* kAnotherOne = "Даю Вам другую...^20(нажмите клавишу ^nEnter^D)"_cp866;
constexpr const char* kPassed =
    "Вы успешно прошли это испытание.^12^RПоздравляю^2!^D\n"
    "^69Желаю дальнейших успехов^2!"_cp866;

// The notice before the questions, for the left and the right panel.
constexpr const char* kLeftLines[5] = {
    "\t\t\t\t#>^RВнимание^2!#=^D"_cp866,
    "\t   Cейчас Вам будут предложены вопросы,"_cp866,
    "\tотносящиеся к рисунку на ^Bлевой^D панели."_cp866,
    ""_cp866,
    "\t\t\t\t\t Нажмите клавишу^12^BEnter"_cp866,
};
constexpr const char* kRightLines[5] = {
    kLeftLines[0], kLeftLines[1], "\tотносящиеся к рисунку на ^Bправой^D панели."_cp866,
    kLeftLines[3], kLeftLines[4],
};

// On the monochrome adapter the screen is cleared by filling it with black.
void ClearScreen() {
  const DisplayContext& d = display();
  if (d.monoDisplay) {
    FillBoxFast(0, 0, d.maxX, d.maxY, 0);
  } else {
    gfx().ClearDevice();
  }
}

// The next kind of the order; the order repeats after 26 problems.
int NextKind() {
  TrainingRun& run = trainingRun();
  return run.kindOrder[run.kindIndex++ % kProblemKinds];
}

// The figure's opening picture, a key, the animation, the notice where the
// kind has one, and the questions, which end with the verdict.
void RunProblem(int number) {
  JournalProblemStart(number);
  const ProblemKind& kind = ProblemKindOf(number);
  const FigureDriver& driver = FigureDriverOf(kind.figure);
  DrawOpeningFigure(driver, kind.figureVariant);
  WaitKey();
  AnimateFigure(driver, kind.figureVariant);
  if (kind.notice != PanelNotice::kNone) ShowPanelNotice(kind.notice == PanelNotice::kLeft);
  AskQuestionSet(kind.set, kind.panel, kind.setVariant);
}

}  // namespace

// Multiplying before dividing keeps the fraction: for n = 26 the value 16383 gives 425958 / 32767,
// cut to 12. The top value gives n itself, one past the last index, which the caller must clamp.
int RandomIndex(int n) { return Random() * n / kRandomMax; }

void RunTraining() {
  const DisplayContext& d = display();
  const ColourRoles& roles = colourRoles();
  ShowMessageBox({{d.centreX - 220, 155, d.centreX + 210, 280}, d.centreX - 180, 170, kGreeting,
                  MessageBoxStyle(roles.boxPaperColour)},
                 boxSaveBuffer());
  WaitKey();

  const TrainingSettings& settings = trainingSettings();
  TrainingRun& run = trainingRun();
  // Zero must become one here: the verdict's extra count for a failed problem would otherwise be
  // used up by the loop's decrement, and no replacement would follow.
  run.problemsLeft = settings.trainingProblemCount == 0 ? 1 : settings.trainingProblemCount;
  ShuffleKinds();
  run.problemTimingOn = settings.problemTimeLimit;
  ClearScreen();
  run.kindIndex = 0;
  do {
    StartFigureProblem();
    for (int k = 0; k < 8; ++k) run.savedSlots[k] = valueTable()[2 + k];
    questionFlags().answerSkip = false;
    RunProblem(NextKind());
    ClearScreen();
    FreeFigureTables();
    for (int k = 0; k < 8; ++k) valueTable()[2 + k] = run.savedSlots[k];
  } while (--run.problemsLeft > 0);

  const int x1 = d.centreX - TextWidth(kFarewell) / 2 - 20;
  ShowMessageBox({{x1, 155, d.maxX - x1, 230}, x1 + 20, 170, kFarewell, MessageBoxStyle(roles.boxPaperColour)},
                 boxSaveBuffer());
  WaitKey();
  RestoreUnder(x1, 155, boxSaveBuffer());
}

// Draws without replacement: the last live entry fills the place of the one drawn, and the pool
// shrinks by one. If the first draw is i = 0, kind 1 comes first, pool[0] becomes 26 and n becomes
// 25.
void ShuffleKinds() {
  std::array<uint8_t, kProblemKinds> pool{};
  for (int k = 0; k < kProblemKinds; ++k) pool[k] = static_cast<uint8_t>(k + 1);
  int n = kProblemKinds;
  for (int j = 0; j < kProblemKinds; ++j) {
    int i = RandomIndex(n);
    // RandomIndex can return n; unclamped, the first draw could read past the array and later ones
    // a kind already moved or used.
    if (i > n - 1) i = n - 1;
    trainingRun().kindOrder[j] = pool[i];
    pool[i] = pool[n - 1];
    --n;
  }
}

void StartProblemClock() {
  TrainingRun& run = trainingRun();
  run.problemClockStart = host().TimeOfDaySeconds();
  run.problemTimedOut = false;
}

// The clock is the time of day in whole seconds: the difference of the low
// 16 bits, taken as signed, is the problem's time.
void CheckProblemClock() {
  TrainingRun& run = trainingRun();
  const long now = host().TimeOfDaySeconds();
  // The subtraction holds across a 16-bit boundary: a start of 65530 and a present time of 65540,
  // cut to 4, give -65526, which as a signed 16-bit value is 10.
  const auto elapsed = static_cast<int16_t>(static_cast<uint16_t>(now) -
                                            static_cast<uint16_t>(run.problemClockStart));
  // With a limit of 0 this holds at once, so a caller must check problemTimingOn first.
  if (elapsed >= trainingSettings().problemTimeLimit) run.problemTimedOut = true;
}

void ShowProblemVerdict(int top) {
  TrainingRun& run = trainingRun();
  const char* text;
  int w;
  std::string shown;
  if (run.problemTimedOut) {
    text = kTimedOut;
    w = 264;
    // Cancels the decrement that ends this pass of RunTraining's loop, so the number of problems
    // still to solve stays the same.
    ++run.problemsLeft;
  } else if (run.problemAnswerShown) {
    // The second line is centred under the first: widths of 400 and 300 give a skip of 50. The
    // half-width w is then 226, which leaves 26 pixels on both sides of the first line.
    const int first = TextWidth(kAnswerShownLine);
    shown = std::string(kAnswerShownLine) + "\n^" + std::to_string((first - TextWidth(kAnotherOne)) / 2) +
            kAnotherOne;
    text = shown.c_str();
    w = first / 2 + 26;
    ++run.problemsLeft;
  } else if (run.problemsLeft > 1) {
    // The count still includes the problem just solved, so 1 means it was the last.
    text = kSolved;
    w = 223;
  } else {
    text = kPassed;
    w = 204;
  }
  const int centreX = display().centreX;
  EligiKampon({{centreX - w, top, centreX + w, top + 45}, centreX - w + 26, top + 4, text,
               {FrameStyle::kDouble, colourRoles().boxInkColour, 14, 0}});
  WaitKey();
  // The box is blacked out, not restored, so whatever was drawn under it is lost.
  FillBoxFast(centreX - w, top, centreX + w, top + 45, 0);
}

void ShowPanelNotice(bool left) {
  const DisplayContext& d = display();
  const ColourRoles& roles = colourRoles();
  ShowTextLinesBox({.rect = {d.centreX - 220, 225, d.centreX + 210, 325},
                    .textX = d.centreX - 200,
                    .textY = 240,
                    .style = MessageBoxStyle(roles.boxPaperColour)},
                   left ? kLeftLines : kRightLines, 13, boxSaveBuffer());
  WaitKey();
  RestoreUnder(d.centreX - 220, 225, boxSaveBuffer());
}

}  // namespace talmo
