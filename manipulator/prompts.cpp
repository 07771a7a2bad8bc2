#include "manipulator/prompts.h"

#include <algorithm>
#include <vector>

#include "formula/line_editor.h"
#include "platform/cp866.h"
#include "platform/display.h"
#include "text/text_engine.h"
#include "tools/consultant.h"
#include "ui/boxes.h"
#include "ui/colour_roles.h"
#include "ui/field.h"
#include "ui/keyboard.h"

namespace talmo {

namespace {

constexpr FrameStyle kInputFrame = FrameStyle::kRoundedButton;

Box TitledBox(const InputBox::Geometry& g, const char* title) {
  return {{g.x1, g.y1, g.x2, g.y2}, g.titleX, g.titleY, title, PanelStyle(kInputFrame)};
}

Rect EditLineOf(const InputBox::Geometry& g) { return {g.ex1, g.ey1, g.ex2, g.ey2}; }

// A name's symbols as the text engine reads them: an escape ("^" or "#" with
// the byte it takes, a gap with all its digits) counts as one.
std::vector<std::string> Symbols(const std::string& name) {
  std::vector<std::string> out;
  const size_t n = name.size();
  size_t i = 0;
  while (i < n) {
    size_t j = i;
    while (j + 1 < n && (name[j] == '^' || name[j] == '#')) ++j;
    if (j > i && name[j - 1] == '^' && name[j] >= '0' && name[j] <= '9')
      while (j + 1 < n && name[j + 1] >= '0' && name[j + 1] <= '9') ++j;
    out.push_back(name.substr(i, j - i + 1));
    i = j + 1;
  }
  return out;
}

std::string Joined(const std::vector<std::string>& symbols, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) out += symbols[i];
  return out;
}

}  // namespace

CentredBox::CentredBox(const char* text, int top)
    : left_(display().centreX - TextWidth(text) / 2 - 20), top_(top) {
  const ColourRoles& roles = colourRoles();
  ShowMessageBox({{left_, top, display().maxX - left_, top + 35}, left_ + 20, top + 8, text,
                  MessageBoxStyle(roles.boxPaperColour)},
                 saved_);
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

// A centred box reaches 20 pixels left of its text; 20 more stay free.
int CentredTextLimit() { return 2 * (display().centreX - 40); }

std::string FitName(const std::string& before, const std::string& name, const std::string& after,
                    int width) {
  const auto fits = [&](const std::string& shown) {
    return TextWidth((before + shown + after).c_str()) <= width;
  };
  if (fits(name)) return before + name + after;
  const std::vector<std::string> symbols = Symbols(name);
  const size_t n = symbols.size();
  const auto shortened = [&](size_t head, size_t tail) {
    return Joined(symbols, 0, head) + "..." + Joined(symbols, tail, n);
  };
  // The last part whole, from its separator on, after as much of the start
  // as fits beside it, if that is a few symbols at least.
  constexpr size_t kFewest = 3;
  size_t lastPart = 0;
  for (size_t i = 0; i < n; ++i)
    if (symbols[i] == "/" || symbols[i] == "\\") lastPart = i;
  if (lastPart > kFewest && fits(shortened(kFewest, lastPart))) {
    size_t head = kFewest;
    while (head + 1 < lastPart && fits(shortened(head + 1, lastPart))) ++head;
    return before + shortened(head, lastPart) + after;
  }
  // Otherwise as much of the start and of the end, symbol by symbol in turn.
  size_t head = 0, tail = n;
  for (bool grew = true; grew;) {
    grew = false;
    if (head < tail && fits(shortened(head + 1, tail))) {
      ++head;
      grew = true;
    }
    if (head < tail && fits(shortened(head, tail - 1))) {
      --tail;
      grew = true;
    }
  }
  return before + shortened(head, tail) + after;
}

InputBox::InputBox(const Geometry& g, const char* title) : g_(g), title_(title) {
  ShowInputBox(TitledBox(g, title), EditLineOf(g), true, saved_);
}

InputBox::~InputBox() {
  RestoreUnder(g_.x1, g_.y1, saved_);
  FreeSaveBuffer(saved_);
}

// As far from the box's right edge as the title starts from its left, and
// inside the frame's text window in any case.
int InputBox::TitleLimit() const {
  return std::min(g_.x2 - (g_.titleX - g_.x1), g_.x2 - FrameOf(kInputFrame).textRight) - g_.titleX;
}

void InputBox::Retitle(const char* title) {
  title_ = title;
  DrawInputPanel(TitledBox(g_, title), EditLineOf(g_), true);
}

std::string InputBox::Edit(const std::string& text, bool* escaped) const {
  std::string line = text;
  for (;;) {
    EditLineResult edited = EditLine(static_cast<int16_t>(g_.ex1), static_cast<int16_t>(g_.ey1),
                                     static_cast<int16_t>(g_.ex2), static_cast<int16_t>(g_.ey2),
                                     line.c_str());
    line = std::move(edited.text);
    if (escaped) *escaped = edited.result == kEditEsc;
    if (edited.result != kEditHelp) return line;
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
