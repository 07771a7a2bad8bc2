// Every menu of the program, drawn as its screen draws it: on the monochrome
// adapter the highlighted item must look different from the same item when
// plain, and its label must stand out from its fill; on the EGA the
// highlight is the colour map's, label included.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "assignment/assignment_check.h"
#include "shell/main_menu.h"
#include "shell/shell_state.h"
#include "tests/ui/screen_fixture.h"
#include "text/direct_video.h"
#include "tools/calculator.h"
#include "tools/consultant.h"
#include "ui/menu.h"

namespace talmo {
namespace {

// The caller's field the calculator is drawn over in these tests.
constexpr int kCalcX = 100, kCalcY = 60, kCalcW = 440, kCalcH = 50;

struct MenuCase {
  const char* name;
  std::function<void(MenuDescriptor&)> build;
  std::function<void(MenuDescriptor&)> draw;
};

const std::vector<MenuCase>& Menus() {
  static const std::vector<MenuCase> menus = {
      {"main menu", [](MenuDescriptor& m) { BuildMainMenu(m); }, [](MenuDescriptor& m) { DrawMainMenuScreen(m); }},
      {"typical-calculation menu", [](MenuDescriptor& m) { BuildCalcMenu(m); },
       [](MenuDescriptor& m) { DrawCalcMenuScreen(m); }},
      {"calculator", [](MenuDescriptor& m) { BuildCalculatorMenu(m, kCalcW, kCalcH); },
       [](MenuDescriptor& m) {
         colourRoles().lightColour = colourRoles().accentColour;
         colourRoles().shadowColour = 8;
         DrawMenu(m, kCalcX, kCalcY);
         colourRoles().lightColour = 15;
       }},
      {"assignment data entry", [](MenuDescriptor& m) { BuildCheckEntryMenu(m, DefaultCheckParameters()); },
       [](MenuDescriptor& m) {
         colourRoles().lightColour = colourRoles().accentColour;
         colourRoles().shadowColour = 8;
         DrawMenu(m, display().centreX - 300, check_entry::kPanelTop);
         colourRoles().lightColour = 15;
       }},
      {"consultant", [](MenuDescriptor& m) { BuildConsultantMenu(m); },
       [](MenuDescriptor& m) {
         SetColour(1);
         DrawMenu(m, 0, 0);
       }},
  };
  return menus;
}

class MenuHighlightTest : public ScreenTest {
 protected:
  void SetUp() override { ResetShellState(); }

  Rect ItemRect(int item) const {
    const MenuEntry& e = menu.entries[item];
    return {menu.originX + e.x1, menu.originY + e.y1, menu.originX + e.x2, menu.originY + e.y2};
  }

  std::vector<int> Pixels(const Rect& r, int page = 0) const {
    std::vector<int> out;
    for (int y = r.y1; y <= r.y2; ++y)
      for (int x = r.x1; x <= r.x2; ++x) out.push_back(Pixel(x, y, page));
    return out;
  }

  // Draws the screen with `current` highlighted; the item's pixels.
  std::vector<int> DrawWith(const MenuCase& c, int current, int item) {
    gfx().ClearDevice();
    menu.current = static_cast<int8_t>(current);
    c.draw(menu);
    return Pixels(ItemRect(item));
  }

  // Where the item's label puts ink: the label alone, drawn as the field
  // drawer places it, in white on a black second page.
  std::vector<bool> LabelMask(int item) {
    const Rect r = ItemRect(item);
    const MenuEntry& e = menu.entries[item];
    const FrameGeometry& g = FrameOf(e.style().frame);
    SetActivePage(1);
    FillBoxFast(0, 0, display().maxX, display().maxY, 0);
    {
      TextWindowGuard window(menu.originX + e.textX, r.y1 + g.textTop, r.x2 - g.textRight, r.y2 - g.textBottom);
      ColourGuard white(15);
      DrawTextAt(menu.originX + e.textX, menu.originY + e.textY, e.text.c_str());
    }
    std::vector<bool> mask;
    for (int p : Pixels(r, 1)) mask.push_back(p != 0);
    SetActivePage(0);
    return mask;
  }

  // The colour of the fill around the label: the commonest colour of the
  // pixels within the label's bounding box that the label leaves blank.
  int FillAroundLabel(const std::vector<int>& pixels, const std::vector<bool>& mask, int width) {
    int left = width, right = -1, top = -1, bottom = -1;
    for (size_t i = 0; i < mask.size(); ++i) {
      if (!mask[i]) continue;
      const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
      left = std::min(left, x);
      right = std::max(right, x);
      if (top < 0) top = y;
      bottom = y;
    }
    int count[16] = {};
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x)
        if (!mask[y * width + x]) ++count[pixels[y * width + x]];
    return static_cast<int>(std::max_element(count, count + 16) - count);
  }

  // Label pixels drawn in the fill's own colour.
  int LabelPixelsInFill(const std::vector<int>& pixels, const std::vector<bool>& mask, int width) {
    const int fill = FillAroundLabel(pixels, mask, width);
    int n = 0;
    for (size_t i = 0; i < mask.size(); ++i) n += mask[i] && pixels[i] == fill;
    return n;
  }

  MenuDescriptor menu;
};

TEST_F(MenuHighlightTest, MonochromeHighlightAndLabelShowInEveryMenu) {
  for (const MenuCase& c : Menus()) {
    Start({}, Adapter::Hercules);
    c.build(menu);
    for (int item = 1; item <= menu.itemCount; ++item) {
      SCOPED_TRACE(std::string(c.name) + ", item " + std::to_string(item));
      const int other = item == 1 ? 2 : 1;
      const std::vector<int> highlighted = DrawWith(c, item, item);
      const std::vector<int> plain = DrawWith(c, other, item);
      const Rect r = ItemRect(item);
      const int width = r.x2 - r.x1 + 1;
      const std::vector<bool> mask = LabelMask(item);
      ASSERT_GE(std::count(mask.begin(), mask.end(), true), 10);  // "A =" has 30
      EXPECT_NE(highlighted, plain);
      EXPECT_EQ(LabelPixelsInFill(highlighted, mask, width), 0);
      EXPECT_EQ(LabelPixelsInFill(plain, mask, width), 0);
    }
  }
}

// On the EGA nothing of the monochrome rule shows: the highlighted label has
// the colour the map gives its text colour, inside the remapped fill.
TEST_F(MenuHighlightTest, EgaHighlightIsTheColourMapsOwn) {
  for (const MenuCase& c : Menus()) {
    Start({}, Adapter::Ega);
    c.build(menu);
    SCOPED_TRACE(c.name);
    const std::vector<int> highlighted = DrawWith(c, 1, 1);
    const std::vector<bool> mask = LabelMask(1);
    const int labelColour = menu.colourMap[menu.entries[1].textColour];
    // The hot-key letter comes in its own colour: look at the rest.
    int inLabelColour = 0, labelPixels = 0;
    for (size_t i = 0; i < mask.size(); ++i) {
      labelPixels += mask[i];
      inLabelColour += mask[i] && highlighted[i] == labelColour;
    }
    EXPECT_GT(inLabelColour, labelPixels * 2 / 3);
  }
}

}  // namespace
}  // namespace talmo
