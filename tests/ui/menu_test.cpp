#include "ui/menu.h"

#include "platform/cp866.h"
#include "screen_fixture.h"
#include "text/direct_video.h"

namespace talmo {
namespace {

constexpr int kA = 185;          // the main menu's panel height
constexpr int kOriginY = 46;
constexpr int kItemX[3] = {20, 270, 520};
constexpr int kItemW = 100;
constexpr int kItemTop = kOriginY + kA + 14;  // 245 on the screen

// A menu built like the main menu: a background, three buttons in a
// horizontal ring, two text-only entries; the highlight swaps the panel
// colour and the accent.
void BuildRingMenu(MenuDescriptor& menu, int panel, int accent) {
  CreateMenu(menu, 3, 6);
  menu.colourMap[0] = 0;
  menu.colourMap[1] = 1;
  menu.colourMap[8] = 8;
  menu.colourMap[panel] = static_cast<uint8_t>(accent);
  menu.colourMap[accent] = static_cast<uint8_t>(panel);
  const FieldStyle background{FrameStyle::kRoundedButton, 0, panel, 0};
  SetMenuEntry(menu, 0, {{0, 0, 639, kA}, 0, 14, "", background});
  const char* texts[3] = {"Один"_cp866, "Два"_cp866, "Три"_cp866};
  for (int i = 1; i <= 3; ++i) {
    const int x = kItemX[i - 1];
    SetMenuEntry(menu, i, {{x, kA + 14, x + kItemW, kA + 33}, x + 14, kA + 12, texts[i - 1],
                           {FrameStyle::kRoundedPressableButton, 0, panel, 0}});
    const auto self = static_cast<int8_t>(i);
    menu.links[i - 1] = {.left = static_cast<int8_t>(i == 1 ? 3 : i - 1),
                         .up = self,
                         .right = static_cast<int8_t>(i == 3 ? 1 : i + 1),
                         .down = self};
  }
  SetMenuEntry(menu, 4, {{30, 13, 609, kA - 13}, 64, 15, "Добро пожаловать"_cp866, background});
  SetMenuEntry(menu, 5, {{0, kA + 1, 639, kA + 92 + 1}, 30, kA + 38, "", background});
}

class MenuTest : public ScreenTest {
 protected:
  void Open(std::vector<KeyPair> keys, Adapter adapter = Adapter::Ega) {
    Start(std::move(keys), adapter);
    colourRoles().lightColour = 15;
    colourRoles().shadowColour = 8;
    const ColourRoles& roles = colourRoles();
    BuildRingMenu(menu, roles.panelColour, roles.accentColour);
    // The main menu's screen: panels first, the menu over them.
    const int maxX = display().maxX;
    DrawPanel({0, 46, maxX, 231}, PanelStyle(), 13, 9, PanelScrews());
    DrawPanel({0, 232, maxX, 324}, PanelStyle(), 13, 9, PanelScrews());
    MenuDrawingScope drawing;
    DrawMenu(menu, 0, kOriginY);
  }

  // A pixel right of the item's text that the highlight's checkerboard
  // covers (odd column on an even row) and one it leaves (even column).
  int Lit(int item) { return Pixel(kItemX[item - 1] + kItemW - 9, kItemTop + 5); }
  int Unlit(int item) { return Pixel(kItemX[item - 1] + kItemW - 10, kItemTop + 5); }
  bool Highlighted(int item) { return Lit(item) == 14 && Unlit(item) == 6; }
  bool Plain(int item) { return Lit(item) == 6 && Unlit(item) == 6; }

