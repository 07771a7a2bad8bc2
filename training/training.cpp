#include "training/training.h"

#include <cstdint>

#include "platform/cp866.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "platform/random.h"
#include "text/direct_video.h"
#include "training/questions.h"
#include "ui/boxes.h"
#include "ui/colour_roles.h"
#include "ui/field.h"
#include "ui/keyboard.h"

namespace talmo {

namespace {

TrainingSettings settings;
TrainingState state;

constexpr const char* kTimedOut =
    "Извините, но за отведённое время Вы с задачей не справились.\n"
    "^63Даю Вам другую...^20(нажмите клавишу ^nEnter^D)"_cp866;
constexpr const char* kSolved =
    "С этой задачей Вы успешно справились.^12^RПоздравляю^2!^D\n"
    "^22Переходим к новой...^20(нажмите клавишу ^nEnter^D)"_cp866;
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

}  // namespace

TrainingSettings& trainingSettings() { return settings; }
TrainingState& trainingState() { return state; }

void ResetTrainingState() {
  settings = TrainingSettings{};
  state = TrainingState{};
  ResetQuestionFlags();
}

int RandomIndex(int n) { return Random() * n / kRandomMax; }

// The training comes with its problem kinds and figures; until then it
// returns at once.
void RunTraining() {}

void ShuffleKinds() {
  std::array<uint8_t, kProblemKinds> pool{};
  for (int k = 0; k < kProblemKinds; ++k) pool[k] = static_cast<uint8_t>(k + 1);
  int n = kProblemKinds;
  for (int j = 0; j < kProblemKinds; ++j) {
    int i = RandomIndex(n);
    if (i > n - 1) i = n - 1;
    state.kindOrder[j] = pool[i];
    pool[i] = pool[n - 1];
    --n;
  }
}

void StartProblemClock() {
  state.problemClockStart = host().TimeOfDaySeconds();
  state.problemTimedOut = false;
}

// The clock is the time of day in whole seconds: the difference of the low
// 16 bits, taken as signed, is the problem's time.
void CheckProblemClock() {
  const long now = host().TimeOfDaySeconds();
  const auto elapsed = static_cast<int16_t>(static_cast<uint16_t>(now) -
                                            static_cast<uint16_t>(state.problemClockStart));
  if (elapsed >= settings.problemTimeLimit) state.problemTimedOut = true;
}

void ShowProblemVerdict(int top) {
  const char* text;
  int w;
  if (state.problemTimedOut) {
    text = kTimedOut;
    w = 264;
    ++state.problemsLeft;
  } else if (state.problemsLeft > 1) {
    text = kSolved;
    w = 223;
  } else {
    text = kPassed;
    w = 204;
  }
  const int centreX = display().centreX;
  EligiKampon(centreX - w, top, centreX + w, top + 45, centreX - w + 26, top + 4, text, 2,
              colourRoles().boxInkColour, 14, 0);
  WaitKey();
  FillBoxFast(centreX - w, top, centreX + w, top + 45, 0);
}

void ShowPanelNotice(bool left) {
  const DisplayContext& d = display();
  const ColourRoles& roles = colourRoles();
  ShowTextLinesBox(d.centreX - 220, 225, d.centreX + 210, 325, d.centreX - 200, 240, 5,
                   left ? kLeftLines : kRightLines, 13, 2, roles.boxInkColour, roles.boxPaperColour,
                   roles.boxInkColour, boxSaveBuffer);
  WaitKey();
  RestoreUnder(d.centreX - 220, 225, boxSaveBuffer);
}

}  // namespace talmo
