/*
 * Builds, draws and runs the two menu screens and turns the chosen item into the main loop's next
 * state. ShowMainMenu is the way in: by the state it receives it either runs the main menu first
 * or goes straight to ShowCalcMenu, which also calls the variant and save dialogs. Each menu is
 * built while its pending flag in MainDriverState is set; clearing the screen, drawing and the key
 * loop then follow in that order on every showing.
 */
#include "shell/main_menu.h"

#include <string>

#include "platform/cp866.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "shell/activities.h"
#include "shell/main_driver.h"
#include "text/draw_state.h"
#include "text/text_engine.h"
#include "ui/boxes.h"
#include "ui/colour_roles.h"
#include "ui/field.h"
#include "ui/help_entry.h"

namespace talmo {

namespace {

// The six entries are the upper panel (0), the buttons (1 to kItems), the text (4) and the lower
// panel (5), so a result of 1 to 3 names a button.
constexpr int kItems = 3, kEntries = 6;

// The boxes of the variant and save dialogs stand below the panels of the
// typical-calculation menu.
constexpr int16_t kBoxTop = 244;

// The colour map of both menus: 0, 1 and 8 stay, the panel and accent
// colours swap, the rest as CreateMenu made it.
void SetMenuColourMap(MenuDescriptor& menu) {
  // The swap is written last, so a panel or accent colour of 0, 1 or 8 overrides the fixed entry.
  // With the default colours 6 and 14, entry 6 becomes 14 and entry 14 becomes 6.
  const ColourRoles& roles = colourRoles();
  menu.colourMap[0] = 0;
  menu.colourMap[1] = 1;
  menu.colourMap[8] = 8;
  menu.colourMap[roles.panelColour] = static_cast<uint8_t>(roles.accentColour);
  menu.colourMap[roles.accentColour] = static_cast<uint8_t>(roles.panelColour);
}

// The three buttons in a row: widths by their texts, spread evenly.
void SetItemRow(MenuDescriptor& menu, int a, const char* const texts[kItems]) {
  // A button is its text plus 14 pixels on either side; 40 is the two outer margins of 20. With
  // maxX 639 and three widths of 180 the gap is (639 - 540 - 40) / 2 = 29, and the buttons start
  // at 20, 229 and 438.
  int w[kItems], sum = 0;
  for (int i = 0; i < kItems; ++i) sum += (w[i] = TextWidth(texts[i]) + 28);
  const int gap = (display().maxX - sum - 40) / 2;
  int x = 20;
  for (int i = 0; i < kItems; ++i) {
    const int item = i + 1;
    SetMenuEntry(menu, item, {{x, a + 14, x + w[i], a + 33}, x + 14, a + 12, texts[i],
                              PanelStyle(FrameStyle::kRoundedPressableButton)});
    // Left and right wrap round the row (item 1 goes left to 3, item 3 right to 1), while up and
    // down stay on the item. Items count from 1, links from 0.
    const auto self = static_cast<int8_t>(item);
    menu.links[i] = {.left = static_cast<int8_t>(item == 1 ? kItems : item - 1),
                     .up = self,
                     .right = static_cast<int8_t>(item == kItems ? 1 : item + 1),
                     .down = self};
    x += w[i] + gap;
  }
}

// The main menus' loop: Esc does not leave, F1 opens the help system with
// white light edges; the first positive result is the choice.
int RunMainMenuLoop(MenuDescriptor& menu) {
  int result;
  for (;;) {
    RunMenu(menu, result);
    if (result > 0) break;
    if (result == 0) {
      RestoreMenuSelection(menu);
    } else if (result == -1) {
      OpenHelpSystem();
    }
  }
  // Ends the accent-coloured light edges that SetMenuEdges chose, so the dialogs and activities
  // after the choice start with colour 15. This is why both screens set their edges anew each time
  // they are drawn.
  colourRoles().lightColour = 15;
  return result;
}

// The screen is cleared before the palette is restored, so the old picture is not seen changing
// colours.
void ClearScreenForMenu() {
  gfx().ClearDevice();
  MainDriverState& d = mainDriver();
  if (d.paletteChanged) {
    if (!display().monoDisplay) RestoreSavedPalette();
    d.paletteChanged = false;
  }
}

void SetMenuEdges() {
  colourRoles().lightColour = colourRoles().accentColour;
  colourRoles().shadowColour = 8;
}

}  // namespace

// The heights a and b must agree with the fixed panels in DrawMainMenuScreen, which draws the menu
// 46 rows lower. With 185 and 92 the panel entries span rows 0 to 185 and 186 to 278, which become
// 46 to 231 and 232 to 324.
void BuildMainMenu(MenuDescriptor& menu, int a, int b) {
  const int maxX = display().maxX;
  CreateMenu(menu, kItems, kEntries);
  SetMenuColourMap(menu);
  SetMenuEntry(menu, 0, {{0, 0, maxX, a}, 0, 14, "", PanelStyle()});
  static const char* const kItemTexts[kItems] = {
      "^bИ^D^1нди^1видуал^1ьное задан^1ие"_cp866, "^bТ^D^1и^1п^1о^1в^1о^1й расч^1ёт"_cp866,
      "^bЗ^Dа^1вершен^1ие работы"_cp866};
  SetItemRow(menu, a, kItemTexts);

  std::string welcome =
      "\t\t\t#<В^^а^1с^9п^1р^1и^1ветст^1в^1ует^9п^1р^1о^1гра^1м^1ма^11^bT^1A^1L^1M^1O2^D^2!#=\n\n"
      "\t#>П^1рогра^1м^1ма^9^bT^1A^1L^1M^1O2^D^9поможет^7Вам^7освоить^7основные^6методы,^7п^1ри-#=\n"
      "#>меняем^1ые п^1ри решен^1и^1и задач^9к^1и^1немати^1ки плоского движен^1ия.#=\n"_cp866;
  welcome +=
      "\t#>Вы^7сможете потрен^1и^1роваться в^7решен^1и^1и тестовых^7задач, прове-#=\n"
      "#>рить резул^1ьтаты^7вы^1пол^1нен^1ия и^1нди^1видуал^1ьн^1о^1го домаш^1него задан^1ия и#=\n"
      "#>выпол^1нит^1ь ти^1повой расчет по модел^1ировани^1ю движен^1ия робота-мани-#=\n"
      "#>пулятора.#=\n"
      "#>\tП^1ожал^1у^1йста,^10при помощи^9кла^1виш уп^1равлен^1ия ку^1рсором^9выбери-#=\n"
      "#>те то, что Вас и^1нтересует.#=\n^N"_cp866;
  SetMenuEntry(menu, 4, {{30, 13, maxX - 30, a - 13}, 64, 15, welcome.c_str(), PanelStyle()});
  SetMenuEntry(menu, 5, {{0, a + 1, maxX, a + b + 1}, 30, a + 38, "", PanelStyle()});
}

// With 196 and 46 the panels span rows 0 to 196 and 197 to 243, as in DrawCalcMenuScreen, and end
// just above kBoxTop. The text's bottom edge, 183, is a - 13 for this a and must be changed along
// with it.
void BuildCalcMenu(MenuDescriptor& menu, int a, int b) {
  const int maxX = display().maxX;
  CreateMenu(menu, kItems, kEntries);
  SetMenuColourMap(menu);
  SetMenuEntry(menu, 0, {{0, 0, maxX, a}, 0, 14, "", PanelStyle()});
  static const char* const kItemTexts[kItems] = {"^bЗ^D^1наком^1ство с заданием"_cp866,
                                                 "^bВ^D^1ы^1пол^1нение задания"_cp866,
                                                 "^bЗ^Dавершение работы"_cp866};
  SetItemRow(menu, a, kItemTexts);

  // The first paragraph is justified by hand to one right edge; the
  // textbook is cited by its title.
  static const char* const kIntroduction[] = {
      "\t\t\t\t\t#<Уважаемый коллега^2!#=\n\n"_cp866,
      "\t#>П^1рогра^1м^1ма^11^bT^1A^1L^1M^1O2^D^11рада^7помоч^1ь^7Вам^7в^1ы^1пол^1н^1ит^1ь^7ти^1по^1вой^6расчет#=\n"_cp866,
      "#>по моделированию управляемого движения робота-манипулятора (рас-#=\n"_cp866,
      "#>чет^11^NK-3^D^11из^11учебного^11пособия^1:^11Типовые^11расчеты^10по^10теоретической#=\n"_cp866,
      "#>механике^6на^6базе^6ЭВМ.^10М.:^5Высш.^1ш^1к.,^3^D1986).#=\n"_cp866,
      "\t#>В представленном ниже меню выберите^2:#=\n"_cp866,
      "#>- для знакомства с демонстра^1ци^1он^1н^1ым вариантом задан^1ия - п.^2^D1^2;#=\n"_cp866,
      "#>- для вы^1пол^1нен^1ия своего ва^1рианта задан^1ия - п.^1^D2^13(^1п^1редпола^1гается,#=\n"_cp866,
      "#>^17что п^1редва^1рител^1ьно Вы оп^1редел^1ил^1и числовые^7значен^1ия па^1ра^1метров#=\n"_cp866,
      "#>^17задан^1ия и пол^1уч^1ил^1и расчетн^1ые ки^1нематические формулы)^2;#=\n"_cp866,
      "#>- для выхода из подсистемы - п.^2^D3^2.#="_cp866,
  };
  std::string introduction;
  for (const char* line : kIntroduction) introduction += line;
  SetMenuEntry(menu, 4, {{30, 13, maxX - 30, 183}, 64, 15, introduction.c_str(), PanelStyle()});
  SetMenuEntry(menu, 5, {{0, a + 1, maxX, a + b + 1}, 30, a + 38, "", PanelStyle()});
}

void DrawMainMenuScreen(MenuDescriptor& mainMenu) {
  const int maxX = display().maxX;
  SetMenuEdges();
  static const char* const kTitle[2] = {"Обучающая^6система^7^bTALMO2"_cp866, "\t   Версия 1.1"_cp866};
  DrawTextLinesPanel({.rect = {0, 0, 255, 37}, .textX = 30, .textY = 1, .style = PanelStyle()}, kTitle, 14);
  const ScrewColours screws = PanelScrews();
  DrawScrew(13, 18, screws);
  DrawScrew(242, 18, screws);
  EligiKampon({.rect = {maxX - 360, 0, maxX, 37}, .textX = maxX - 360, .style = PanelStyle()});
  DrawScrew(maxX - 347, 18, screws);
  DrawScrew(maxX - 13, 18, screws);
  DrawPanel({0, 46, maxX, 231}, PanelStyle(), 13, 9, screws);
  DrawPanel({0, 232, maxX, 324}, PanelStyle(), 13, 9, screws);
  MenuDrawingScope drawing;
  DrawMenu(mainMenu, 0, 46);
}

void DrawCalcMenuScreen(MenuDescriptor& calcMenu) {
  const int maxX = display().maxX;
  SetMenuEdges();
  DrawPanel({0, 0, maxX, 196}, PanelStyle(), 13, 9, PanelScrews());
  DrawPanel({0, 197, maxX, 243}, PanelStyle(), 13, 9, PanelScrews());
  MenuDrawingScope drawing;
  DrawMenu(calcMenu, 0, 0);
}

void ShowCalcMenu(MenuDescriptor& calcMenu, int16_t& state) {
  MainDriverState& d = mainDriver();
  if (d.calcMenuPending) BuildCalcMenu(calcMenu, 196, 46);
  ClearScreenForMenu();

  DrawCalcMenuScreen(calcMenu);
  const int choice = RunMainMenuLoop(calcMenu);

  switch (choice) {
    case 1:
      // The offer has to come while the student's variant is still set, before the demonstration
      // variant is chosen.
      if (StudentVariantSet()) OfferSaveOfStudentVariant(kBoxTop, true);
      ChooseDemonstrationVariant(kBoxTop);
      break;
    case 2:
      IdentifyStudentVariant(kBoxTop);
      break;
    default:
      if (StudentVariantSet()) OfferSaveOfStudentVariant(kBoxTop, false);
      break;
  }
  // Items 1, 2 and 3 share their numbers with kRunDemonstration, kRunStudentVariant and kFinish,
  // so the button order and those constants must change together.
  state = static_cast<int16_t>(choice);
  d.calcMenuPending = false;
}

// Does not build the menu: a student's variant is identified through ShowCalcMenu, which has built
// it by then.
void OfferSaveBeforeQuitting(MenuDescriptor& calcMenu) {
  ClearScreenForMenu();
  // The request stands for the menu's "Завершение работы".
  calcMenu.current = kItems;
  DrawCalcMenuScreen(calcMenu);
  OfferSaveOfStudentVariant(kBoxTop, false);
}

void ShowMainMenu(MenuDescriptor& mainMenu, MenuDescriptor& calcMenu, int16_t& state) {
  MainDriverState& d = mainDriver();
  if (d.mainMenuPending) BuildMainMenu(mainMenu, 185, 92);
  ClearScreenForMenu();

  bool toCalcMenu = state != kShowMainMenu;
  if (!toCalcMenu) {
    DrawMainMenuScreen(mainMenu);
    switch (RunMainMenuLoop(mainMenu)) {
      case 1:
        state = kAssignmentCheck;
        break;
      case 2:
        toCalcMenu = true;
        break;
      default:
        state = kFinish;
        break;
    }
  }
  if (toCalcMenu) {
    ShowCalcMenu(calcMenu, state);
    // Finishing the typical calculation only leads back: choice 3 gives kFinish, which becomes
    // kShowMainMenu, and the next pass shows the main menu. Only the main menu's own third item
    // lets kFinish through to end the work.
    if (state == kFinish) state = kShowMainMenu;
  }
  d.mainMenuPending = false;
}

}  // namespace talmo
