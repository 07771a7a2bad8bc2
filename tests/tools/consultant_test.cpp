#include "tools/consultant.h"

#include <cctype>
#include <cstring>

#include "platform/cp866.h"
#include "text/text_engine.h"
#include "tools/help_pages.h"
#include "tools_fixture.h"
#include "ui/field.h"

namespace talmo {
namespace {

constexpr int kEsc = 27, kEnter = 13;

// A point of item i's fill that its text never reaches.
struct ItemPoint {
  int x, y;
};
// The anchor follows the menu's staircase, each item 24 pixels further left and 26 lower. On EGA,
// with maxX 639, item 3 gives x = 567 and y = 126, so the point is (547, 134), inside the box
// 198...557 by 126...142 that the layout test expects.
ItemPoint FillOf(int item) {
  const int x = display().maxX - 24 * item, y = 74 + 26 * (item - 1);
  return {x - 20, y + 8};
}

class ConsultantTest : public ToolsTest {
 protected:
  // Page 1 is named outright because the menu is drawn there, while the caller's picture stays on
  // page 0.
  int ItemColour(int item) {
    const ItemPoint p = FillOf(item);
    return Pixel(p.x, p.y, 1);
  }
  // Only `item` shows the highlighted fill.
  void ExpectHighlighted(int item) {
    // All ten items are looked at, so a highlight left behind on the previous item fails too.
    // Colour 10 is what the menu's colour map gives for the plain fill 3.
    for (int i = 1; i <= 10; ++i)
      EXPECT_EQ(ItemColour(i), i == item ? 10 : 3) << "item " << i << " (expected " << item << ")";
  }
};

// The help handler takes no arguments, so it reaches the test's counter through this pointer. It
// must point at a live counter before the handler can run.
int* openings = nullptr;
void CountOpening() { ++*openings; }

TEST_F(ConsultantTest, AfterAPageAndAKeyTheNextItemIsHighlighted) {
  // Enter opens page 1 and 'x' leaves it, so the probe before End already sees item 2 highlighted.
  // End then jumps to item 10.
  StartTools({Key(kEnter), Key('x'), Ext(key::kEnd), Key(kEnter), Key('x')},
             {nullptr, [&] { EXPECT_EQ(Pixel(300, HelpPageOf(1).bottom - 7, 1), 11); },
              [&] { ExpectHighlighted(2); }});
  OpenConsultant();
  EXPECT_TRUE(Drew("Как ответить на вопрос программы."));
}

TEST_F(ConsultantTest, AfterTheNinthPageTheWayOutIsHighlighted) {
  // The first Up wraps from item 1 to item 10 and the second reaches item 9. After page 9 the
  // highlight is on item 10, so Enter leaves without another arrow key.
  StartTools({Ext(key::kUp), Ext(key::kUp), Key(kEnter), Key('x'), Key(kEnter), Key('x')},
             {nullptr, [&] { ExpectHighlighted(10); }, [&] { ExpectHighlighted(9); }, nullptr,
              [&] { ExpectHighlighted(10); }});
  OpenConsultant();
  EXPECT_TRUE(Drew("Об ошибках при наборе."));
}

TEST_F(ConsultantTest, EscDoesNotCloseItAndKeepsTheHighlight) {
  // Down after Esc moves the highlight from 1 to 2, which shows that the menu is still taking
  // keys.
  StartTools({Key(kEsc), Ext(key::kDown), Ext(key::kEnd), Key(kEnter), Key('x')},
             {nullptr, [&] { ExpectHighlighted(1); }, [&] { ExpectHighlighted(2); }});
  OpenConsultant();
}

TEST_F(ConsultantTest, FunctionKeysDoNothing) {
  int count = 0;
  openings = &count;
  // The probe stands before Down, when all three function keys have been read.
  StartTools({Ext(key::kF1), Ext(key::kF2), Ext(key::kF10), Ext(key::kDown), Ext(key::kEnd),
              Key(kEnter), Key('x')},
             {nullptr, nullptr, nullptr, [&] {
                ExpectHighlighted(1);
                EXPECT_EQ(gfx().visualPage(), 1);
              }});
  // This must follow StartTools, which clears the help system; installed earlier, the handler
  // would be gone and the count would stay 0 whatever the keys did.
  SetHelpSystem(CountOpening);
  OpenConsultant();
  EXPECT_EQ(count, 0);
  // The menu itself does not draw this sentence, so finding it means that page 1 was opened.
  EXPECT_FALSE(Drew("Как ответить на вопрос программы."));
}

// A key the screen under it serves (the training's F9 in an answer line) is
// not the consultant's: F9 there does nothing, and its waits do not name it.
TEST_F(ConsultantTest, TheCallersServedKeyIsNotServedInside) {
  int served = 0;
  bool named = false;
  StartTools({Ext(key::kF9), Ext(key::kEnd), Key(kEnter), Key('x')},
             {[&] { named = named || headless().lastWait().statement; },
              [&] { named = named || headless().lastWait().statement; }});
  const ServedKeyScope statement({key::kF9, [&] { ++served; }});
  OpenConsultant();
  EXPECT_EQ(served, 0);
  EXPECT_FALSE(named);
}

TEST_F(ConsultantTest, ClosingTextStandsUntilAKey) {
  StartTools({Ext(key::kEnd), Key(kEnter), Key('x')}, {nullptr, nullptr, [&] {
                EXPECT_EQ(gfx().visualPage(), 1);
                // The box's fill, left of its text.
                const int w = TextWidth("\t\t\t ^RУспехов Вам!^D\n\n\t\t\t\t Нажмите клавишу^12^BEnter"_cp866);
                // The box is centred and reaches 20 pixels beyond its text, so x1 is its left
                // side: x1 + 12 falls in the margin and x1 - 3 outside.
                const int x1 = display().centreX - w / 2 - 20;
                EXPECT_EQ(Pixel(x1 + 12, 192, 1), 10);
                EXPECT_EQ(Pixel(x1 - 3, 192, 1), 15);  // the white background around it
              }});
  OpenConsultant();
  EXPECT_TRUE(Drew("Успехов Вам!"));
  // No step is left only if the closing text took the last key.
  EXPECT_EQ(headless().stepsLeft(), 0u);
}

// Whoever opens it, the consultant has white light edges while it is open
// and gives the caller's back when it closes.
TEST_F(ConsultantTest, ItsLightEdgesAreWhiteWhileItIsOpen) {
  int during = -1;
  StartTools({Ext(key::kEnd), Key(kEnter), Key('x')}, {[&] { during = colourRoles().lightColour; }});
  colourRoles().lightColour = 3;
  OpenConsultant();
  EXPECT_EQ(during, 15);
  EXPECT_EQ(colourRoles().lightColour, 3);
}

// The caller's screen is on page 0; the consultant draws only on page 1 and
// shows page 0 again, with the caller's drawing colour.
class ConsultantPagesTest : public ConsultantTest, public ::testing::WithParamInterface<Adapter> {};

TEST_P(ConsultantPagesTest, CallersPageIsUntouched) {
  const std::vector<KeyPair> keys = {Key(kEnter), Key('x'),          Key(kEnter), Key('x'),
                                     Key(kEsc),   Ext(key::kF2),     Ext(key::kUp), Key(kEnter),
                                     Key('x'),    Ext(key::kEnd),    Key(kEnter), Key('x')};
  std::vector<uint8_t> before;
  StartTools(keys,
             {nullptr,
              [&] {
                // A page is shown: the panel on the visual page 1.
                EXPECT_EQ(gfx().visualPage(), 1);
                EXPECT_EQ(video().pixel(1, 300, HelpPageOf(1).bottom - 7), display().monoDisplay ? 1 : 11);
                EXPECT_EQ(video().pixel(1, 40, 100), 0);
              }},
             GetParam());
  EligiKampon({{20, 20, display().maxX - 20, 300}, 40, 40, "Экран, с которого вызвана помощь"_cp866,
               {FrameStyle::kRoundedButton, 0, 6, 0}});
  SetColour(5);
  before = PageBytes(0);
  OpenConsultant();
  EXPECT_EQ(PageBytes(0), before);
  EXPECT_EQ(gfx().visualPage(), 0);
  EXPECT_EQ(gfx().activePage(), 0);
  EXPECT_EQ(display().activePage, 0);
  EXPECT_EQ(drawState().currentColour, 5);
  EXPECT_EQ(headless().stepsLeft(), 0u);
  EXPECT_NE(PageBytes(1), std::vector<uint8_t>(before.size(), 0));
}

// Each button's shade shows 4 rows above it and 6 columns right of it, as a
// checkerboard of black and the light colour (the light pixels where x + y
// is odd): light grey on the EGA, white on the Hercules adapter.
TEST_P(ConsultantPagesTest, ShadesShowAsAHalftone) {
  StartTools({Ext(key::kEnd), Key(kEnter), Key('x')}, {[&] {
                const int light = display().monoDisplay ? 1 : 7;
                for (int item = 1; item <= 10; ++item) {
                  const int x = display().maxX - 24 * item, y = 74 + 26 * (item - 1);
                  auto expect = [&](int px, int py) {
                    ASSERT_EQ(Pixel(px, py, 1), (px + py) % 2 ? light : 0)
                        << "item " << item << " at " << px << ", " << py;
                  };
                  for (int py = y - 4; py < y; ++py)
                    for (int px = x - 363; px <= x - 4; ++px) expect(px, py);
                  for (int py = y; py <= y + 12; ++py)
                    for (int px = x - 9; px <= x - 4; ++px) expect(px, py);
                }
              }},
             GetParam());
  OpenConsultant();
}

INSTANTIATE_TEST_SUITE_P(Adapters, ConsultantPagesTest,
                         ::testing::Values(Adapter::Ega, Adapter::Hercules));

TEST(ConsultantMenu, LayoutLinksAndColourMap) {
  ResetToolsState();
  MenuDescriptor menu;
  BuildConsultantMenu(menu);
  EXPECT_EQ(menu.itemCount, 10);
  EXPECT_EQ(menu.lastEntry, 20);
  EXPECT_EQ(menu.current, 1);
  // Item 3 of the EGA screen: X = 567, Y = 126; its shade 4 up and 6 right.
  EXPECT_EQ(menu.entries[3].x1, 198);
  EXPECT_EQ(menu.entries[3].y1, 126);
  EXPECT_EQ(menu.entries[3].x2, 557);
  EXPECT_EQ(menu.entries[3].y2, 142);
  EXPECT_EQ(menu.entries[3].textX, 212);
  EXPECT_EQ(menu.entries[3].textY, 123);
  EXPECT_EQ(menu.entries[13].x1, 204);
  EXPECT_EQ(menu.entries[13].y1, 122);
  EXPECT_EQ(menu.entries[13].x2, 563);
  EXPECT_EQ(menu.entries[13].y2, 138);
  EXPECT_EQ(menu.entries[13].fillColour, 112);
  EXPECT_EQ(menu.entries[13].frameType, 0);
  EXPECT_EQ(menu.entries[3].frameType, 1);
  EXPECT_EQ(menu.entries[3].fillColour, 3);
  EXPECT_EQ(menu.entries[0].frameType, 2);
  EXPECT_EQ(menu.entries[0].fillColour, 15);
  EXPECT_EQ(menu.entries[0].textX, 31);
  EXPECT_EQ(menu.entries[0].textY, 12);
  EXPECT_NE(std::strchr(menu.entries[0].text.c_str(), 'e'), nullptr);  // the Latin e of "выбeрите"
  EXPECT_EQ(menu.links[0].up, 10);
  EXPECT_EQ(menu.links[9].down, 1);
  EXPECT_EQ(menu.links[4].up, 4);
  EXPECT_EQ(menu.links[4].down, 6);
  EXPECT_EQ(menu.links[4].left, 5);
  EXPECT_EQ(menu.links[4].right, 5);
  const uint8_t expectedMap[16] = {4, 6, 5, 10, 0, 2, 1, 0, 15, 9, 3, 12, 11, 10, 9, 8};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(menu.colourMap[c], expectedMap[c]) << "colour " << c;
}

TEST(ConsultantMenu, MonochromeButtonsUseColour11) {
  ResetToolsState();
  display().monoDisplay = true;
  display().maxX = 719;
  MenuDescriptor menu;
  BuildConsultantMenu(menu);
  EXPECT_EQ(menu.entries[1].fillColour, 11);
  EXPECT_EQ(menu.colourMap[11], 10);
  EXPECT_EQ(menu.colourMap[10], 11);
  EXPECT_EQ(menu.colourMap[3], 4);  // the default map: 3 -> 7 - 3
  EXPECT_EQ(menu.entries[1].x1, 719 - 24 - 369);
  ResetToolsState();
}

// The panels' heights and the places of the first lines.
TEST(HelpPages, LineCountsAndPanels) {
  struct Row {
    int lines, bottom, textX, textY;
  };
  // Lines are 13 pixels apart and the last needs 22. Page 2 is the tightest: 16 + 18 * 13 + 22 =
  // 272, against a bottom of 278.
  const Row rows[kHelpPages] = {{10, 175, 95, 22}, {19, 278, 80, 16}, {12, 211, 80, 22},
                                {8, 153, 80, 22},  {14, 234, 80, 22}, {14, 239, 80, 22},
                                {6, 130, 80, 22},  {11, 196, 80, 22}, {24, 347, 80, 13}};
  for (int item = 1; item <= kHelpPages; ++item) {
    const HelpPage& page = HelpPageOf(item);
    const Row& row = rows[item - 1];
    EXPECT_EQ(page.lineCount, row.lines) << "page " << item;
    EXPECT_EQ(page.bottom, row.bottom) << "page " << item;
    EXPECT_EQ(page.textX, row.textX) << "page " << item;
    EXPECT_EQ(page.textY, row.textY) << "page " << item;
    // The last line's strip stays above the panel's lower frame.
    EXPECT_LE(page.textY + (page.lineCount - 1) * 13 + 22, page.bottom) << "page " << item;
  }
}

class HelpPageLayout : public ScreenTest {
 protected:
  void SetUp() override { ResetToolsState(); }
};

// Every line stays inside its panel's text window, and a line that breaks
// a word is justified to the page's right edge.
TEST_F(HelpPageLayout, LinesFitAndBrokenLinesAreFlush) {
  Start();
  constexpr int kTextRight = 594 - 9;
  for (int item = 1; item <= kHelpPages; ++item) {
    const HelpPage& page = HelpPageOf(item);
    int edge = 0;
    for (int i = 0; i < page.lineCount; ++i) edge = std::max(edge, page.textX + TextWidth(page.lines[i]));
    EXPECT_LE(edge, kTextRight) << "page " << item;
    // A second pass is needed because the edge is known only once every line has been measured.
    for (int i = 0; i < page.lineCount; ++i) {
      const std::string line = page.lines[i];
      if (line.size() >= 3 && line.compare(line.size() - 3, 3, "-#=") == 0) {
        EXPECT_EQ(page.textX + TextWidth(page.lines[i]), edge)
            << "page " << item << " line " << i << ": " << Cp866ToUtf8(line);
      }
    }
  }
}

// A letter of the pages: Latin, or Cyrillic in CP866.
bool IsLetter(unsigned char c) {
  // In CP866 the Cyrillic letters lie in two ranges, with frame characters between them. The
  // unsigned parameter keeps bytes from 0x80 up valid for isalpha.
  return std::isalpha(c) || (c >= 0x80 && c <= 0xAF) || (c >= 0xE0 && c <= 0xF1);
}
// A gap of one or two pixels spaces the letters of a word out to justify
// its line; wider gaps stand between words.
bool IsLetterGap(const std::string& s, size_t at) {
  // The character after the digit decides: "^1" before a letter is a one-pixel gap, while "^12" is
  // a gap of twelve and is kept.
  return at + 1 < s.size() && s[at] == '^' && (s[at + 1] == '1' || s[at + 1] == '2') &&
         (at + 2 == s.size() || !std::isdigit(static_cast<unsigned char>(s[at + 2])));
}
std::string WithoutLetterGaps(const std::string& s) {
  std::string plain;
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsLetterGap(s, i)) {
      // Steps over the digit; the loop's own increment then passes the caret's pair.
      ++i;
      continue;
    }
    plain += s[i];
  }
  return plain;
}

