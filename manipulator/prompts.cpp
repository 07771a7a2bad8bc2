/*
 * Ties each dialog box to a C++ object: the constructor draws it and keeps the pixels underneath,
 * the destructor restores them and frees the buffer. Overlapping boxes must therefore go in the
 * reverse order of their making. Questions and notes hold a box for one call, while an input box
 * stands as long as its owner keeps it.
 */
#include "manipulator/prompts.h"

#include "formula/line_editor.h"
#include "platform/cp866.h"
#include "platform/display.h"
#include "text/text_engine.h"
#include "tools/consultant.h"
#include "ui/boxes.h"
#include "ui/colour_roles.h"
#include "ui/keyboard.h"

namespace talmo {

namespace {

// Puts back the value found on entry rather than false, so a question asked inside another leaves
// the outer setting in force.
class EscapeMeansNoScope {
 public:
  explicit EscapeMeansNoScope(bool on) : saved_(keyboard().escapeMeansNo) { keyboard().escapeMeansNo = on; }
  ~EscapeMeansNoScope() { keyboard().escapeMeansNo = saved_; }
  EscapeMeansNoScope(const EscapeMeansNoScope&) = delete;
  EscapeMeansNoScope& operator=(const EscapeMeansNoScope&) = delete;

 private:
  bool saved_;
};

}  // namespace

// With centreX 320 and a text 200 pixels wide, left_ is 320 − 100 − 20 = 200 and the text starts
// at 220.
CentredBox::CentredBox(const char* text, int top)
    : left_(display().centreX - TextWidth(text) / 2 - 20), top_(top) {
  const ColourRoles& roles = colourRoles();
  ShowMessageBox(left_, top, display().maxX - left_, top + 35, left_ + 20, top + 8, text, 2,
                 roles.boxInkColour, roles.boxPaperColour, roles.boxInkColour, saved_);
}

CentredBox::~CentredBox() {
  RestoreUnder(left_, top_, saved_);
  FreeSaveBuffer(saved_);
}

// The box is built first and so goes last, after the Esc setting is back. An answer other than 1
// counts as no.
bool AskInCentredBox(const char* text, int top, bool escapeMeansNo) {
  CentredBox box(text, top);
  EscapeMeansNoScope esc(escapeMeansNo);
  return AskYesNo() == 1;
}

void ShowCentredNote(const char* text, int top) {
  CentredBox box(text, top);
  uint8_t ascii, scan;
  ReadKeyWithHelp(ascii, scan);
}

bool Confirmed(int top) { return AskInCentredBox("Вы уверены^3?"_cp866, top); }

InputBox::InputBox(const Geometry& g, const char* title) : g_(g), title_(title) {
  ShowInputBox(g.x1, g.y1, g.x2, g.y2, g.titleX, g.titleY, title, 7, 0, colourRoles().panelColour, 0,
               g.ex1, g.ey1, g.ex2, g.ey2, true, saved_);
}

InputBox::~InputBox() {
  RestoreUnder(g_.x1, g_.y1, saved_);
  FreeSaveBuffer(saved_);
}

void InputBox::Retitle(const char* title) {
  title_ = title;
  DrawInputPanel(g_.x1, g_.y1, g_.x2, g_.y2, g_.titleX, g_.titleY, title, 7, 0,
                 colourRoles().panelColour, 0, g_.ex1, g_.ey1, g_.ex2, g_.ey2, true);
}

// Enter and Esc both return the text as it stands, so the caller cannot tell them apart. After F1
// the edited text starts the next round.
std::string InputBox::Edit(const std::string& text) const {
  std::string line = text;
  for (;;) {
    EditLineResult edited = EditLine(static_cast<int16_t>(g_.ex1), static_cast<int16_t>(g_.ey1),
                                     static_cast<int16_t>(g_.ex2), static_cast<int16_t>(g_.ey2),
                                     line.c_str());
    line = std::move(edited.text);
    if (edited.result != kEditHelp) return line;
    LightColourScope light(15);
    OpenConsultant();
  }
}

// The swap is written last, so it wins if either role's colour is 0, 1 or 8.
void UsePanelColourMap(MenuDescriptor& menu) {
  const ColourRoles& roles = colourRoles();
  for (const int c : {0, 1, 8}) menu.colourMap[c] = static_cast<uint8_t>(c);
  menu.colourMap[roles.panelColour] = static_cast<uint8_t>(roles.accentColour);
  menu.colourMap[roles.accentColour] = static_cast<uint8_t>(roles.panelColour);
}

InputBox::Geometry WideInputBox(int y0) {
  const int maxX = display().maxX;
  return {40, y0, maxX - 40, y0 + 80, 60, y0 + 8, 60, y0 + 42, maxX - 60, y0 + 68};
}

}  // namespace talmo
