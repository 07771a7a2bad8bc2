// The question dialog on the headless host: a whole set with the generator
// consumed in its order (confirmations, samples, remarks), the answer panel
// with its messages and confirmation, Esc and the skip key, the clock, the
// verdict and the panel notice.
#include "training/questions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/random.h"
#include "tests/training/training_fixture.h"
#include "text/direct_video.h"
#include "text/draw_state.h"

namespace talmo {
namespace {

constexpr uint8_t kEnter = 13, kEsc = 27, kBackspace = 8, kF1 = 59, kCtrlF7 = 100;

int helpOpened = 0;
void CountHelp() { ++helpOpened; }

class QuestionsTest : public TrainingTest {
 protected:
  // The lines drawn, without the editor's echo of the typed line (y 257)
  // and with "*" where a test leaves the x open.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (const std::string& l : TextLines())
      if (l.find(" 257: ") == std::string::npos) shown.push_back(l);
    return shown;
  }
  // Whether `expected` occur in this order among the lines shown; an
  // expected line "text * Y: T" matches any x and any line that begins
  // with T.
  ::testing::AssertionResult ShownInOrder(const std::vector<std::string>& expected) const {
    const std::vector<std::string> shown = Shown();
    size_t i = 0;
    for (const std::string& line : shown) {
      if (i == expected.size()) break;
      const std::string& e = expected[i];
      const bool anyX = e.rfind("text * ", 0) == 0;
      const bool match =
          anyX ? line.rfind("text ", 0) == 0 && line.substr(line.find(' ', 5)).rfind(e.substr(6), 0) == 0
               : line == e;
      if (match) ++i;
    }
    if (i == expected.size()) return ::testing::AssertionSuccess();
    std::string all;
    for (const std::string& l : shown) all += "\n  " + l;
    return ::testing::AssertionFailure() << "missing \"" << expected[i] << "\" in order; shown:" << all;
  }
};

TEST_F(QuestionsTest, ASetAsksRebukesAndPraisesWithTheGeneratorInItsOrderAndWritesTheReferences) {
  // Q1 wrong ("u"), then right; Q2 and Q3 right; a key for the verdict.
  StartTraining(Reply("u") + Reply("u/tg#a") + Reply("u/(b sin#a)") + Reply("#w#<AB#=b/2") +
                Press(kEnter));
  SeedRandom(2024);
  trainingRun().problemsLeft = 1;
  AskQuestionSet(QuestionSetId::kSliderRodA, 0, 0);
  // From seed 2024: a confirmation, one sample of four draws that "u" fails,
  // the two parts of the rebuke; then per right answer a confirmation, ten
  // samples and the two parts of the praise.
  EXPECT_TRUE(ShownInOrder({
      "text * 199: Запишите выражение для скорости в точке A",
      "text 255 188: ♦ Левая панель ♦",
      "text 130 234: Введите выражение:",
      "text 274 58: Все хорошо?",
      "text 153 242: Должен Вас разочаровать: Вы заблуждаетесь.",
      "text 130 234: Введите выражение:",
      "text 270 58: Все в норме?",
      "text 201 242: Чудесно! Именно то, что нужно.",
      "text 142 314: VA = u / tg α,",
      "text * 199: Запишите значение угловой скорости стержня",
      "text 255 188: ♦ Левая панель ♦",
      "text 40 234: Введите выражение:",  // the wide panel of the second question
      "text 262 58: Все правильно?",
      "text 35 242: Мне нравится ход Ваших мыслей! За этот ответ Вы заслуживаете поощрения.",
      "text 252 314: ωAB = u / (b sin α),",
      "text * 199: Чему равна скорость VC?",
      "text 130 234: Введите выражение:",
      "text 262 58: Все в порядке?",
      "text 215 242: Поздравляю! Все правильно.",
      "text 402 314: VC = ωAB b / 2.",
      "text 141 253: Вы успешно прошли это испытание. Поздравляю!",
      "text 141 266: Желаю дальнейших успехов!",
  }));
  EXPECT_EQ(CountText("text 40 234: Введите выражение:"), 1);
  EXPECT_EQ(log().linesOf("delay 1200").size(), 4u);  // each remark stays 1.2 s
  EXPECT_EQ(headless().stepsLeft(), 0u);
}

TEST_F(QuestionsTest, EveryBoxIsTakenAwayAndOnlyTheReferencesAndTheClearedVerdictRemain) {
  StartTraining(Reply("u") + Reply("u/tg#a") + Reply("u/(b sin#a)") + Reply("#w#<AB#=b/2") +
                Press(kEnter));
  const DisplayContext& d = display();
  FillBoxFast(0, 0, d.maxX, d.maxY, 6);
  SeedRandom(2024);
  trainingRun().problemsLeft = 1;
  AskQuestionSet(QuestionSetId::kSliderRodA, 0, 0);
  // The question box, answer panel, confirmation and remark areas are the
  // panel colour again; the verdict's rectangle is black.
  EXPECT_EQ(Count(0, 40, d.maxX, 248, 6), (d.maxX + 1) * 209);
  EXPECT_EQ(Count(0, 249, 114, 296, 6), 115 * 48);
  EXPECT_EQ(Count(115, 249, 523, 294, 0), 409 * 46);
  // The references stand in their strip.
  EXPECT_GT(Count(142, 314, 250, 335, 4) + Count(142, 314, 250, 335, 1), 0);
}

// Colour escapes do nothing on the monochrome adapter: the references must
// start in an ink that shows on their strip, whatever colour was current.
TEST_F(QuestionsTest, OnTheMonochromeAdapterTheReferencesStandOutFromTheirStrip) {
  struct Case {
    QuestionSetId set;
    int strip;  // 0 black, 1 white (the panel colour)
  };
  for (const int current : {0, 15}) {
    for (const Case c : {Case{QuestionSetId::kSliderRodA, 0}, Case{QuestionSetId::kBentRodA, 1}}) {
      SCOPED_TRACE(testing::Message() << "set " << static_cast<int>(c.set) << ", colour " << current);
      // Ctrl-F7 at the pause, Esc for every question, a key for the verdict.
      StartTraining(PressExt(kCtrlF7) + Press(kEsc) + Press(kEsc) + Press(kEsc) + Press(kEnter), {},
                    Adapter::Hercules);
      trainingSettings().answerPause = true;
      trainingRun().problemsLeft = 1;
      SetColour(current);
      AskQuestionSet(c.set, 0, 0);
      // The three references at y maxY - 35 = 312, in the strip 297 to 336.
      EXPECT_GT(Count(40, 312, 600, 326, 1 - c.strip), 100);
      TearDown();
    }
  }
}

TEST_F(QuestionsTest, ACompileErrorIsShownAboveThePanelWhileTheStudentCorrectsTheLine) {
  bool messageShown = false;
  std::vector<std::function<void()>> probes(6);
  // Read 3 is the first key of the corrected line.
  probes[3] = [&] {
    messageShown = DrewText("Синтаксическая ошибка в выражении") &&
                   Count(25, 55, 614, 80, 10) > 0 && Count(25, 55, 614, 80, 1) > 0;
  };
  StartTraining(TypeLine("u+") + Press(kEnter) + Press(kBackspace) + Press(kEnter) + Press('y'),
                std::move(probes));
  InstallQuestionNames(QuestionSetOf(QuestionSetId::kSliderRodA), 0, 0);
  FillBoxFast(0, 0, display().maxX, display().maxY, 6);
  const int before = Count(0, 0, display().maxX, display().maxY, 6);
  const std::optional<Answer> answer = AskAnswer(display().centreY + 56);
  EXPECT_TRUE(messageShown);
  EXPECT_TRUE(ShownInOrder({"text 40 57: Синтаксическая ошибка в выражении",
                            "text 130 234: Исправьте выражение:"}));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->code, std::vector<int16_t>{2});
  EXPECT_EQ(answer->firstTemp, 16);
  EXPECT_EQ(Count(0, 0, display().maxX, display().maxY, 6), before);
}