// Every word hyphenated at a line end joins with the start of the next line
// into the word the page means.
TEST(HelpPages, HyphenatedWordsJoinIntoWords) {
  std::vector<std::string> joined;
  for (int item = 1; item <= kHelpPages; ++item) {
    const HelpPage& page = HelpPageOf(item);
    // Stops before the last line, which has no following line to join with.
    for (int i = 0; i + 1 < page.lineCount; ++i) {
      const std::string line = WithoutLetterGaps(page.lines[i]);
      if (line.size() < 4 || line.compare(line.size() - 3, 3, "-#=") != 0) continue;
      // Walks back from the hyphen to the start of the word's first part. A line ending in
      // "выра-#=" before one starting with "жение" would give "выражение".
      size_t start = line.size() - 3;
      while (start > 0 && IsLetter(static_cast<unsigned char>(line[start - 1]))) --start;
      const std::string head = line.substr(start, line.size() - 3 - start);
      if (head.empty()) continue;  // a dash between words, not a break
      const std::string next = WithoutLetterGaps(page.lines[i + 1]);
      // Leading tabs and '#' codes are not part of the word; a '#' takes the character after it
      // along, hence the step of 2.
      size_t from = 0;
      while (from < next.size() && (next[from] == '\t' || next[from] == '#')) from += next[from] == '#' ? 2 : 1;
      size_t end = from;
      while (end < next.size() && IsLetter(static_cast<unsigned char>(next[end]))) ++end;
      joined.push_back(Cp866ToUtf8(head + next.substr(from, end - from)));
    }
  }
  // The words stand in page and line order with repeats kept, so moving a single break changes the
  // list.
  const std::vector<std::string> expected = {
      "выражение", "равносильном", "заглавными", "набирайте", "неявное",    "порядок",
      "записанное", "нажмите",     "Например",   "тригонометрических", "набирается", "выражение",
      "клавиши",   "исправлять"};
  EXPECT_EQ(joined, expected);
}

}  // namespace
}  // namespace talmo
