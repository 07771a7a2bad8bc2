#include <string>
#include <vector>

#include "assignment/assignment_check.h"
#include "assignment/assignment_state.h"
#include "platform/cp866.h"
#include "tests/tools/tools_fixture.h"
#include "text/text_engine.h"

namespace talmo {
namespace {

constexpr uint8_t kEnter = 13, kEsc = 27, kF2 = 60, kF3 = 61;

std::vector<KeyPair> Typed(const std::string& text) {
  std::vector<KeyPair> keys;
  for (const char c : text) keys.push_back(Key(static_cast<uint8_t>(c)));
  return keys;
}
std::vector<KeyPair> operator+(std::vector<KeyPair> a, const std::vector<KeyPair>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Enter on the highlighted field, the typed number, Enter.
std::vector<KeyPair> Entry(const std::string& number) {
  return std::vector<KeyPair>{Key(kEnter)} + Typed(number) + std::vector<KeyPair>{Key(kEnter)};
}
std::vector<KeyPair> Backspaces(int n) { return std::vector<KeyPair>(n, Key(key::kBackspace)); }
const std::vector<KeyPair> kF10 = {Ext(key::kF10)};

const char* const kRemark = "нет решения при этих данных";

class CheckScreenTest : public ToolsTest {
 protected:
  void ResetState() override { ResetAssignmentState(); }
  // A started program with the assignment check's state and every layer's
  // under it at their start-up values.
  void StartCheck(std::vector<KeyPair> keys, std::vector<std::function<void()>> probes = {},
                  Adapter adapter = Adapter::Ega) {
    StartTools(std::move(keys), std::move(probes), adapter);
  }
  // The pixels of a rectangle of page 0, row by row.
  std::vector<int> Region(int x1, int y1, int x2, int y2) const {
    std::vector<int> pixels;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  }
  // The input area of the entry screen, where the numbers are typed.
  std::vector<int> InputArea() const {
    const int left = display().centreX - 300;
    return Region(left + 330, 20 + 72, left + 506, 20 + 127);
  }
  // Whether the log holds the line "text X Y: shown", given as "X Y: shown".
  bool DrewLine(const std::string& line) const {
    for (const std::string& l : runLog().linesOf("text "))
      if (l == "text " + line) return true;
    return false;
  }
  static std::string At(int x, int y, const std::string& shown) {
    return std::to_string(x) + " " + std::to_string(y) + ": " + shown;
  }
};

TEST_F(CheckScreenTest, ValueBoxesFormatWithTheBlankInFront) {
  CheckParameters p = DefaultCheckParameters();
  StoreCheckValue(p, kFieldB, 13);
  StoreCheckValue(p, kFieldBeta, 30.8);
  StoreCheckValue(p, kFieldOmega1, 41.5);
  StoreCheckValue(p, kFieldL1, 0.01);
  StoreCheckValue(p, kFieldR1, 5.6);
  StoreCheckValue(p, kFieldR2, 0);
  const char* const expected[kCheckFields] = {" #_6#_",    "#_13#_",    " #_9.00#_",
                                              "#_30.80#_", "#_41.50#_", " #_0.01#_",
                                              " #_5.60#_", " #_1.62#_", " #_0.00#_"};
  for (int field = 1; field <= kCheckFields; ++field)
    EXPECT_EQ(FormatCheckValue(p, field), expected[field - 1]) << field;
}

TEST_F(CheckScreenTest, ArrowsHomeAndEndMoveAlongTheFields) {
  // Field, then the field reached by Left, Up, Right and Down.
  const int moves[kCheckFields][5] = {
      {1, 1, 1, 2, 3}, {2, 1, 2, 3, 4}, {3, 3, 1, 4, 6}, {4, 3, 2, 5, 6}, {5, 4, 2, 6, 7},
      {6, 6, 3, 7, 8}, {7, 6, 5, 8, 9}, {8, 8, 6, 9, 1}, {9, 8, 7, 1, 2},
  };
  const uint8_t arrows[4] = {key::kLeft, key::kUp, key::kRight, key::kDown};
  struct Move {
    int from;
    uint8_t scan;
    int to;
  };
  std::vector<Move> cases;
  for (const auto& row : moves)
    for (int k = 0; k < 4; ++k) cases.push_back({row[0], arrows[k], row[k + 1]});
  cases.push_back({5, key::kHome, 1});
  cases.push_back({5, key::kEnd, 9});
  std::vector<KeyPair> keys;
  for (const Move& m : cases) keys = keys + std::vector<KeyPair>{Ext(m.scan), Key(kEsc)};
  StartCheck(keys);

  MenuDescriptor menu;
  BuildCheckEntryMenu(menu, DefaultCheckParameters());
  DrawMenu(menu, display().centreX - 300, 20);
  for (const Move& m : cases) {
    menu.current = static_cast<int8_t>(m.from);
    EXPECT_EQ(RunMenu(menu), 0);
    EXPECT_EQ(menu.current, -m.to) << "from " << m.from << " by scan " << int(m.scan);
  }
}

// The panel from (centre x - 300, 20) to (centre x + 299, 320); the boxes
// of the instructions, a label and the footer, whose width follows its text.
TEST_F(CheckScreenTest, EntryPanelGeometryOnBothAdapters) {
  for (const Adapter adapter : {Adapter::Ega, Adapter::Hercules}) {
    SCOPED_TRACE(adapter == Adapter::Ega ? "EGA" : "Hercules");
    StartCheck({Ext(key::kF10)}, {}, adapter);
    CheckParameters p = DefaultCheckParameters();
    EnterCheckParameters(p);
    const int x = display().centreX - 300, y = 20, ink = 0;
    const int w = TextWidth("Если Вы закончили ввод параметров, нажмите клавишу^12^bF10"_cp866);
    // Left and right outer lines of rounded and button frames, at mid height.
    const struct {
      int x1, y1, x2, y2;
    } boxes[] = {{0, 0, 599, 300}, {49, 16, 550, 65}, {175, 92, 222, 112}, {300 - w / 2 - 20, 264, 319 + w / 2, 284}};
    for (const auto& b : boxes) {
      const int mid = y + (b.y1 + b.y2) / 2;
      EXPECT_EQ(Pixel(x + b.x1, mid), ink) << b.x1;
      EXPECT_EQ(Pixel(x + b.x2, mid), ink) << b.x2;
      if (b.x1 > 0) {  // inside the panel
        EXPECT_NE(Pixel(x + b.x1 - 1, mid), ink) << b.x1;
      }
      EXPECT_EQ(Pixel(x + (b.x1 + b.x2) / 2, y + b.y2), ink) << b.y2;
    }
    EXPECT_EQ(Count(0, 0, display().maxX, y - 1, ink), (display().maxX + 1) * y) << "nothing above";
    EXPECT_TRUE(DrewLine(At(x + 300 - w / 2, y + 263, "Если Вы закончили ввод параметров, нажмите клавишу F10")));
    EXPECT_TRUE(DrewLine(At(x + 340, y + 140, "ω1 =")));
    EXPECT_TRUE(DrewLine(At(x + 385, y + 220, " 0.45")));
  }
}

// New values for three fields: A is refused as 18.5 and 19 before 13 is
// taken, L1 is refused as 0.005, α takes 30.8; the old value holds while
// the student corrects the number.
TEST_F(CheckScreenTest, RefusedNumbersKeepTheOldValueUntilOneIsAccepted) {
  CheckParameters p = DefaultCheckParameters();
  const std::vector<KeyPair> keys =
      Entry("18.5") + Backspaces(4) + Typed("19") + std::vector<KeyPair>{Key(kEnter)} +
      Backspaces(2) + Typed("13") + std::vector<KeyPair>{Key(kEnter), Ext(key::kDown), Ext(key::kDown)} +
      Entry("0.005") + Backspaces(5) + Typed("0.5") + std::vector<KeyPair>{Key(kEnter), Ext(key::kUp)} +
      Entry("30.8") + kF10;
  std::vector<std::function<void()>> probes(keys.size());
  std::vector<int> emptyInputArea;
  probes[0] = [&] { emptyInputArea = InputArea(); };
  // The keys before the syntax message's correction and the range
  // message's correction.
  probes[6] = [&] {
    EXPECT_TRUE(Drew("Ошибка в записи целого числа"));
    EXPECT_EQ(p[kFieldA], 6);
  };
  probes[13] = [&] {
    EXPECT_TRUE(Drew("Значение вне допустимого диапазона"));
    EXPECT_EQ(p[kFieldA], 6);
    EXPECT_EQ(p.groupA, 6);
  };
  probes[keys.size() - 1] = [&] { EXPECT_TRUE(InputArea() == emptyInputArea) << "input area not cleared"; };
  StartCheck(keys, probes);
  EnterCheckParameters(p);
  EXPECT_EQ(headless().stepsLeft(), 0u);

  EXPECT_EQ(p[kFieldA], 13);
  EXPECT_EQ(p.groupA, 13);
  EXPECT_EQ(p[kFieldL1], 0.5);
  EXPECT_EQ(p[kFieldAlpha], 30.8);
  const CheckParameters defaults = DefaultCheckParameters();
  for (const int field : {kFieldB, kFieldBeta, kFieldOmega1, kFieldR1, kFieldL2, kFieldR2})
    EXPECT_EQ(p[field], defaults[field]) << field;
  int rangeMessages = 0;
  for (const std::string& t : TextsDrawn()) rangeMessages += t.find("Значение вне допустимого диапазона") != std::string::npos;
  EXPECT_EQ(rangeMessages, 2);
  // The new values in their boxes, the panel's top left at (19, 20).
  EXPECT_TRUE(DrewLine("124 109: 13"));
  EXPECT_TRUE(DrewLine("124 209:  0.50"));
  EXPECT_TRUE(DrewLine("124 160: 30.80"));
}

// Esc, Tab and the other function keys do not leave the screen (Esc takes
// the highlight off and puts it back); the consultant draws on the other
// page, the calculator over the instructions box, which is drawn again when
// it closes: the entry screen is as it was after each.
TEST_F(CheckScreenTest, KeysThatDoNotLeaveAndHelpAndCalculatorKeepTheScreen) {
  const std::vector<KeyPair> keys = std::vector<KeyPair>{
      Key(kEsc), Key(key::kTab), Ext(kF3),
      Ext(key::kF1), Ext(key::kUp), Key(kEnter), Key(' '),                  // consultant: the way out
      Ext(kF2), Key(kEnter)} + Typed("2*0.45") +
      std::vector<KeyPair>{Key(kEnter), Key('y'), Key(' '), Ext(key::kRight), Key(kEnter),  // calculator
                           Ext(key::kF10)};
  std::vector<uint8_t> before;
  std::vector<std::function<void()>> probes(keys.size());
  probes[0] = [&] { before = PageBytes(0); };
  probes[3] = [&] { EXPECT_TRUE(PageBytes(0) == before) << "after Esc, Tab and F3"; };
  probes[7] = [&] { EXPECT_TRUE(PageBytes(0) == before) << "after the consultant"; };
  probes[keys.size() - 1] = [&] { EXPECT_TRUE(PageBytes(0) == before) << "after the calculator"; };
  StartCheck(keys, probes);
  CheckParameters p = DefaultCheckParameters();
  EnterCheckParameters(p);
  EXPECT_EQ(headless().stepsLeft(), 0u);
  EXPECT_TRUE(Drew("0.90000"));
  EXPECT_TRUE(Drew("Успехов Вам!"));
  const CheckParameters defaults = DefaultCheckParameters();
  for (int field = 1; field <= kCheckFields; ++field) EXPECT_EQ(p[field], defaults[field]) << field;
}

// The result panel's boxes: the data and answer boxes start 30 pixels left
// of the centred header and end as far from the right edge; the greeting's
// box starts 50 pixels left of its centred text.
TEST_F(CheckScreenTest, ResultPanelGeometryOnBothAdapters) {
  for (const Adapter adapter : {Adapter::Ega, Adapter::Hercules}) {
    SCOPED_TRACE(adapter == Adapter::Ega ? "EGA" : "Hercules");
    StartCheck({}, {}, adapter);
    ShowCheckResult(DefaultCheckParameters());
    const int maxX = display().maxX, centreX = display().centreX;
    const int x0 = centreX - TextWidth("A    B    #a    #b    #w#<1#=\tL#<1#=\tL#<2#=\tR#<1#=\t r#<2#=") / 2;
    const int paper = display().monoDisplay ? 1 : 11, ink = 0;
    // Outer frame lines in ink at the box edges, the box's paper inside.
    for (const auto& [y1, y2] : {std::pair{173, 231}, std::pair{243, 278}}) {
      const int left = x0 - 30, right = maxX - left, mid = (y1 + y2) / 2;
      EXPECT_EQ(Pixel(left, mid), ink);
      EXPECT_EQ(Pixel(right, mid), ink);
      EXPECT_EQ(Pixel(left + 6, mid), paper);
      EXPECT_EQ(Pixel(right - 6, mid), paper);
      EXPECT_EQ(Pixel((left + right) / 2, y1), ink);
      EXPECT_EQ(Pixel((left + right) / 2, y2), ink);
      EXPECT_NE(Pixel(left - 1, mid), ink);
      EXPECT_NE(Pixel((left + right) / 2, y1 - 1), ink);
    }
    const int greetingLeft =
        centreX - TextWidth("\tУважаемый коллега^2!\t\nДавайте сравним результаты^2..."_cp866) / 2 - 50;
    EXPECT_EQ(Pixel(greetingLeft, 142), ink);
    EXPECT_EQ(Pixel(maxX - greetingLeft, 142), ink);
    EXPECT_NE(Pixel(greetingLeft - 1, 142), ink);
    // The panel across the whole width from y 102 to 297.
    EXPECT_EQ(Pixel(0, 200), ink);
    EXPECT_EQ(Pixel(maxX, 200), ink);
    EXPECT_EQ(Pixel(centreX, 102), ink);
    EXPECT_EQ(Pixel(centreX, 297), ink);
    EXPECT_EQ(Count(0, 0, maxX, 100, ink), (maxX + 1) * 101) << "nothing above the panel";

    // The texts: the header at x0, the data line 8 pixels left of it, the
    // answer's values 130 pixels right of it; the dashes for R1 and r2 are
    // struck blanks.
    EXPECT_TRUE(DrewLine(At(x0, 191, "A B α β ω1 L1 L2 R1 r2")));
    EXPECT_TRUE(DrewLine(At(x0 - 8, 207, " 6 11 9 11 3 1.44 1.62       ")));
    EXPECT_TRUE(DrewLine(At(x0, 247, "Ответ: ω2 = vD =")));
    EXPECT_TRUE(DrewLine(At(x0 + 130, 247, "   2.700 0.697")));
    EXPECT_FALSE(Drew(kRemark));
  }
}

TEST_F(CheckScreenTest, NoValueShowsTheDashAndTheRemarkNeverNanOrInf) {
  for (const auto& [field, value] : {std::pair{kFieldAlpha, 0.0}, std::pair{kFieldBeta, 0.0}}) {
    StartCheck({});
    CheckParameters p = DefaultCheckParameters();
    StoreCheckValue(p, kFieldA, 1);
    StoreCheckValue(p, kFieldB, 1);
    StoreCheckValue(p, field, value);
    ShowCheckResult(p);
    const int x0 = display().centreX - TextWidth("A    B    #a    #b    #w#<1#=\tL#<1#=\tL#<2#=\tR#<1#=\t r#<2#=") / 2;
    EXPECT_TRUE(DrewLine(At(x0 + 130, 259, kRemark))) << field;
    for (const std::string& t : TextsDrawn()) {
      EXPECT_EQ(t.find("nan"), std::string::npos) << t;
      EXPECT_EQ(t.find("inf"), std::string::npos) << t;
    }
  }
}

// The remark lies under the values, 12 rows lower: its letters fill rows
// 269 to 273 (their descenders 275), while the subscripts of ω2 and vD end
// on row 266 (the lowered cell starts 10 rows under the line's top at 247,
// its digits and capitals end on the cell's row 9); rows 267 and 268 stay
// clear, and row 276 above the box's lower edge.
TEST_F(CheckScreenTest, TheRemarkStandsClearOfTheSubscriptsAndTheBoxEdge) {
  for (const Adapter adapter : {Adapter::Ega, Adapter::Hercules}) {
    SCOPED_TRACE(adapter == Adapter::Ega ? "EGA" : "Hercules");
    StartCheck({}, {}, adapter);
    CheckParameters p = DefaultCheckParameters();
    StoreCheckValue(p, kFieldA, 1);
    StoreCheckValue(p, kFieldAlpha, 0);
    ShowCheckResult(p);
    const int x0 = display().centreX - TextWidth("A    B    #a    #b    #w#<1#=\tL#<1#=\tL#<2#=\tR#<1#=\t r#<2#=") / 2;
    const int paper = display().monoDisplay ? 1 : 11;
    const int left = x0 + 130, right = left + TextWidth(Utf8ToCp866(kRemark).c_str()) - 1;
    ASSERT_TRUE(DrewLine(At(left, 259, kRemark)));
    for (const int row : {267, 268, 276})
      EXPECT_EQ(Count(left, row, right, row, paper), right - left + 1) << "row " << row;
    EXPECT_LT(Count(left, 269, right, 269, paper), right - left + 1);
    EXPECT_LT(Count(left, 273, right, 273, paper), right - left + 1);
  }
}

// Entry screen, result panel, a key, "no": the entry screen again with the
// values of the pass before; "yes" ends the visit. The next visit starts
// from the defaults again.
TEST_F(CheckScreenTest, VisitKeepsValuesUntilYesAndStartsAgainFromDefaults) {
  const std::vector<KeyPair> firstVisit = std::vector<KeyPair>{Ext(key::kDown)} + Entry("30.8") + kF10 +
                                          std::vector<KeyPair>{Key(' '), Key('n')} + kF10 +
                                          std::vector<KeyPair>{Key(' '), Key('y')};
  const std::vector<KeyPair> secondVisit = kF10 + std::vector<KeyPair>{Key(kEsc), Key('Y')};
  StartCheck(firstVisit + secondVisit);
  CheckVisit();
  const std::vector<std::string> first = TextsDrawn();
  CheckVisit();
  EXPECT_EQ(headless().stepsLeft(), 0u);

  auto count = [](const std::vector<std::string>& texts, const std::string& what) {
    int n = 0;
    for (const std::string& t : texts) n += t.find(what) != std::string::npos;
    return n;
  };
  const std::vector<std::string> all = TextsDrawn();
  const std::vector<std::string> second(all.begin() + static_cast<long>(first.size()), all.end());
  // α is shown as 30.80 once entered and again on the second entry screen;
  // the data line shows 30 both times.
  EXPECT_EQ(count(first, "30.80"), 2);
  EXPECT_EQ(count(first, " 6 11 30 11 3 1.44 1.62"), 2);
  EXPECT_EQ(count(first, "Закончили ли Вы работу по проверке задания"), 2);
  EXPECT_EQ(count(second, "30.80"), 0);
  EXPECT_EQ(count(second, " 6 11 9 11 3 1.44 1.62"), 1);
  EXPECT_EQ(count(second, "Закончили ли Вы работу по проверке задания"), 1);
}

}  // namespace
}  // namespace talmo
