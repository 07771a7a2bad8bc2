// The training: a configured number of test problems with their figures and
// questions, run before the assignment check and a new student's variant.
// A problem not solved in its time is replaced by another, so the training
// ends only when the configured number has been solved.
#pragma once

#include <array>
#include <cstdint>

namespace talmo {

constexpr int kProblemKinds = 26;

// What the configuration says about the training; start-up hands it over
// when it reads talmo.cfg.
struct TrainingSettings {
  bool answerPause = false;          // the pause before an answer (Ctrl-F7 skips)
  int16_t problemTimeLimit = 0;      // seconds per problem; 0 = no limit
  int16_t trainingProblemCount = 0;  // 0 means one
};
TrainingSettings& trainingSettings();

// The training in hand.
struct TrainingRun {
  int16_t problemsLeft = 0;
  int16_t problemTimingOn = 0;  // the time limit in force for this training
  long problemClockStart = 0;   // time of day in seconds
  bool problemTimedOut = false;
  // The student took the offer of the right answers: the problem is not
  // solved and another one is added, as after a time-out.
  bool problemAnswerShown = false;
  long problemStartedAt = 0;  // time of day in seconds, for the journal
  std::array<uint8_t, kProblemKinds> kindOrder{};
  int16_t kindIndex = 0;
  // Value slots 2 to 9 (the manipulator's quantities), kept while the
  // answers are judged over them.
  std::array<double, 8> savedSlots{};
};
TrainingRun& trainingRun();

// ⌊g × n / 32767⌋ for the generator's next value g: n only when g is 32767.
int RandomIndex(int n);

// Runs a whole training: greeting, problems, farewell.
void RunTraining();

// A random order of the kinds 1 to 26.
void ShuffleKinds();

void StartProblemClock();
// Raises problemTimedOut once the problem's time is up.
void CheckProblemClock();

// The verdict of a problem with its top at `top`; a timed-out problem, and
// one whose answers the student asked to see, adds one more problem to the
// training.
void ShowProblemVerdict(int top);

// The notice that the questions refer to the drawing on the left (or right)
// panel.
void ShowPanelNotice(bool left);

}  // namespace talmo