TEST_F(QuestionsTest, NoToTheConfirmationKeepsTheLineForCorrection) {
  StartTraining(TypeLine("u") + Press(kEnter) + Press('n') + TypeLine("+1") + Press(kEnter) + Press('y'));
  InstallQuestionNames(QuestionSetOf(QuestionSetId::kWheel), 1, 0);
  const std::optional<Answer> answer = AskAnswer(display().centreY + 56);
  ASSERT_TRUE(answer);
  // u, the constant 1 in the first slot after the 20 names, the sum.
  EXPECT_EQ(answer->code, (std::vector<int16_t>{2, 20, -2}));
  EXPECT_EQ(answer->firstTemp, 21);
  EXPECT_EQ(valueTable()[20], 1.0);
  EXPECT_TRUE(ShownInOrder({"text 130 234: Введите выражение:", "text 130 234: Исправьте выражение:"}));
}

TEST_F(QuestionsTest, TheConfirmationQuestionIsTheGeneratorsSeventhPart) {
  struct Case {
    uint32_t seed;  // the generator's next value g, noted
    const char* shown;
  };
  const Case cases[] = {
      {4235699843u, "Все хорошо?"},          // g 0
      {1256171139u, "Все хорошо?"},          // g 4680
      {910468739u, "Все О'кей?"},            // g 4681
      {2779620995u, "Все правильно?"},       // g 32766
      {2433918595u, "Вы хорошо подумали?"},  // g 32767, the only way to the eighth
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    StartTraining(Reply("u"));
    InstallQuestionNames(QuestionSetOf(QuestionSetId::kWheel), 0, 0);
    SeedRandom(c.seed);
    ASSERT_TRUE(AskAnswer(display().centreY + 56));
    EXPECT_TRUE(ShownInOrder({std::string("text * 58: ") + c.shown}));
    TearDown();
  }
}

