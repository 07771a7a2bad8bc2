#include "training/questions.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "base/journal.h"
#include "base/start_record.h"
#include "formula/formula_dialog.h"
#include "formula/line_editor.h"
#include "formula/variables.h"
#include "platform/cp866.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "text/direct_video.h"
#include "text/draw_state.h"
#include "text/text_engine.h"
#include "training/figure_framework.h"
#include "training/hints.h"
#include "training/training.h"
#include "training/training_journal.h"
#include "ui/boxes.h"
#include "ui/colour_roles.h"
#include "ui/field.h"
#include "ui/keyboard.h"

namespace talmo {

namespace {

// How long a remark or the rebuke for Esc stays on the screen.
constexpr int kRemarkMs = 1200;
// Counts only together with ascii == 0, the mark of a function key.
constexpr uint8_t kScanCtrlF7 = 100;

constexpr const char* kPanelLabels[2] = {"♦ Левая панель ♦"_cp866, "♦ Правая панель ♦"_cp866};
constexpr const char* kFirstPrompt = "Введите выражение^2:"_cp866;
constexpr const char* kRetryPrompt = "Исправьте выражение^2:"_cp866;

// The hint's second line, and the offer that follows every third wrong
// answer to a question.
constexpr const char* kHintKey = "(нажмите клавишу ^nEnter^D)"_cp866;
constexpr const char* kOfferText = "Показать правильный ответ^3?"_cp866;
constexpr int kWrongAnswersBeforeOffer = 3;
// The boxes after a remark stand where it stood.
constexpr int kRemarkTop = 230, kRemarkBottom = 275;
// The statement's lines stand this far apart, as in the opening picture.
constexpr int kStatementLineStep = 13;

constexpr const char* kConfirmations[8] = {
    "Все хорошо^2?"_cp866,    "Все О'кей^2?"_cp866,     "Вы уверены^2?"_cp866,
    "Все в норме^2?"_cp866,   "Именно так^2?"_cp866,    "Все в порядке^2?"_cp866,
    "Все правильно^2?"_cp866, "Вы хорошо подумали^2?"_cp866,
};

// An opening is joined directly to a verdict, so each one ends in a space and every pairing has to
// read as one sentence.
constexpr const char* kOpenings[] = {
    "К сожалению, "_cp866,
    "Любопытно ... но "_cp866,
    "Вынужден Вас огорчить^2: "_cp866,
    "Должен Вас разочаровать^2: "_cp866,
    "Весьма сожалею, но "_cp866,
    "Досадно, конечнo, но "_cp866,
    "Придется Вас расстроить^2: "_cp866,
};
constexpr const char* kVerdicts[] = {
    "Вы ответили неверно."_cp866,
    "Ваш ответ - неправильный."_cp866,
    "это - не то, что нужно."_cp866,
    "это - не то, что требовалось."_cp866,
    "это не так."_cp866,
    "Вы cейчас не правы."_cp866,
    "Вы ошиблись."_cp866,
    "Вы заблуждаетесь."_cp866,
    "Вы заблуждаетесь."_cp866,
    "это никуда не годится."_cp866,
    "это ни в какие ворота не лезет^3!"_cp866,
    "Вы крупно просчитались."_cp866,
};
constexpr const char* kExclamations[] = {
    "Великолепно^3!^11"_cp866,
    "Замечательно^3!^11"_cp866,
    "Чудесно^3!^11"_cp866,
    "Рад за Вас^3!^11"_cp866,
    "Хочу Вас поздравить^3!^11"_cp866,
    "Отлично^3!^11"_cp866,
    "Прекрасно^3!^11"_cp866,
    "Неплохо^3!^11"_cp866,
    "Умница^3!^11"_cp866,
    "Спасибо Вам^3!^11"_cp866,
    "Moлодчина^3!^11"_cp866,
    "Вы - просто прелесть^3!^11"_cp866,
    "Мне нравится ход Ваших мыслей^3!^11"_cp866,
    "Высший класс^3!^11"_cp866,
    "Поздравляю^3!^11"_cp866,
};
constexpr const char* kConfirmationsOfRight[] = {
    "Это то, что нужно."_cp866,
    "Именно то, что нужно."_cp866,
    "Это от Вас и требовалось."_cp866,
    "Все верно."_cp866,
    "Все правильно."_cp866,
    "Именно это и требовалось."_cp866,
    "Ответ верен."_cp866,
    "За этот ответ Вы заслуживаете поощрения."_cp866,
    "В самую точку попали^2..."_cp866,
};

// An entry of an n-entry list for a fresh generator value; the last entry
// only when the generator gives 32767.
template <size_t N>
const char* Pick(const char* const (&list)[N]) {
  constexpr int n = static_cast<int>(N);
  // The min caps the index at n - 1, so a result of n could not read past the list.
  return list[std::min(RandomIndex(n), n - 1)];
}

// With the answer pause on, the empty edit box shows the editor's cursor and
// the first key is looked at before the editor gets it: Ctrl-F7 lets Esc
// skip the questions of this problem.
void PauseBeforeAnswer(int t, int y) {
  FillBoxFast(t, y + 24, display().maxX - t, y + 52, 0);
  {
    ColourGuard white(15);
    WriteModeGuard xorMode(kXorMode);
    DrawHLineFast(t + 8, t + 15, y + 45);
    DrawHLineFast(t + 8, t + 15, y + 46);
  }
  uint8_t ascii, scan;
  ReadKey(ascii, scan, DescribeLineWait(t, y + 24, display().maxX - t, y + 52));
  if (ascii == 0 && scan == kScanCtrlF7) {
    questionFlags().answerSkip = true;
    SetLineWaitKeys({.help = true, .escape = true});
  }
  PushKey(ascii, scan);
}

// A reference answer in its strip. Every reference begins with its own
// colour, so on the colour adapter the current colour does not show; on the
// monochrome adapter colour escapes have no effect and the whole text takes
// the colour it starts in, which must stand out from the strip: black on the
// panel-coloured strip of the sets that fill one, white on the black screen
// of the others.
void WriteReference(const Reference& reference, int y, bool onPanelStrip) {
  if (!display().monoDisplay) {
    DrawTextAt(reference.x, y, reference.text);
    return;
  }
  ColourGuard ink(onPanelStrip ? 0 : 15);
  DrawTextAt(reference.x, y, reference.text);
}

}  // namespace

void InstallQuestionNames(const QuestionSet& set, int variant, int question) {
  InstallVariables(variableTable(), set.names.data(), static_cast<int>(set.names.size()), -1);
  const SlotList lists[2] = {set.variants[variant].alwaysHidden, set.questions[question].hides};
  for (const SlotList& list : lists)
    for (int i = 0; i < list.count; ++i) variableTable().entries[list.slots[i]].name = kHiddenName;
}

namespace {

void DrawPanelLabel(int y, int panel) {
  const char* label = kPanelLabels[panel == 0 ? 0 : 1];
  ColourGuard blue(9);
  DrawTextAt(display().centreX - TextWidth(label) / 2, y + 1, label);
}

}  // namespace

int ShowQuestion(int y, const char* question, int panel, ImageBuffer*& buffer) {
  const DisplayContext& d = display();
  const int w = TextWidth(question);
  const int x1 = d.centreX - w / 2 - 18;
  ShowMessageBox({{x1, y, d.maxX - x1, y + 38}, x1 + 18, y + 12, question, {FrameStyle::kDouble, 0, 10, 0}},
                 buffer);
  DrawPanelLabel(y, panel);
  return x1;
}

std::optional<Answer> AskAnswer(int y, const std::string& kept, const AnswerHooks& hooks) {
  const QuestionFlags& flags = questionFlags();
  const ColourRoles& roles = colourRoles();
  FormulaDialog dialog;
  dialog.margin = flags.wideAnswerBox ? 20 : 110;
  dialog.top = y;
  dialog.panel = {roles.answerInkColour, roles.answerPaperColour, roles.answerInkColour};
  dialog.message = {roles.boxInkColour, 10, roles.boxInkColour};
  dialog.question = {roles.boxInkColour, roles.answerPaperColour, roles.boxInkColour};
  dialog.firstPrompt = kFirstPrompt;
  dialog.correctionPrompt = kRetryPrompt;
  dialog.names = &variableTable();
  dialog.lastVariable = variableTable().lastIndex;
  dialog.firstConstant = variableTable().lastIndex + 1;
  dialog.questionText = [] { return kConfirmations[RandomIndex(7)]; };
  dialog.escapeLeadsBack = flags.answerSkip;
  if (trainingSettings().answerPause)
    dialog.beforeFirstEdit = [t = dialog.margin + 20, y] { PauseBeforeAnswer(t, y); };
  if (!kept.empty()) {
    dialog.text = kept;
    dialog.correcting = true;
  }
  dialog.onCompileError = hooks.onCompileError;
  if (hooks.statement) dialog.lineKey = {key::kF9, hooks.statement};
  FormulaDialogResult answer = RunFormulaDialog(dialog);
  if (answer.end == FormulaDialogEnd::kEscaped) return std::nullopt;
  return Answer{std::move(answer.code), answer.nextSlot, std::move(answer.text)};
}

int ShowRemark(bool wrong) {
  const DisplayContext& d = display();
  const ColourRoles& roles = colourRoles();
  std::string remark = wrong ? Pick(kOpenings) : Pick(kExclamations);
  remark += wrong ? Pick(kVerdicts) : Pick(kConfirmationsOfRight);
  const int w = TextWidth(remark.c_str());
  const int x1 = d.centreX - w / 2 - 20;
  ShowMessageBox({{x1, 230, d.maxX - x1, 275}, d.centreX - w / 2, 242, remark.c_str(),
                  MessageBoxStyle(roles.notePaperColour)},
                 boxSaveBuffer());
  return x1;
}

void ShowHint(const std::string& hint) {
  const DisplayContext& d = display();
  const ColourRoles& roles = colourRoles();
  const int hintWidth = TextWidth(hint.c_str()), keyWidth = TextWidth(kHintKey);
  const int w = std::max(hintWidth, keyWidth);
  // Both lines centred in the box.
  const std::string text = "^" + std::to_string((w - hintWidth) / 2) + hint + "\n^" +
                           std::to_string((w - keyWidth) / 2) + kHintKey;
  const int x1 = d.centreX - w / 2 - 20;
  ShowMessageBox({{x1, kRemarkTop, d.maxX - x1, kRemarkBottom}, d.centreX - w / 2, kRemarkTop + 4, text.c_str(),
                  MessageBoxStyle(roles.boxPaperColour)},
                 boxSaveBuffer());
  WaitKey();
  RestoreUnder(x1, kRemarkTop, boxSaveBuffer());
}

bool OfferRightAnswer() {
  const DisplayContext& d = display();
  const ColourRoles& roles = colourRoles();
  const int w = TextWidth(kOfferText);
  const int x1 = d.centreX - w / 2 - 20;
  ShowMessageBox({{x1, kRemarkTop, d.maxX - x1, kRemarkBottom}, d.centreX - w / 2, kRemarkTop + 12, kOfferText,
                  MessageBoxStyle(roles.answerPaperColour)},
                 boxSaveBuffer());
  bool yes;
  {
    const EscapeMeansNoScope escape(true);
    yes = AskYesNo() == 1;
  }
  RestoreUnder(x1, kRemarkTop, boxSaveBuffer());
  return yes;
}

void ShowStatementAgain(const QuestionPlace& question) {
  const FigureStatement& s = figureState().statement;
  if (!s.lines) return;
  const DisplayContext& d = display();
  // Served from a key read of the answer line, whose text window is its box.
  const TextWindowGuard window(0, 0, d.maxX - 5, d.maxY);
  const ColourGuard colour;
  // A panel of the statement panel's look around the lines as the opening
  // picture wrote them, over the right figure box.
  int widest = 0;
  for (int i = 0; i < s.count; ++i) widest = std::max<int>(widest, TextWidth(s.lines[i]));
  const int x1 = std::max<int>(s.panel.x1 + 2, std::min<int>(s.box.x1, s.start.x - 8));
  const int x2 = std::min<int>(s.panel.x2 - 2, std::max<int>(s.box.x2, s.start.x + widest + 8));
  const int height = s.count * kStatementLineStep + 10;
  // It starts at the figure box's top; where it would cover the question
  // box, it goes below that box (clear of the answer panel) or above it (a
  // little above the figure box at most, under the given data); failing
  // both the question box is drawn again over it.
  const int qx2 = d.maxX - question.x1, qy2 = question.y + 38;
  auto meetsQuestion = [&](int top) {
    return question.x1 <= x2 && qx2 >= x1 && question.y <= top + height && qy2 >= top;
  };
  const int lowest = std::min<int>(s.panel.y2, d.centreY + 56) - 2;
  const int highest = s.box.y1 - 8;
  int top = s.box.y1;
  if (meetsQuestion(top)) {
    if (qy2 + 2 + height <= lowest) {
      top = qy2 + 2;
    } else if (question.y - 2 - height >= highest) {
      top = question.y - 2 - height;
    }
  }
  const FigureRect r{static_cast<int16_t>(x1), static_cast<int16_t>(top), static_cast<int16_t>(x2),
                     static_cast<int16_t>(top + height)};
  ScopedSaveBuffer under;
  SaveUnder(r.x1, r.y1, r.x2, r.y2, under.image);
  DrawStatementPanel(r, {s.start.x, static_cast<int16_t>(top + 4)}, s.lines, s.count);
  if (meetsQuestion(top)) {
    EligiKampon({{question.x1, question.y, qx2, qy2}, question.x1 + 18, question.y + 12, question.text,
                 {FrameStyle::kDouble, 0, 10, 0}});
    DrawPanelLabel(question.y, question.panel);
  }
  WaitKey();
  RestoreUnder(r.x1, r.y1, under.image);
}

namespace {

// How one question ended.
enum class QuestionEnd { kRight, kSkipped, kTimedOut, kAnswerShown };

// One question, its box standing at (x1, questionY), asked until it is
// answered right, left with the skip key, out of time or, with the
// additions, until the student takes the offer of its right answer; every
// answer journalled.
QuestionEnd AskUntilAnswered(QuestionSetId id, int variant, int q, const QuestionPlace& place) {
  const bool additions = !startRecord().classic;
  const TrainingRun& training = trainingRun();
  QuestionFlags& flags = questionFlags();
  const long asked = host().TimeOfDaySeconds();
  AnswerHooks hooks;
  hooks.onCompileError = [q, asked](const std::string& text) {
    JournalAnswer(q, text, journal::kCompileError, {}, SecondsSince(asked));
  };
  if (additions) hooks.statement = [place] { ShowStatementAgain(place); };
  std::string kept;
  for (int wrong = 0;;) {
    const std::optional<Answer> answer = AskAnswer(display().centreY + 56, kept, hooks);
    flags.wideAnswerBox = false;
    if (training.problemTimingOn) {
      CheckProblemClock();
      if (training.problemTimedOut) return QuestionEnd::kTimedOut;
    }
    if (!answer) {
      if (flags.answerSkip) return QuestionEnd::kSkipped;
      const int noEscapeX = ShowNoEscape();
      host().Delay(kRemarkMs);
      RestoreUnder(noEscapeX, kRemarkTop, boxSaveBuffer());
      continue;
    }
    // The hint comes from the judging's own samples, before anything else
    // touches the value table that holds the answer's constants.
    JudgedSamples samples;
    const bool right = JudgeAnswer(id, variant, q, *answer, &samples);
    const Hint hint = right || !additions ? Hint{} : WorkOutHint(id, variant, q, *answer, samples);
    JournalAnswer(q, answer->text, right ? journal::kRight : journal::kWrong, hint.text, SecondsSince(asked));
    const int remarkX = ShowRemark(!right);
    host().Delay(kRemarkMs);
    RestoreUnder(remarkX, kRemarkTop, boxSaveBuffer());
    if (right) return QuestionEnd::kRight;
    if (!additions) continue;
    kept = answer->text;
    if (!hint.text.empty()) ShowHint(hint.text);
    if (++wrong % kWrongAnswersBeforeOffer == 0 && OfferRightAnswer()) return QuestionEnd::kAnswerShown;
  }
}

}  // namespace

void AskQuestionSet(QuestionSetId id, int panel, int variant) {
  const QuestionSet& set = QuestionSetOf(id);
  const SetVariant& v = set.variants[variant];
  const DisplayContext& d = display();
  TrainingRun& training = trainingRun();
  training.problemAnswerShown = false;
  if (training.problemTimingOn) StartProblemClock();
  if (set.clearsAnswerStrip) FillBoxFast(10, d.maxY - 50, d.maxX - 11, d.maxY - 11, colourRoles().panelColour);

  const int questionY = v.questionY.Resolve();
  const int answersY = v.answersY.Resolve();
  ScopedSaveBuffer questionBox;
  std::string_view result = journal::kSolved;
  for (int q = 0; q < v.questionCount; ++q) {
    const char* question = set.questions[q].text;
    const int x1 = ShowQuestion(questionY, question, panel, questionBox.image);
    InstallQuestionNames(set, variant, q);
    // Only the first answer panel of the second question is wide.
    if (q == 1) questionFlags().wideAnswerBox = true;
    const QuestionEnd end = AskUntilAnswered(id, variant, q, {x1, questionY, question, panel});
    RestoreUnder(x1, questionY, questionBox.image);
    if (end == QuestionEnd::kTimedOut) {
      result = journal::kTimedOut;
      break;
    }
    if (end == QuestionEnd::kSkipped) result = journal::kSkipped;
    WriteReference(v.references[q], answersY, set.clearsAnswerStrip);
    if (end == QuestionEnd::kAnswerShown) {
      // The right answers of the questions not yet asked follow it.
      for (int rest = q + 1; rest < v.questionCount; ++rest)
        WriteReference(v.references[rest], answersY, set.clearsAnswerStrip);
      training.problemAnswerShown = true;
      result = journal::kAnswerShown;
      break;
    }
  }
  JournalProblemEnd(result);
  ShowProblemVerdict(set.verdictY.Resolve());
}

}  // namespace talmo
