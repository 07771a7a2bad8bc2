#include "manipulator/graphs.h"

#include <algorithm>
#include <cmath>

#include "manipulator/animation.h"
#include "manipulator/plot.h"
#include "manipulator/simulation.h"
#include "manipulator/variant.h"
#include "platform/cp866.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "text/direct_video.h"
#include "text/draw_state.h"
#include "text/text_engine.h"
#include "ui/colour_roles.h"
#include "ui/field.h"
#include "ui/help_entry.h"
#include "ui/keyboard.h"
#include "ui/menu.h"

namespace talmo {

namespace {

constexpr int kMenuItems = 5;
constexpr int kFinishItem = 5;

// The time axis and the value axis of a graph.
constexpr int kTimeFirstPixel = 130, kTimeLastPixel = 600;
constexpr int kValueFirstPixel = 26, kValueLastPixel = 306;

const char* const kGraphOf = "График зависимости  ^D"_cp866;

std::string AxisLabel(int quantity) {
  return QuantityName(quantity) + (quantity < 3 ? ", с#>-1"_cp866 : ", м/с"_cp866);
}

std::string GraphTitle(int quantity) {
  return kGraphOf + QuantityName(quantity) + "(t).^12"_cp866 + variantState().variantTitle;
}

// "Построить график зависимости" with the name in bold: the capital of
// "График" made small and the "^D" after "зависимости" made "^b".
std::string MenuText(int quantity) {
  std::string text = "^bП^Dостроить "_cp866 + std::string(kGraphOf) + QuantityName(quantity) + "(t)";
  // The positions count single CP866 bytes: the prefix fills 0 to 13, so the capital stands at 14
  // and the D at 35. A change to either string moves them.
  text[14] = "г"_cp866[0];
  text[35] = 'b';
  return text;
}

// The time at a column of the time axis.
double ColumnTime(int column) {
  const AxisState& x = plotState().x;
  return (column - x.originOffset) * x.valuePerPixel + x.scale.origin;
}

// The value of the curve at a column of the time axis: the straight line
// through the two frames around its time, among the `frames` computed ones,
// continued past the last of them.
double ValueAtColumn(const double values[], int column, double frameInterval, int frames) {
  if (frames < 2) return values[0];
  const double t = ColumnTime(column);
  double frame = std::trunc(t / frameInterval);
  if (!(frame >= 0)) frame = 0;
  const int n = frame > frames - 2 ? frames - 2 : static_cast<int>(frame);
  return values[n] + (values[n + 1] - values[n]) * (t - n * frameInterval) / frameInterval;
}

// The colour map of the main menus: 0, 1 and 8 stay, the panel and accent
// colours swap. On the monochrome adapter the highlighted item's fill comes
// out black, so its ink is white there.
void SetColourMap(MenuDescriptor& menu) {
  const ColourRoles& roles = colourRoles();
  menu.colourMap[0] = display().monoDisplay ? 15 : 0;
  menu.colourMap[1] = 1;
  menu.colourMap[8] = 8;
  menu.colourMap[roles.panelColour] = static_cast<uint8_t>(roles.accentColour);
  menu.colourMap[roles.accentColour] = static_cast<uint8_t>(roles.panelColour);
}

void BuildGraphsMenu(MenuDescriptor& menu) {
  const int panel = colourRoles().panelColour;
  CreateMenu(menu, kMenuItems, kMenuItems + 1);
  SetColourMap(menu);
  SetMenuEntry(menu, 0, {.rect = {0, 0, 400, 240}, .style = {FrameStyle::kRoundedButton, 0, panel, 0}});
  for (int item = 1; item <= kMenuItems; ++item) {
    const int y = 26 + 40 * (item - 1);
    const std::string text =
        item == kFinishItem ? "^bЗ^Dавершить построение графиков"_cp866 : MenuText(item - 1);
    SetMenuEntry(menu, item, {{40, y, 360, y + 29}, 60, y + 3, text.c_str(),
                              {FrameStyle::kRoundedPressableButton, 0, panel, 0}});
    menu.links[item - 1].up = static_cast<int8_t>(item == 1 ? kMenuItems : item - 1);
    menu.links[item - 1].down = static_cast<int8_t>(item == kMenuItems ? 1 : item + 1);
  }
}

}  // namespace

std::string QuantityName(int quantity) {
  switch (quantity) {
    case 0: return "#w#<1z#="_cp866;
    case 1: return "#w#<2z#="_cp866;
    case 2: return "#w#<3z#="_cp866;
    default: return SupportMovesVertically(variantState().structure.support) ? "v#<Cy#=" : "v#<Cx#=";
  }
}

void PlotCurve(int quantity, const double values[], int frames) {
  const DisplayContext& d = display();
  const bool mono = d.monoDisplay;
  const int curveColour = mono ? 15 : 14, gridColour = mono ? 15 : 8, textColour = 15;
  const double tau = variantState().data.tau;
  const double frameInterval = tau / 160;
  ColourGuard keep;
  gfx().ClearDevice();

  ResetPlot();
  SetupXAxis(0, 160 * frameInterval, kTimeFirstPixel, kTimeLastPixel);
  // A whole run is drawn to the axis's end, past τ along its last segment;
  // a run cut short ends at its last computed frame, the axis going on to τ.
  frames = std::clamp(frames, 0, kMotionFrames);
  const bool whole = frames == kMotionFrames;
  const double lastTime = (frames - 1) * frameInterval;
  int lastColumn = frames > 0 ? plotState().x.columns - 1 : -1;
  if (!whole && frames > 0) {
    // A column stands at the last frame's time when it is that time but for
    // the rounding of the column's own time.
    const double slack = 1e-9 * frameInterval;
    int c = -1;
    while (c < lastColumn && ColumnTime(c + 1) <= lastTime + slack) ++c;
    lastColumn = c;
  }
  double low = frames > 0 ? values[0] : 0, high = low;
  auto take = [&](double v) {
    if (v > high) high = v;
    else if (v < low) low = v;
  };
  for (int k = 0; k < frames; ++k) take(values[k]);
  if (whole) take(ValueAtColumn(values, lastColumn, frameInterval, frames));
  SetupYAxis(high, low, kValueFirstPixel, kValueLastPixel);

  // The monochrome adapter draws the curve and the grid alike in white: its
  // grid is dotted.
  DrawGridAndLabels(gridColour, textColour, mono);
  SetColour(textColour);
  DrawTextAt(130, 0, AxisLabel(quantity).c_str());
  DrawTextAt(580, 311, "t, с"_cp866);
  EnableCurve(0, curveColour);
  for (int c = 0; c <= lastColumn; ++c) {
    double column[kMaxCurves] = {ValueAtColumn(values, c, frameInterval, frames)};
    PlotColumn(c, column);
  }
  SetColour(textColour);
  const std::string title = GraphTitle(quantity);
  const int halfTitle = TextWidth(title.c_str()) / 2;
  DrawTextAt(d.centreX + 50 - halfTitle, d.maxY - 23, title.c_str());

  char remark[160];
  FormatMotionRemark(motionRecord(), true, remark, sizeof remark);
  if (remark[0]) {
    SetColour(mono ? 15 : 12);
    DrawTextAt(d.maxX - 5 - TextWidth(remark), 0, remark);
  }
  uint8_t ascii, scan;
  ReadKeyWithHelp(ascii, scan);
}

void ShowGraphs() {
  const DisplayContext& d = display();
  MenuDescriptor menu;
  BuildGraphsMenu(menu);
  for (;;) {
    gfx().ClearDevice();
    RestoreMotionPalette();
    FillBoxFast(d.centreX - 195, d.centreY - 117, d.centreX + 196, d.centreY + 117, colourRoles().panelColour);
    {
      MenuDrawingScope drawing;
      DrawMenu(menu, d.centreX - 200, d.centreY - 120);
    }
    int choice;
    for (;;) {
      RunMenu(menu, choice);
      if (choice > 0) break;
      if (choice == menu_result::kEscape) RestoreMenuSelection(menu);
      else if (choice == menu_result::kF1) OpenHelpSystem();
    }
    if (choice == kFinishItem) return;
    PlotCurve(choice - 1, motionRecord().control[choice - 1].data(), motionRecord().computedFrames);
    menu.current = static_cast<int8_t>(choice + 1);
  }
}

}  // namespace talmo
