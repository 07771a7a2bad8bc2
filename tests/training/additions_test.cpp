// The training's additions on the headless host: the hint after a wrong
// answer and the answer kept for correction, the offer of the right answers
// after every third wrong answer, and the statement shown again with F9;
// under the start record's classic none of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/random.h"
#include "tests/training/student_formulas.h"
#include "tests/training/training_fixture.h"
#include "text/direct_video.h"
#include "training/problem_kinds.h"
#include "training/questions.h"

namespace talmo {
namespace {

constexpr uint8_t kEnter = 13, kEsc = 27, kF9 = 67;

class AdditionsTest : public TrainingTest {
 protected:
  AdditionsTest() { classic_ = false; }

  // The lines drawn but the editor's echo of the line (y 257), in order,
  // from the first that begins with `from`.
  std::vector<std::string> ShownFrom(const std::string& from) const {
    std::vector<std::string> shown;
    for (const std::string& l : TextLines()) {
      if (l.find(" 257: ") != std::string::npos) continue;
      if (shown.empty() && l.find(from) == std::string::npos) continue;
      shown.push_back(l);
    }
    return shown;
  }
  std::vector<std::string> Echoes() const {
    std::vector<std::string> echoes;
    for (const std::string& l : TextLines())
      if (l.find(" 257: ") != std::string::npos) echoes.push_back(l.substr(l.find(": ") + 2));
    return echoes;
  }
};

// "u" for V_A = u / tg α: the rebuke, then the hint where it stood until a
// key, then the line kept under the correction prompt. The generator gives
// what it gives without the hint (the same confirmations and remarks as
// the described training with the seed 2024).
TEST_F(AdditionsTest, AWrongAnswerGetsItsHintAndStaysInTheBoxForCorrection) {
  int hintFill = -1, panelArea = -1;
  std::vector<std::function<void()>> probes(4);
  // Read 3 is the hint's key: the answer panel is gone, the hint stands.
  probes[3] = [&] {
    hintFill = Count(210, 236, 430, 270, 10);
    panelArea = Count(115, 280, 525, 296, 6);
  };
  StartTraining(Reply("u") + Press(kEnter) + TypeLine("/tg#a") + Press(kEnter) + Press('y') +
                    Reply("u/(b sin#a)") + Reply("#w#<AB#=b/2") + Press(kEnter),
                std::move(probes));
  FillBoxFast(0, 0, display().maxX, display().maxY, 6);
  SeedRandom(2024);
  trainingRun().problemsLeft = 1;
  AskQuestionSet(QuestionSetId::kSliderRodA, 0, 0);
  const std::vector<std::string> expected = {
      "text 130 234: Введите выражение:",
      "text 274 58: Все хорошо?",
      "text 153 242: Должен Вас разочаровать: Вы заблуждаетесь.",
      "text 215 234: Ответ должен зависеть от α",
      "text 215 247: (нажмите клавишу Enter)",
      "text 130 234: Исправьте выражение:",
      "text 270 58: Все в норме?",
      "text 201 242: Чудесно! Именно то, что нужно.",
      "text 142 314: VA = u / tg α,",
  };
  const std::vector<std::string> shown = ShownFrom("Введите выражение:");
  ASSERT_GE(shown.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + expected.size()), expected);
  EXPECT_GT(hintFill, 221 * 35 / 2);
  EXPECT_EQ(panelArea, 411 * 17);
  // The kept line is shown again before the first key of the correction.
  const std::vector<std::string> echoes = Echoes();
  ASSERT_GE(echoes.size(), 2u);
  EXPECT_EQ(echoes[0], "u");
  EXPECT_EQ(echoes[1], "u");
  EXPECT_EQ(echoes[2], "u/");
  EXPECT_EQ(headless().stepsLeft(), 0u);
}

// Answers that call for no hint, and lines that do not compile, get none;
// the wrong answer is still kept.
TEST_F(AdditionsTest, NoHintWithoutAReasonNorAfterACompileError) {
  StartTraining(TypeLine("u+") + Press(kEnter) + Press(8) + TypeLine("/sin#a") + Press(kEnter) + Press('y') +
                Press(8) + Press(8) + Press(8) + Press(8) + TypeLine("tg#a") + Press(kEnter) +
                Press('y') + Reply("u/(b sin#a)") + Reply("#w#<AB#=b/2") + Press(kEnter));
  SeedRandom(2024);
  trainingRun().problemsLeft = 1;
  AskQuestionSet(QuestionSetId::kSliderRodA, 0, 0);
  EXPECT_FALSE(DrewText("(нажмите клавишу Enter)"));
  EXPECT_TRUE(DrewText("Синтаксическая ошибка в выражении"));
  const std::vector<std::string> echoes = Echoes();
  // The confirmed wrong line, the same line in the new panel, its first
  // correction.
  const std::vector<std::string> kept = {"u/sinα", "u/sinα", "u/sin"};
  EXPECT_NE(std::search(echoes.begin(), echoes.end(), kept.begin(), kept.end()), echoes.end());
  EXPECT_EQ(CountText("text 130 234: Исправьте выражение:"), 2);
  EXPECT_EQ(headless().stepsLeft(), 0u);
}

// The offer comes after the third and the sixth wrong answer to a question
// (Esc and "n" decline it); yes writes the references of this question and
// of those not yet asked, and the verdict says the problem was not solved
// and gives another.
TEST_F(AdditionsTest, TheOfferAfterEveryThirdWrongAnswerShowsTheRightAnswers) {
  const Steps again = Press(kEnter) + Press('y');
  StartTraining(Reply("u") + Press(kEnter) + TypeLine("/tg#a") + Press(kEnter) + Press('y') +  // Q1 right
                Reply("u/(b cos#a)") + again + again + Press(kEsc) +                           // Q2: no
                again + again + again + Press('n') + again + again + again + Press('y') + Press(kEnter));
  SeedRandom(2024);
  trainingRun().problemsLeft = 1;
  AskQuestionSet(QuestionSetId::kSliderRodA, 0, 0);
  EXPECT_EQ(CountText("text 214 242: Показать правильный ответ?"), 3);
  const std::vector<std::string> expected = {
      "text 214 242: Показать правильный ответ?",
      "text 252 314: ωAB = u / (b sin α),",
      "text 402 314: VC = ωAB b / 2.",
      "text 121 253: Эту задачу Вы не решили: верные ответы перед Вами.",
      "text 121 266: Даю Вам другую... (нажмите клавишу Enter)",
  };
  const std::vector<std::string> shown = ShownFrom("Показать правильный ответ?");
  ASSERT_GE(shown.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(shown.end() - expected.size(), shown.end()), expected);
  EXPECT_TRUE(trainingRun().problemAnswerShown);
  EXPECT_EQ(trainingRun().problemsLeft, 2);
  EXPECT_EQ(headless().stepsLeft(), 0u);
}

class StatementTest : public AdditionsTest {
 protected:
  static constexpr const char* kLines[2] = {"Стержень AB"_cp866, "скорость ползуна B"_cp866};
  void SetStatement(int count) {
    static const char* const lines[12] = {kLines[0], kLines[1], kLines[0], kLines[1], kLines[0], kLines[1],
                                          kLines[0], kLines[1], kLines[0], kLines[1], kLines[0], kLines[1]};
    figureState().statement = {{320, 30, 638, 230}, {338, 65, 600, 210}, {344, 52}, lines, count};
  }
};

// Over the right figure box from its top, or below or above the question
// box where it would meet it; the question box drawn again over it only
// where neither has room; the screen as it was after the key.
TEST_F(StatementTest, TheStatementStandsOverTheRightFigureClearOfTheQuestion) {
  const struct {
    int questionY, count;
    const char* firstLine;
    int questionsDrawn;
  } cases[] = {
      {187, 2, "text 344 69: Стержень AB", 0},
      {37, 2, "text 344 81: Стержень AB", 0},      // below the box at 37 … 75
      {160, 7, "text 344 61: Стержень AB", 0},     // above the box at 160
      {37, 12, "text 344 69: Стержень AB", 1},     // no room below nor above
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstLine);
    int panelInk = -1;
    StartTraining(Press(kEnter), {[&] { panelInk = Count(340, 60, 600, 220, 6); }});
    FillBoxFast(0, 0, display().maxX, display().maxY, 3);
    const char* question = "Запишите выражение для скорости в точке^10A"_cp866;
    ImageBuffer* box = nullptr;
    const int x1 = ShowQuestion(c.questionY, question, 1, box);
    const int before = Count(0, 0, display().maxX, display().maxY, 3);
    SetStatement(c.count);
    const size_t drawn = TextLines().size();
    ShowStatementAgain({x1, c.questionY, question, 1});
    const std::vector<std::string> lines = TextLines();
    ASSERT_GT(lines.size(), drawn);
    EXPECT_EQ(lines[drawn], c.firstLine);
    int questions = 0;
    for (size_t i = drawn; i < lines.size(); ++i) questions += lines[i].find("Запишите") != std::string::npos;
    EXPECT_EQ(questions, c.questionsDrawn);
    EXPECT_GT(panelInk, 0);
    EXPECT_EQ(Count(0, 0, display().maxX, display().maxY, 3), before);
    FreeSaveBuffer(box);
    TearDown();
  }
}

// F9 in the answer line shows it; under classic F9 is a key the line
// ignores.
TEST_F(StatementTest, F9InTheAnswerLineOnlyWithTheAdditions) {
  for (const bool classic : {false, true}) {
    SCOPED_TRACE(classic);
    classic_ = classic;
    StartTraining(PressExt(kF9) + Press(kEnter) + Reply("u/tg#a") + Reply("u/(b sin#a)") + Reply("#w#<AB#=b/2") +
                  Press(kEnter));
    SetStatement(2);
    SeedRandom(2024);
    trainingRun().problemsLeft = 1;
    AskQuestionSet(QuestionSetId::kSliderRodA, 0, 0);
    EXPECT_EQ(DrewText("скорость ползуна B"), !classic);
    TearDown();
  }
}

}  // namespace
}  // namespace talmo
