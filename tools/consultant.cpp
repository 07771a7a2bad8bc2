#include "tools/consultant.h"

#include "platform/cp866.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "text/direct_video.h"
#include "text/draw_state.h"
#include "text/text_engine.h"
#include "tools/help_pages.h"
#include "ui/boxes.h"
#include "ui/colour_roles.h"
#include "ui/drawing.h"
#include "ui/field.h"
#include "ui/help_entry.h"
#include "ui/keyboard.h"

namespace talmo {

namespace {

// One background, ten buttons and ten shades: 1 + 10 + 10 = 21 entries.
constexpr int kItems = 10, kEntries = 21;

// The shade behind each button: black with a light-grey checkerboard. On
// the monochrome adapter a checkerboard fill comes out solid, the light grey
// white, and the shade would vanish in the white background: there the
// shades are filled black and get their white checkerboard afterwards
// (DrawMonochromeShades).
constexpr int kShade = 0x70;
constexpr int kMonochromeShade = 0x00;

// Text i belongs to menu item i + 1, so the order must match the numbers HelpPageOf takes, with
// the way out last.
constexpr const char* kItemTexts[kItems] = {
    "^BО^Dтветы на вопросы системы"_cp866,  "^BН^Dабор выражения, формулы"_cp866,
    "^BН^Dабор греческих букв"_cp866,       "^BН^Dабор индексных переменных"_cp866,
    "^BЗ^Dнаки операций и скобки"_cp866,    "^BИ^Dспользование функций"_cp866,
    "^BГ^Dрадусное измерение угла"_cp866,   "^BР^Dадианное измерение угла"_cp866,
    "^BО^Dб ошибках при наборе"_cp866,      "^BВ^Dыход из подсистемы"_cp866,
};

// The Latin "e" in "выбeрите" is the system's own.
constexpr const char* kGreeting =
    "#>^rДоброго Вам здоровья, уважаемый коллега!^D#=\n"
    "#<Пожалуйста, при помощи клавиш управления#=\n"
    "#<курсором выб\x65рите то, что Вас интересует.#="_cp866;

constexpr const char* kClosingText =
    "\t\t\t ^RУспехов Вам!^D\n\n\t\t\t\t Нажмите клавишу^12^BEnter"_cp866;

// The consultant's page is cleared whole; the monochrome adapter's page is
// cleared with the fast primitives, which know the active page.
void ClearConsultantPage() {
  const DisplayContext& d = display();
  if (d.monoDisplay)
    FillBoxFast(0, 0, d.maxX, d.maxY, 0);
  else
    gfx().ClearDevice();
}

void DrawHelpPage(int item) {
  const HelpPage& page = HelpPageOf(item);
  const ColourRoles& roles = colourRoles();
  DrawTextLinesPanel({.rect = {45, 0, 594, page.bottom},
                      .textX = page.textX,
                      .textY = page.textY,
                      .style = {FrameStyle::kDouble, roles.boxInkColour, 11, roles.boxInkColour}},
                     {page.lines, static_cast<size_t>(page.lineCount)}, 13);
}

void DrawClosingText() {
  const DisplayContext& d = display();
  const ColourRoles& roles = colourRoles();
  const int w = TextWidth(kClosingText);
  const int x1 = d.centreX - w / 2 - 20;
  EligiKampon({{x1, 155, d.maxX - x1, 230}, x1 + 20, 170, kClosingText,
               {FrameStyle::kDouble, roles.boxInkColour, 10, roles.boxInkColour}});
}

// The white pixels of the shades' checkerboard, where the EGA's would stand
// ((x + y) odd), on what the buttons leave of each shade.
void DrawMonochromeShades(const MenuDescriptor& menu) {
  ColourGuard keep(15);
  auto underButton = [&](int x, int y) {
    for (int item = 1; item <= kItems; ++item) {
      const MenuEntry& b = menu.entries[item];
      if (x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2) return true;
    }
    return false;
  };
  for (int shade = kItems + 1; shade <= 2 * kItems; ++shade) {
    const MenuEntry& s = menu.entries[shade];
    for (int y = s.y1; y <= s.y2; ++y)
      for (int x = s.x1; x <= s.x2; ++x)
        if ((x + y) % 2 == 1 && !underButton(x, y)) PutPixelFast(x, y);
  }
}

// The first positive result; Esc brings the highlight back, the function
// keys do nothing here.
int ChooseItem(MenuDescriptor& menu) {
  int result;
  for (;;) {
    RunMenu(menu, result);
    if (result > 0) return result;
    // Function keys give negative results and simply run the menu again, so F1 cannot open a
    // second consultant from here.
    if (result == 0) RestoreMenuSelection(menu);
  }
}

}  // namespace

void BuildConsultantMenu(MenuDescriptor& menu) {
  const DisplayContext& d = display();
  CreateMenu(menu, kItems, kEntries);
  const int buttonFill = d.monoDisplay ? 11 : 3;
  menu.colourMap[buttonFill] = 10;
  menu.colourMap[10] = static_cast<uint8_t>(buttonFill);
  menu.colourMap[0] = 4;
  menu.colourMap[4] = 0;
  menu.colourMap[9] = 9;

  SetMenuEntry(menu, 0, {{0, 0, d.maxX, d.maxY}, 31, 12, kGreeting, {FrameStyle::kDouble, 0, 15, 0}});

  for (int item = 1; item <= kItems; ++item) {
    const int x = d.maxX - 24 * item, y = 74 + 26 * (item - 1);
    SetMenuEntry(menu, item, {{x - 369, y, x - 10, y + 16}, x - 355, y - 3, kItemTexts[item - 1],
                              {FrameStyle::kOutline, 0, buttonFill, 0}});

    const int shade = kItems + item;
    const int shadeFill = d.monoDisplay ? kMonochromeShade : kShade;
    SetMenuEntry(menu, shade, {{x - 363, y - 4, x - 4, y + 12}, x - 343, y - 6, "",
                               {FrameStyle::kNone, kShade, shadeFill, kShade}});

    const auto self = static_cast<int8_t>(item);
    menu.links[item - 1] = {.left = self,
                            .up = static_cast<int8_t>(item == 1 ? kItems : item - 1),
                            .right = self,
                            .down = static_cast<int8_t>(item == kItems ? 1 : item + 1)};
  }
}

void OpenConsultant() {
  const LightColourScope white(kHelpLightColour);
  const ExtraWaitKeysScope ownKeysOnly({});
  const ServedKeyScope noServedKey({});
  MenuDescriptor menu;
  BuildConsultantMenu(menu);
  const int savedColour = drawState().currentColour;

  SetActivePage(1);
  ClearConsultantPage();
  gfx().SetVisualPage(1);
  SetColour(1);

  for (;;) {
    DrawMenu(menu, 0, 0);
    if (display().monoDisplay) DrawMonochromeShades(menu);
    const int item = ChooseItem(menu);
    if (item == kItems) break;
    ClearConsultantPage();
    DrawHelpPage(item);
    WaitKey();
    // The menu comes back with the next item highlighted.
    PushKey(0, key::kDown);
  }

  DrawClosingText();
  SetColour(savedColour);
  WaitKey();
  SetActivePage(0);
  gfx().SetVisualPage(0);
}

}  // namespace talmo
