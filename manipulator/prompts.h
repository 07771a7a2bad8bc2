// The small dialogs of the typical calculation: questions and notes in a box
// centred on the screen width, and the input box with its edit line that the
// variant, identity and file dialogs share. Each box puts back the screen it
// covered when it goes.
#pragma once

#include <string>

#include "platform/graphics.h"
#include "ui/menu.h"

namespace talmo {

// A message box 35 pixels high centred on the screen width around `text`
// (from 20 pixels left of the text to the mirrored edge), text 8 pixels
// below the box's top, in the message boxes' colours.
class CentredBox {
 public:
  CentredBox(const char* text, int top);
  ~CentredBox();
  CentredBox(const CentredBox&) = delete;
  CentredBox& operator=(const CentredBox&) = delete;

 private:
  int left_, top_;
  ImageBuffer* saved_ = nullptr;
};

// The question in a centred box; true for yes. `escapeMeansNo`: whether Esc
// answers no.
bool AskInCentredBox(const char* text, int top, bool escapeMeansNo = true);
// The note in a centred box until a key (F1 opens the consultant and the
// note stays).
void ShowCentredNote(const char* text, int top);

// "Вы уверены^3?" in a centred box.
bool Confirmed(int top);

// The widest text a centred box shows whole, with the box inside the screen
// and clear of its edges.
int CentredTextLimit();
// before + name + after, at most `width` pixels wide as one line: a name too
// long for it is shortened in its middle with "...", keeping its start and,
// where room allows it beside a few symbols of the start, its last part
// (from the last "/" or "\" on); else as much of its end as of its start.
// A name's escapes are never split.
std::string FitName(const std::string& before, const std::string& name, const std::string& after,
                    int width);

// An input box in the panels' colours with its black edit line; the title
// can be changed while the box stands.
class InputBox {
 public:
  struct Geometry {
    int x1, y1, x2, y2;      // the box
    int titleX, titleY;
    int ex1, ey1, ex2, ey2;  // the edit line
  };
  InputBox(const Geometry& g, const char* title);
  ~InputBox();
  InputBox(const InputBox&) = delete;
  InputBox& operator=(const InputBox&) = delete;

  void Retitle(const char* title);
  const std::string& title() const { return title_; }
  // The widest first line of a title that the box shows whole.
  int TitleLimit() const;
  // Edits `text` in the edit line until Enter or Esc; F1 opens the
  // consultant and editing goes on with the text kept. `escaped`, when
  // given, tells whether Esc ended it.
  std::string Edit(const std::string& text, bool* escaped = nullptr) const;

 private:
  Geometry g_;
  std::string title_;
  ImageBuffer* saved_ = nullptr;
};

// The highlight of the typical calculation's screens, as the main menus
// have it: black, blue and grey stay, the panel's colour and the accent
// trade places.
void UsePanelColourMap(MenuDescriptor& menu);

// The box of the variant, identity and file dialogs from (40, y0) to
// (maxX − 40, y0 + 80), title at (60, y0 + 8), edit line (60, y0 + 42) to
// (maxX − 60, y0 + 68).
InputBox::Geometry WideInputBox(int y0);

}  // namespace talmo