  MenuDescriptor menu;
};

TEST(MenuCreate, DefaultsAndColourMap) {
  MenuDescriptor m;
  CreateMenu(m, 3, 6);
  EXPECT_EQ(m.lastEntry, 5);
  EXPECT_EQ(m.itemCount, 3);
  EXPECT_EQ(m.current, 1);
  EXPECT_EQ(m.monoMask, 0x3333);
  EXPECT_EQ(m.originX, 0);
  const uint8_t map[16] = {7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(m.colourMap[c], map[c]) << c;
  for (int e = 0; e <= 5; ++e) EXPECT_EQ(m.entries[e].entryLineHeight, 13);
  ASSERT_EQ(m.entries.size(), 6u);
  ASSERT_EQ(m.links.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const MenuItemLinks& l = m.links[i];
    EXPECT_EQ(std::vector<int>({l.left, l.up, l.right, l.down}), std::vector<int>(4, i + 1)) << i;
  }

  // A used descriptor created again is a fresh one.
  SetMenuEntry(m, 1, {{1, 2, 3, 4}, 5, 6, "x", {FrameStyle::kButton, 1, 2, 3}});
  m.colourMap[0] = 9;
  m.current = -2;
  CreateMenu(m, 0, 2);
  EXPECT_TRUE(m.links.empty());
  ASSERT_EQ(m.entries.size(), 2u);
  EXPECT_EQ(m.entries[1].text, "");
  EXPECT_EQ(m.entries[1].x2, 0);
  EXPECT_EQ(m.entries[1].frameType, 0);
  EXPECT_EQ(m.colourMap[0], 7);
  EXPECT_EQ(m.current, 1);
}

// An entry takes the whole box: its rectangle and text position, a copy of
// its text, its style's numbers; the carried values repeat y1, x2 and y2.
TEST(MenuCreate, SetMenuEntryStoresTheBox) {
  MenuDescriptor m;
  CreateMenu(m, 1, 3);
  char text[] = "abc";
  SetMenuEntry(m, 2, {{-5, 20, 630, 340}, 12, 17, text, {FrameStyle::kRoundedPressableButton, 4, 0x3C, 1}});
  text[0] = 'z';
  const MenuEntry& e = m.entries[2];
  EXPECT_EQ(std::vector<int>({e.x1, e.y1, e.x2, e.y2, e.textX, e.textY}),
            std::vector<int>({-5, 20, 630, 340, 12, 17}));
  EXPECT_EQ(std::vector<int>({e.extraA, e.extraB, e.extraC}), std::vector<int>({20, 630, 340}));
  EXPECT_EQ(e.text, "abc");
  EXPECT_EQ(std::vector<int>({e.frameType, e.textColour, e.fillColour, e.frameColour}),
            std::vector<int>({9, 4, 0x3C, 1}));
  EXPECT_EQ(e.style().frame, FrameStyle::kRoundedPressableButton);
  // A null text is none; indices outside the menu change nothing.
  SetMenuText(m, 2, nullptr);
  EXPECT_EQ(m.entries[2].text, "");
  SetMenuEntry(m, 3, {{1, 1, 1, 1}, 1, 1, "x", {FrameStyle::kButton, 1, 1, 1}});
  SetMenuEntry(m, -1, {{1, 1, 1, 1}, 1, 1, "x", {FrameStyle::kButton, 1, 1, 1}});
  SetMenuStyle(m, 3, {FrameStyle::kButton, 1, 1, 1});
  for (const MenuEntry& other : {m.entries[0], m.entries[1]}) {
    EXPECT_EQ(other.x1, 0);
    EXPECT_EQ(other.text, "");
    EXPECT_EQ(other.frameType, 0);
  }
}

TEST_F(MenuTest, DrawMenuHighlightsTheCurrentItemOnly) {
  Open({});
  EXPECT_TRUE(Highlighted(1));
  EXPECT_TRUE(Plain(2));
  EXPECT_TRUE(Plain(3));
  EXPECT_EQ(menu.originY, kOriginY);
  EXPECT_FALSE(colourRemap().on);
  EXPECT_EQ(lineHeight(), 13);
}

TEST_F(MenuTest, MenuWithoutItemsReturnsZeroWithoutReading) {
  Open({});
  MenuDescriptor show;
  CreateMenu(show, 0, 1);
  int result = 7;
  EXPECT_EQ(RunMenu(show, result), 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(headless().keysRead(), 0);
}

TEST_F(MenuTest, RingOfItems) {
  Open({Ext(key::kUp), Ext(key::kDown), Ext(key::kLeft), Key(key::kEnter)});
  EXPECT_EQ(RunMenu(menu), 3);
  EXPECT_EQ(menu.current, 3);
  EXPECT_EQ(headless().keysRead(), 4);
  EXPECT_TRUE(Highlighted(3));
  EXPECT_TRUE(Plain(1));
}

TEST_F(MenuTest, RightFromTheLastItemWrapsToTheFirst) {
  Open({Ext(key::kRight), Ext(key::kRight), Ext(key::kRight), Key(key::kEnter)});
  EXPECT_EQ(RunMenu(menu), 1);
  EXPECT_TRUE(Highlighted(1));
  EXPECT_TRUE(Plain(3));
}

TEST_F(MenuTest, EscapeRemembersTheItemAndAnArrowBringsItBack) {
  Open({Ext(key::kRight), Key(key::kEsc), Ext(key::kDown), Ext(key::kF2)});
  EXPECT_EQ(RunMenu(menu), 0);
  EXPECT_EQ(menu.current, -2);
  EXPECT_TRUE(Plain(2));
  EXPECT_EQ(RunMenu(menu), -2);
  EXPECT_EQ(menu.current, 2);
  EXPECT_TRUE(Highlighted(2));
}

TEST_F(MenuTest, NegativeLinkIsReturnedWithoutMoving) {
  Open({Ext(key::kDown)});
  menu.links[0].down = -5;
  EXPECT_EQ(RunMenu(menu), -5);
  EXPECT_EQ(menu.current, 1);
  EXPECT_TRUE(Highlighted(1));
}

TEST_F(MenuTest, HomeAndEnd) {
  Open({Ext(key::kEnd), Key(key::kTab), Ext(key::kHome), Ext(key::kHome), Key(key::kEnter)});
  EXPECT_EQ(RunMenu(menu), -13);
  EXPECT_EQ(menu.current, 3);
  EXPECT_EQ(RunMenu(menu), 1);
  EXPECT_TRUE(Plain(3));
}

TEST_F(MenuTest, FunctionKeysLeaveWithTheirCodes) {
  std::vector<KeyPair> keys;
  std::vector<int> codes;
  for (int k = 0; k < 10; ++k) {
    keys.push_back(Ext(static_cast<uint8_t>(59 + k)));
    codes.push_back(-1 - k);
    keys.push_back(Ext(static_cast<uint8_t>(94 + k)));
    codes.push_back(-21 - k);
  }
  keys.push_back(Key(key::kTab));
  codes.push_back(-13);
  Open(keys);
  for (int code : codes) {
    int result = 0;
    RunMenu(menu, result);
    EXPECT_EQ(result, code);
    EXPECT_EQ(menu.current, 1);
  }
  EXPECT_TRUE(Highlighted(1));
}

TEST_F(MenuTest, OtherKeysAreIgnored) {
  Open({Key('x'), Ext(key::kDelete), Key(key::kBackspace), Ext(key::kRight), Key(key::kEnter)});
  EXPECT_EQ(RunMenu(menu), 2);
}

// Looks at a button's bevel while the press holds it flat.
class PeekingHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  void Delay(int milliseconds) override {
    delays.push_back(milliseconds);
    seen.push_back(talmo::video().pixel(0, peekX, peekY));
    HeadlessHost::Delay(milliseconds);
  }
  int peekX = 0, peekY = 0;
  std::vector<int> delays, seen;
};

TEST_F(MenuTest, EnterOnAButtonPressesIt) {
  auto owned = std::make_unique<PeekingHost>(std::vector<KeyPair>{Key(key::kEnter)});
  PeekingHost& peek = *owned;
  StartOn(std::move(owned), Adapter::Ega);
  colourRoles().lightColour = 15;
  colourRoles().shadowColour = 8;
  BuildRingMenu(menu, 6, 14);
  DrawMenu(menu, 0, kOriginY);
  // The light top line of the rounded button, H(x1+2..x2-2, y1+1), on an
  // even row and an even column: flat in the panel colour while pressed.
  peek.peekX = kItemX[0] + 4;
  peek.peekY = kItemTop + 1;
  ASSERT_EQ(Pixel(peek.peekX, peek.peekY), 15);
  EXPECT_EQ(RunMenu(menu), 1);
  EXPECT_EQ(peek.delays, std::vector<int>{250});
  EXPECT_EQ(peek.seen, std::vector<int>{6});
  EXPECT_EQ(Pixel(peek.peekX, peek.peekY), 15);
  EXPECT_EQ(Pixel(peek.peekX + 1, peek.peekY), 15);
  EXPECT_FALSE(fieldState().pressAnimation);
}

TEST_F(MenuTest, EnterOnAPlainFieldDoesNotWait) {
  Open({Key(key::kEnter)});
  menu.entries[1].frameType = 2;
  const long long before = headless().clockMilliseconds();
  EXPECT_EQ(RunMenu(menu), 1);
  EXPECT_EQ(headless().clockMilliseconds(), before);
}

TEST_F(MenuTest, RestoreMenuSelectionHighlightsTheRememberedItem) {
  Open({Ext(key::kLeft), Key(key::kEsc)});
  EXPECT_EQ(RunMenu(menu), 0);
  EXPECT_TRUE(Plain(3));
  const long long before = headless().clockMilliseconds();
  RestoreMenuSelection(menu);
  EXPECT_EQ(menu.current, 3);
  EXPECT_TRUE(Highlighted(3));
  EXPECT_EQ(keyboard().keyStackCount, 0);
  EXPECT_EQ(headless().keysRead(), 2);
  EXPECT_EQ(headless().clockMilliseconds() - before, 250);
  // With the item highlighted it does nothing.
  RestoreMenuSelection(menu);
  EXPECT_EQ(headless().keysRead(), 2);
}

TEST_F(MenuTest, RedrawMenuEntry) {
  Open({});
  FillBoxFast(0, kItemTop, 639, kItemTop + 19, 2);
  RedrawMenuEntry(menu, 1);
  RedrawMenuEntry(menu, 2);
  RedrawMenuEntry(menu, 0);
  RedrawMenuEntry(menu, 6);
  EXPECT_TRUE(Highlighted(1));
  EXPECT_TRUE(Plain(2));
  EXPECT_EQ(Lit(3), 2);
  EXPECT_EQ(Pixel(0, kItemTop), 2);
}

TEST_F(MenuTest, ShowMenuSavedKeepsTheScreenUnderTheBackground) {
  Start();
  FillBoxFast(0, 0, 639, 349, 3);
  BuildRingMenu(menu, 6, 14);
  ImageBuffer* buffer = nullptr;
  ShowMenuSaved(menu, 0, 100, buffer);
  EXPECT_EQ(menu.originY, 100);
  const int w = buffer[0] | buffer[1] << 8, h = buffer[2] | buffer[3] << 8;
  EXPECT_EQ(w, 639);
  EXPECT_EQ(h, kA);
  RestoreUnder(0, 100, buffer);
  EXPECT_EQ(Count(0, 100, 639, 100 + kA, 3), 640 * (kA + 1));
  FreeSaveBuffer(buffer);
}

// A small menu: background, one item (entry 1) and one text entry (entry
// 2) lying over the item; entry 2 has two lines 20 pixels apart.
void BuildOverlapMenu(MenuDescriptor& menu) {
  CreateMenu(menu, 1, 3);
  SetMenuEntry(menu, 0, {.rect = {0, 0, 300, 100}, .style = {FrameStyle::kNone, 0, 2, 0}});
  SetMenuEntry(menu, 1, {{20, 20, 120, 60}, 30, 25, "", {FrameStyle::kPressableButton, 0, 0x1E, 0}});
  SetMenuEntry(menu, 2, {{10, 10, 200, 90}, 150, 10, "I\nI", {FrameStyle::kNone, 4, 5, 0}});
  menu.entries[2].entryLineHeight = 20;
}

class MenuStateTest : public ScreenTest {
 protected:
  // The first ink row of each of entry 2's lines, drawn at origin (0, 100).
  std::vector<int> LineTops() {
    std::vector<int> tops;
    bool above = false;
    for (int y = 100; y <= 200; ++y) {
      const bool ink = Count(150, y, 170, y, 4) > 0;
      if (ink && !above) tops.push_back(y);
      above = ink;
    }
    return tops;
  }
  MenuDescriptor menu;
};

TEST_F(MenuStateTest, DrawMenuUsesItsOwnMaskAndPutsItsStateBack) {
  Start({}, Adapter::Hercules);
  BuildOverlapMenu(menu);
  menu.monoMask = 0xFFFF;  // every colour white
  SetTextWindow(5, 6, 600, 300);
  SetLineHeight(17);
  menu.current = 0;
  DrawMenu(menu, 0, 100);
  EXPECT_EQ(Count(0, 100, 300, 200, 1), 301 * 101);
  EXPECT_EQ(drawState().monoMask, 0x3333);
  EXPECT_EQ(lineHeight(), 17);
  EXPECT_EQ(textWindow().left, 5);
  EXPECT_EQ(textWindow().top, 6);
  EXPECT_EQ(textWindow().right, 600);
}

TEST_F(MenuStateTest, ItemsComeLastAndEntriesUseTheirOwnLineDistance) {
  Start();
  BuildOverlapMenu(menu);
  menu.entries[2].entryLineHeight = 13;
  DrawMenu(menu, 0, 100);
  const std::vector<int> plain = LineTops();
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(plain[1] - plain[0], 13);
  // The item is drawn over the text entry that lies under it.
  EXPECT_EQ(Pixel(70, 140), 14);
  gfx().ClearDevice();
  menu.entries[2].entryLineHeight = 20;
  SetLineHeight(17);
  DrawMenu(menu, 0, 100);
  std::vector<int> tops = LineTops();
  ASSERT_EQ(tops.size(), 2u);
  EXPECT_EQ(tops[0], plain[0]);
  EXPECT_EQ(tops[1] - tops[0], 20);
  gfx().ClearDevice();
  RedrawMenuEntry(menu, 2);
  EXPECT_EQ(LineTops(), tops);
  EXPECT_EQ(lineHeight(), 17);
}

// Enter on a button: the pressed look in the fill byte's main colour with
// a checkerboard of its second colour through the menu's colour map.
TEST_F(MenuStateTest, PressUsesTheMainFillAndTheRemappedSecond) {
  std::vector<int> held;
  auto owned = std::make_unique<PeekingHost>(std::vector<KeyPair>{Key(key::kEnter)});
  PeekingHost& peek = *owned;
  StartOn(std::move(owned), Adapter::Ega);
  BuildOverlapMenu(menu);
  colourRoles().lightColour = 15;
  colourRoles().shadowColour = 8;
  DrawMenu(menu, 0, 100);
  // The light top line H(x1+1..x2-2, y1+1) of the button at (20, 120): row
  // 121 is odd, so even columns are in the checkerboard.
  peek.peekX = 30;
  peek.peekY = 121;
  EXPECT_EQ(RunMenu(menu), 1);
  EXPECT_EQ(fieldState().fieldFill, 14);
  EXPECT_EQ(fieldState().fieldFillSecond, 6);  // colour 1 through the default map
  EXPECT_EQ(peek.seen, std::vector<int>{6});
  EXPECT_EQ(Pixel(30, 121), 15);
}

TEST_F(MenuStateTest, RunMenuPutsItsStateBack) {
  Start({Ext(key::kRight), Ext(61), Key(key::kEsc)});
  BuildOverlapMenu(menu);
  menu.monoMask = 0x1234;
  DrawMenu(menu, 0, 100);
  SetTextWindow(5, 6, 600, 300);
  SetLineHeight(17);
  EXPECT_EQ(RunMenu(menu), -3);
  EXPECT_EQ(RunMenu(menu), 0);
  EXPECT_EQ(menu.current, -1);
  EXPECT_EQ(drawState().monoMask, 0x3333);
  EXPECT_EQ(lineHeight(), 17);
  EXPECT_EQ(textWindow().left, 5);
  EXPECT_EQ(textWindow().right, 600);
}

TEST_F(MenuTest, MonochromeHighlightIsBlackOnWhite) {
  Open({Ext(key::kRight)}, Adapter::Hercules);
  EXPECT_EQ(colourRoles().panelColour, 6);
  EXPECT_EQ(colourRoles().accentColour, 4);
  // Panel 6 is white; the highlight's checkerboard of 4 is solid black here.
  EXPECT_EQ(Lit(1), 0);
  EXPECT_EQ(Unlit(1), 0);
  EXPECT_EQ(Lit(2), 1);
  EXPECT_THROW(RunMenu(menu), ScriptExhausted);
  EXPECT_EQ(Lit(1), 1);
  EXPECT_EQ(Lit(2), 0);
}

// A map that leaves the item in the black or white it has when plain (11 and
// 10 are both white here, 0 and 4 both black): the highlight inverts the
// fill, the label turns white on it, and a pressed button is held flat in
// the inverted fill too.
TEST_F(MenuStateTest, MonochromeHighlightThatWouldNotShowIsInverted) {
  auto owned = std::make_unique<PeekingHost>(std::vector<KeyPair>{Ext(key::kRight), Key(key::kEnter)});
  PeekingHost& peek = *owned;
  StartOn(std::move(owned), Adapter::Hercules);
  CreateMenu(menu, 2, 3);
  menu.colourMap[11] = 10;
  menu.colourMap[0] = 4;
  SetMenuEntry(menu, 0, {.rect = {0, 0, 300, 100}, .style = {FrameStyle::kNone, 0, 15, 0}});
  SetMenuEntry(menu, 1, {{20, 20, 200, 36}, 34, 17, "ШШШШ"_cp866, {FrameStyle::kOutline, 0, 11, 0}});
  SetMenuEntry(menu, 2, {{20, 50, 200, 66}, 34, 47, "ШШШШ"_cp866, {FrameStyle::kPressableButton, 0, 11, 0}});
  menu.links[0].right = 2;
  DrawMenu(menu, 0, 0);
  // The fill of item 1 is (22, 21)-(198, 35); its label's four letters lie
  // on x 34..64, rows 25..31, each Ш three stems of 6 and a foot of 7.
  const int area = 177 * 15;
  const int labelWhite = 4 * 25;
  EXPECT_EQ(Count(34, 25, 64, 31, 1), labelWhite);
  EXPECT_EQ(Count(22, 21, 198, 35, 1), labelWhite);
  EXPECT_EQ(Pixel(20, 20), 0);  // the outline stays black
  // Item 2 plain: white fill, black label.
  EXPECT_EQ(Count(22, 52, 198, 64, 1), 177 * 13 - labelWhite);
  // Right: item 1 plain again, item 2 highlighted; Enter holds it flat in
  // black over its light top line (x1+1..x2-2, y1+1).
  peek.peekX = 60;
  peek.peekY = 51;
  EXPECT_EQ(RunMenu(menu), 2);
  EXPECT_EQ(Count(22, 21, 198, 35, 1), area - labelWhite);
  EXPECT_EQ(peek.seen, std::vector<int>{0});
  EXPECT_EQ(Count(22, 52, 198, 64, 1), labelWhite);
}

}  // namespace
}  // namespace talmo