// The pause comes before the first attempt only: after the help or a
// compile error, Ctrl-F7 reaches the editor directly and marks nothing.
TEST_F(QuestionsTest, ThePauseShowsTheCursorBeforeTheFirstAttemptOnly) {
  struct Case {
    const char* name;
    Steps steps;
    int helpOpenings;
  };
  const Case cases[] = {
      {"after the help", Press('u') + PressExt(kF1) + PressExt(kCtrlF7) + Press(kEnter) + Press('y'), 1},
      {"after a compile error",
       Press('u') + Press('+') + Press(kEnter) + PressExt(kCtrlF7) + Press(kBackspace) + Press(kEnter) +
           Press('y'),
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int cursor = 0, box = 0;
    // Read 0 is the pause's: the empty edit box (130, 254)-(509, 282) with
    // the editor's cursor at (138, 275).
    StartTraining(c.steps, {[&] {
                    cursor = Count(138, 275, 145, 276, 15);
                    box = Count(130, 254, 509, 282, 0);
                  }});
    trainingSettings().answerPause = true;
    SetHelpSystem(CountHelp);
    helpOpened = 0;
    InstallQuestionNames(QuestionSetOf(QuestionSetId::kWheel), 0, 0);
    const std::optional<Answer> answer = AskAnswer(display().centreY + 56);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->code, std::vector<int16_t>{2});
    EXPECT_EQ(cursor, 16);
    EXPECT_EQ(box, 380 * 29 - 16);
    EXPECT_EQ(helpOpened, c.helpOpenings);
    EXPECT_FALSE(questionFlags().answerSkip);
    TearDown();
  }
}

TEST_F(QuestionsTest, EscIsRefusedWithTheRebukeAndTheQuestionAskedAgain) {
  StartTraining(Press(kEsc) + Reply("u/(2sin#a)") + Reply("V#<A#=/b") + Reply("#w#<AB#=") +
                Press(kEnter));
  SeedRandom(1);
  trainingRun().problemsLeft = 2;
  AskQuestionSet(QuestionSetId::kEqualCrank, 0, 0);
  EXPECT_TRUE(ShownInOrder({"text * 242: От ответа Вам так просто не уйти!",
                            "text 130 234: Введите выражение:", "text * 58: ",
                            "text 77 307: VA = u / ( 2 sin α),", "text 247 307: ωAB = u / ( 2 b sin α),",
                            "text 437 307: ωOA = ωAB.",
                            "text 122 203: С этой задачей Вы успешно справились. Поздравляю!"}));
  EXPECT_EQ(log().linesOf("delay 1200").size(), 4u);
  EXPECT_EQ(headless().stepsLeft(), 0u);
}

TEST_F(QuestionsTest, CtrlF7AtThePauseLetsEscSkipTheQuestionsWithoutRebuke) {
  // The pause reads Ctrl-F7 and hands it on to the editor, which ignores it.
  StartTraining(PressExt(kCtrlF7) + Press(kEsc) + Press(kEsc) + Press(kEsc) + Press(kEnter));
  trainingSettings().answerPause = true;
  trainingRun().problemsLeft = 1;
  AskQuestionSet(QuestionSetId::kBentRodB, 0, 0);
  EXPECT_TRUE(questionFlags().answerSkip);
  EXPECT_FALSE(DrewText("От ответа Вам так просто не уйти!"));
  EXPECT_TRUE(ShownInOrder({"text 135 314: ω = u / √a*a + b*b,", "text 305 314: VA = 0,",
                            "text 395 314: VC = ω a.",
                            "text 141 253: Вы успешно прошли это испытание. Поздравляю!"}));
  EXPECT_TRUE(log().linesOf("delay 1200").empty());
  EXPECT_EQ(headless().stepsLeft(), 0u);
}

TEST_F(QuestionsTest, CtrlF7DoesNothingWithoutThePause) {
  StartTraining(PressExt(kCtrlF7) + Press(kEsc) + Reply("u/sqrt(a*a+b*b)") + Reply("0") + Reply("#w a") +
                Press(kEnter));
  SeedRandom(8);
  trainingRun().problemsLeft = 1;
  AskQuestionSet(QuestionSetId::kBentRodB, 0, 0);
  EXPECT_FALSE(questionFlags().answerSkip);
  EXPECT_TRUE(DrewText("От ответа Вам так просто не уйти!"));
  EXPECT_EQ(headless().stepsLeft(), 0u);
}

