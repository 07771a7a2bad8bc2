/*
 * Runs the visit to the homework check: the training first, then a loop of entry screen, result
 * panel, journal line, key and closing question. One CheckParameters record passes through each
 * step of the loop, so the journal gets the same data the panel has just shown. The panel is built
 * as a menu that is only drawn and offers nothing to choose; ComputeCheckAnswer then writes the
 * numbers over its boxes. For that drawing the shared colour roles are changed, and lightColour is
 * set to 15 afterwards.
 */
#include "assignment/assignment_check.h"

#include <string>

#include "base/journal.h"

#include "platform/cp866.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "text/draw_state.h"
#include "text/text_engine.h"
#include "training/training.h"
#include "ui/boxes.h"
#include "ui/colour_roles.h"
#include "ui/field.h"
#include "ui/keyboard.h"

namespace talmo {

namespace {

constexpr int kPanelTop = 102, kPanelBottom = 297;

constexpr const char* kGreeting = "\tУважаемый коллега^2!\t\nДавайте сравним результаты^2..."_cp866;
constexpr const char* kDataTitle = "Исходные данные для Вашей задачи^2:"_cp866;
constexpr const char* kAnswerText = "Ответ^2:^42^b#w#<2#= =^120v#<D#= ="_cp866;
constexpr const char* kHeader = "A    B    #a    #b    #w#<1#=\tL#<1#=\tL#<2#=\tR#<1#=\t r#<2#=";
constexpr const char* kQuestion = "Закончили ли Вы работу по проверке задания^2?"_cp866;

enum ResultEntry { kBackground, kGreetingBox, kDataBox, kAnswerBox, kResultEntries };

// The result panel's menu at vertical offset kPanelTop: the greeting and the
// data and answer boxes, each reaching as far right of the screen's centre
// as it starts left of it.
void BuildResultMenu(MenuDescriptor& menu, int x0) {
  const ColourRoles& roles = colourRoles();
  const int maxX = display().maxX, centreX = display().centreX;
  CreateMenu(menu, 0, kResultEntries);
  // The boxes are given in screen coordinates.
  auto set = [&](int index, Box box) {
    // DrawMenu adds kPanelTop again as its vertical offset: the greeting box's top, 123, is stored
    // as 21 and drawn at 102 + 21. Only y needs this, as the horizontal offset is 0.
    box.rect.y1 -= kPanelTop;
    box.rect.y2 -= kPanelTop;
    box.textY -= kPanelTop;
    SetMenuEntry(menu, index, box);
  };
  const FieldStyle panel = PanelStyle();
  const FieldStyle note{FrameStyle::kRoundedButton, 0, roles.notePaperColour, 0};
  set(kBackground, {{0, kPanelTop, maxX, kPanelBottom}, 0, kPanelTop + 14, "", panel});
  const int greetingX = centreX - TextWidth(kGreeting) / 2;
  set(kGreetingBox, {{greetingX - 50, 123, maxX - (greetingX - 50), 161}, greetingX, 125, kGreeting, panel});
  set(kDataBox, {{x0 - 30, 173, maxX - (x0 - 30), 231}, centreX - TextWidth(kDataTitle) / 2, 176, kDataTitle,
                 note});
  set(kAnswerBox, {{x0 - 30, 243, maxX - (x0 - 30), 278}, x0, 247, kAnswerText, note});
}

std::string Trimmed(std::string text) {
  const size_t first = text.find_first_not_of(' ');
  // A text of blanks alone must end here, because substr with npos as its start would throw.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The check as the screens showed it: the nine values of the entry screen
// and ω2 and vD of the result panel.
void JournalCheck(const CheckParameters& parameters) {
  // The names must follow the order of CheckField, in which R1 stands before L2, since the loop
  // picks name and value by the same field number.
  static constexpr const char* kNames[kCheckFields] = {"A", "B", "α", "β", "ω1", "L1", "R1", "L2", "r2"};
  std::string data;
  for (int field = 1; field <= kCheckFields; ++field) {
    if (field > 1) data += ", ";
    // FormatCheckValue puts #_ marks round the number and may leave a blank in front: a 6 for A
    // arrives as " #_6#_" and is to be written as "6".
    data += std::string(kNames[field - 1]) + " = " + Trimmed(PlainText(FormatCheckValue(parameters, field).c_str()));
  }
  const std::string answer = FormatCheckAnswer(SolveCheck(parameters));
  // The first tab ends ω2, and vD starts at the first character after it that is neither tab nor
  // blank. The default data give "   2.700\t\t    0.697\n", so the parts are "   2.700" and
  // "0.697\n"; the line end is cut off below.
  const size_t gap = answer.find('\t');
  const std::string omega2 = answer.substr(0, gap), vD = answer.substr(answer.find_first_not_of("\t ", gap));
  Journal(JournalLine(journal::kAssignment)
              .Set(JournalColumn::kData, data)
              .Set(JournalColumn::kOmega2, Trimmed(PlainText(omega2.c_str())))
              .Set(JournalColumn::kVD, Trimmed(PlainText(vD.substr(0, vD.find('\n')).c_str()))));
}

// Yes when the student says the work is finished.
bool WorkFinished() {
  const DisplayContext& d = display();
  const ColourRoles& roles = colourRoles();
  const int w = TextWidth(kQuestion);
  const int x1 = d.centreX - w / 2 - 20;
  ShowMessageBox(
      {{x1, 40, d.maxX - x1, 75}, d.centreX - w / 2, 48, kQuestion, MessageBoxStyle(roles.boxPaperColour)},
      boxSaveBuffer());
  // The answer is awaited while the box still stands; only then is the picture under it put back,
  // at the box's own top left corner. Any result but 1 counts as no.
  const bool yes = AskYesNo() == 1;
  RestoreUnder(x1, 40, boxSaveBuffer());
  return yes;
}

}  // namespace

int CheckResultLeft() { return display().centreX - TextWidth(kHeader) / 2; }

void ShowCheckResult(const CheckParameters& parameters) {
  const ColourRoles& roles = colourRoles();
  const int x0 = CheckResultLeft();
  gfx().ClearDevice();
  MenuDescriptor menu;
  BuildResultMenu(menu, x0);
  colourRoles().lightColour = roles.accentColour;
  colourRoles().shadowColour = 8;
  DrawPanel({0, kPanelTop, display().maxX, kPanelBottom}, PanelStyle(), 13, 9, PanelScrews());
  {
    MenuDrawingScope drawing;
    DrawMenu(menu, 0, kPanelTop);
  }
  colourRoles().lightColour = 15;
  {
    ColourGuard header(1);
    DrawTextAt(x0, 191, kHeader);
  }
  // Row 247 is also the text row of the answer box, so the values land on the line of their
  // labels. The data line goes 16 rows below the header.
  ComputeCheckAnswer(parameters, x0 - 8, 207, x0 + 130, 247);
}

void CheckVisit() {
  // Declared outside the loop, so that after a no the entry screen opens with the values of the
  // last pass and not with the defaults.
  CheckParameters parameters = DefaultCheckParameters();
  for (;;) {
    EnterCheckParameters(parameters);
    ShowCheckResult(parameters);
    // Written before the key is awaited, so the pass is on record even if the run ends during the
    // wait or the question.
    JournalCheck(parameters);
    WaitKey();
    if (WorkFinished()) return;
  }
}

void AssignmentCheck() {
  gfx().ClearDevice();
  RunTraining();
  CheckVisit();
}

}  // namespace talmo