TEST_F(QuestionsTest, ATimedOutProblemEndsAtTheNextAnswerWithoutItsReference) {
  // The first answer in time; the student then thinks for 61 s and types a
  // wrong answer, which is not judged.
  StartTraining(Reply("u/sqrt(a*a+b*b)") + Wait(61) + Reply("u") + Press(kEnter));
  trainingSettings().problemTimeLimit = 60;
  trainingRun().problemTimingOn = 60;
  trainingRun().problemsLeft = 2;
  SeedRandom(8);
  AskQuestionSet(QuestionSetId::kBentRodB, 0, 0);
  EXPECT_TRUE(trainingRun().problemTimedOut);
  EXPECT_EQ(trainingRun().problemsLeft, 3);
  EXPECT_TRUE(ShownInOrder({"text 135 314: ω = u / √a*a + b*b,", "text 40 234: Введите выражение:",
                            "text 81 253: Извините, но за отведённое время Вы с задачей не справились.",
                            "text 81 266: Даю Вам другую... (нажмите клавишу Enter)"}));
  EXPECT_FALSE(DrewText("VA = 0,"));
  EXPECT_EQ(log().linesOf("delay 1200").size(), 1u);  // only the praise of the first answer
}

TEST_F(QuestionsTest, TheClockIsTheSignedDifferenceOfTheLow16BitsOfTheTimeOfDay) {
  struct Case {
    long start, waited;
    bool timedOut;
  };
  const Case cases[] = {
      {100, 59, false}, {100, 60, true}, {100, 3600, true},
      // 18:12:16 is 65536 s: the low 16 bits start again from 0.
      {65500, 30, false}, {65530, 70, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " + " << c.waited);
    StartTraining(Wait(c.waited) + Press(kEnter), {}, Adapter::Ega, c.start);
    trainingSettings().problemTimeLimit = 60;
    StartProblemClock();
    EXPECT_FALSE(trainingRun().problemTimedOut);
    WaitKey();
    CheckProblemClock();
    EXPECT_EQ(trainingRun().problemTimedOut, c.timedOut);
    TearDown();
  }
}

TEST_F(QuestionsTest, TheVerdictsTextsAndTheCountOfProblems) {
  struct Case {
    bool timedOut;
    int16_t left, leftAfter;
    const char* first;
  };
  const Case cases[] = {
      {true, 1, 2, "text 81 178: Извините, но за отведённое время Вы с задачей не справились."},
      {false, 2, 2, "text 122 178: С этой задачей Вы успешно справились. Поздравляю!"},
      {false, 1, 1, "text 141 178: Вы успешно прошли это испытание. Поздравляю!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    int yellow = 0;
    StartTraining(Press(kEnter), {[&] { yellow = Count(319, 175, 319, 218, 14); }});
    trainingRun().problemTimedOut = c.timedOut;
    trainingRun().problemsLeft = c.left;
    ShowProblemVerdict(174);
    EXPECT_EQ(trainingRun().problemsLeft, c.leftAfter);
    EXPECT_EQ(TextLines().front(), c.first);
    EXPECT_GT(yellow, 30);
    EXPECT_EQ(Count(0, 174, display().maxX, 219, 0), (display().maxX + 1) * 46);
    TearDown();
  }
}

TEST_F(QuestionsTest, ThePanelNoticeNamesThePanelAndGoesAway) {
  for (const bool left : {true, false}) {
    StartTraining(Press(kEnter));
    FillBoxFast(0, 0, display().maxX, display().maxY, 6);
    ShowPanelNotice(left);
    EXPECT_EQ(TextLines()[0], "text 119 240:     Внимание!");
    EXPECT_EQ(TextLines()[2], left ? "text 119 266:  относящиеся к рисунку на левой панели."
                                   : "text 119 266:  относящиеся к рисунку на правой панели.");
    EXPECT_EQ(Count(0, 0, display().maxX, display().maxY, 6), (display().maxX + 1) * (display().maxY + 1));
    TearDown();
  }
}

TEST_F(QuestionsTest, TheQuestionBoxCarriesThePanelLabelInBlueOverItsTopEdge) {
  for (const int panel : {0, 1}) {
    StartTraining({});
    ImageBuffer* buffer = nullptr;
    const int x1 = ShowQuestion(187, "Запишите значение угловой скорости катушки"_cp866, panel, buffer);
    EXPECT_EQ(Pixel(x1 + 12, 200), 10);  // the box's fill
    EXPECT_GT(Count(250, 188, 390, 201, 9), 40);
    EXPECT_EQ(TextLines().back().substr(0, 14), panel == 0 ? "text 255 188: " : "text 251 188: ");
    FreeSaveBuffer(buffer);
    TearDown();
  }
}

}  // namespace
}  // namespace talmo
