/*
 * Scripted keystrokes drive the parameter screen, and what the screen stored and drew is then
 * compared with values worked out beforehand. A test builds its keys, starts the screens, picks a
 * variant, loads its defaults and calls EnterManipulatorParameters, which works through the keys
 * until the screen is left. Results are read from the shared variant state, the restriction
 * strip's state and the record of drawn texts. Probes look at the menu or the pixels between two
 * keys, for states that are gone by the end.
 */
#include "manipulator/parameters.h"

#include <gtest/gtest.h>

#include <cstring>

#include "formula/variables.h"
#include "tests/manipulator/manipulator_fixture.h"

namespace talmo {
namespace {

// Codes for Keys::Ext, which sends them with a zero character byte; passed to Key they would be
// ordinary characters.
constexpr uint8_t kF2 = 60, kF10 = 68, kCtrlF10 = 103, kHome = 71, kEnd = 79;

// One Backspace removes one typed character, so n must be the length of the text still in the
// field. The byte count from strlen serves because the numbers typed here are plain ASCII.
Keys Erase(int n) {
  Keys k;
  for (int i = 0; i < n; ++i) k.Backspace();
  return k;
}

class ParametersTest : public ManipulatorTest {
 protected:
  // The parameter screen of variant `variant` with its default data, as
  // described.
  void Run(int variant, const Keys& keys, std::vector<std::function<void()>> probes = {}) {
    StartScreens(keys, std::move(probes));
    // This has to precede SetVariantDefaults: classic mode also decides which starting data a
    // variant gets, and the expected numbers of the tests using Run rest on the shared data.
    UseClassic();
    variantState().currentVariant = static_cast<int16_t>(variant);
    // The title is "7" whatever the variant. It is currentVariant that decides, for example,
    // whether the strip works on xD(0) or yD(0).
    SetVariantTitle("7");
    SetVariantDefaults(false);
    ApplyVariantStructure();
    EnterManipulatorParameters(menu);
    // A shorter count means the screen ended before the script did, so later keys never reached
    // the field they were meant for.
    EXPECT_EQ(KeysRead(), keys.size());
  }
  // A member rather than a local of Run, so that a probe can read the current field while the
  // screen is still running.
  MenuDescriptor menu;
};

TEST_F(ParametersTest, EachFieldTakesOnlyAWellWrittenNumberWithinItsRange) {
  struct Case {
    const char* name;
    Keys toField;
    const char* typed;
    const char* message;    // null when the value is taken
    const char* corrected;  // typed after the refusal
    // The menu's number for the field, which ParameterValue takes as well.
    int field;
    double stored;
    const char* shown;
  } cases[] = {
      {"r1 lowest", Keys(), "0.37", nullptr, nullptr, 1, 0.37, "0.370"},
      {"r1 highest", Keys(), "1.4", nullptr, nullptr, 1, 1.4, "1.400"},
      {"r1 too short", Keys(), "0.369", "Значение вне допустимого диапазона", "0.5", 1, 0.5, "0.500"},
      {"r1 too long", Keys(), "1.41", "Значение вне допустимого диапазона", "0.5", 1, 0.5, "0.500"},
      {"no leading digit", Keys(), ".5", "Ошибка в записи вещественного числа", "0.5", 1, 0.5, "0.500"},
      {"no digit after the point", Keys(), "5.", "Ошибка в записи вещественного числа", "1", 1, 1, "1.000"},
      {"delta", Keys().Ext(kEnd).Up(), "0.01", nullptr, nullptr, 15, 0.01, "0.010"},
      {"delta too coarse", Keys().Ext(kEnd).Up(), "0.06", "Значение вне допустимого диапазона", "0.059", 15,
       0.059, "0.059"},
      {"tau", Keys().Ext(kEnd), "2", nullptr, nullptr, 16, 2, "2.000"},
      {"xD(0)", Keys().Right().Down().Down(), "-0.748", nullptr, nullptr, 9, -0.748, "-0.748"},
      {"phi3", Keys().Right().Right().Right(), "6.2", nullptr, nullptr, 6, 6.2, "6.200"},
      {"beta y", Keys().Ext(kEnd).Right().Down(), "100", nullptr, nullptr, 14, 100, "100.000"},
  };
  for (const Case& c : cases) {
    // Enter opens the field and a second Enter submits the text. With toField empty the cursor is
    // still on field 1, r1.
    Keys keys = Keys().Then(c.toField).Enter().Type(c.typed).Enter();
    // A refused value stays to be corrected.
    if (c.message) keys.Then(Erase(static_cast<int>(std::strlen(c.typed)))).Type(c.corrected).Enter();
    keys.Ext(kF10);
    Run(7, keys);
    EXPECT_DOUBLE_EQ(ParameterValue(c.field), c.stored) << c.name;
    // Neither message may appear for a value that is taken; which of the two a refused value gets
    // is checked next.
    EXPECT_EQ(Drew("Значение вне допустимого диапазона") || Drew("Ошибка в записи вещественного числа"),
              c.message != nullptr)
        << c.name;
    if (c.message) {
      EXPECT_TRUE(Drew(c.message)) << c.name;
    }
    EXPECT_TRUE(Drew(c.shown)) << c.name;
    // τ sets the frame interval too.
    if (c.field == kFieldTau) {
      // The motion has 160 intervals, so τ = 2 gives 2 / 160 = 0.0125.
      EXPECT_DOUBLE_EQ(variantState().data.frameInterval, 0.0125);
    }
  }
}

TEST_F(ParametersTest, ArrowsFollowTheScreensLayout) {
  const Keys path = Keys()
                        .Down().Down().Down().Down().Down()   // 1 2 3 15 16 4
                        .Right().Right().Right().Left()       // 5 6 7 3
                        .Right().Right().Down().Down()        // 7 8 10 12
                        .Left().Left().Up().Down().Down()     // 11 15 3 15 16
                        .Right().Down().Left().Up().Up()      // 13 14 16 15 3
                        .Ext(kF10);
  std::vector<int> visited;
  // One probe for each key, run before that key is acted on: the first records the starting field
  // 1, and the last, ahead of F10, records the field reached by the final arrow.
  std::vector<std::function<void()>> probes(path.size(), [&] { visited.push_back(menu.current); });
  Run(7, path, probes);
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 15, 16, 4, 5, 6, 7, 3, 7, 8, 10, 12, 11, 15, 3, 15, 16,
                                       13, 14, 16, 15, 3}));
}

TEST_F(ParametersTest, TheStripSetsTheRangeOfTheInitialXOfD) {
  const int centreX = 319;
  // Both start at the value that fails, so a probe that never runs cannot pass unnoticed.
  bool wideBox = false, narrowBox = true;
  const Keys keys = Keys()
                        .Ext(kCtrlF10)
                        .Enter().Type("-5").Enter()                 // below −4.748
                        .Then(Erase(2)).Type("-1").Enter()
                        .Right().Enter().Type("-0.8").Enter()       // below xD(0)
                        .Then(Erase(4)).Type("0").Enter()
                        .Right().Enter()                            // leave
                        .Right().Down().Down()                      // field 9
                        .Enter().Type("-1.5").Enter()               // outside [−1, 0]
                        .Then(Erase(4)).Type("-0.9").Enter()
                        .Ext(kF10);
  std::vector<std::function<void()>> probes(keys.size());
  // While the first refusal is shown: the message stands in the strip's box.
  probes[5] = [&] {
    wideBox = Pixel(centreX - 159, 40) == 10 && Pixel(centreX + 159, 40) == 10;
    // Two pixels further out than the left edge tested above, where the box's colour must already
    // have ended.
    narrowBox = Pixel(centreX - 161, 40) == 10;
  };
  Run(7, keys, probes);
  EXPECT_TRUE(wideBox);
  EXPECT_FALSE(narrowBox);
  // Both bounds start at the coordinate itself, −0.748.
  EXPECT_EQ(TimesDrawn("-0.74800"), 2);
  EXPECT_TRUE(Drew("xD(0)нижн ="));
  EXPECT_TRUE(Drew("-1.00000"));
  EXPECT_TRUE(Drew("0.00000"));
  const RestrictionStripState& s = restrictionStrip();
  EXPECT_TRUE(s.stripOn);
  EXPECT_DOUBLE_EQ(s.stripLow, -1);
  EXPECT_DOUBLE_EQ(s.stripHigh, 0);
  // The limits for the bounds are the coordinate 4 either way: −0.748 − 4 = −4.748 and −0.748 + 4
  // = 3.252.
  EXPECT_DOUBLE_EQ(s.stripMin, -4.748);
  EXPECT_DOUBLE_EQ(s.stripMax, 3.252);
  // One refusal each for −5, −0.8 and −1.5. The upper bound −0.8 is above the lower bound −1 but
  // would shut out xD(0) = −0.748; −1.5 is within the strip's limits but outside the bounds just
  // set.
  EXPECT_EQ(TimesDrawn("Значение вне допустимого диапазона"), 3);
  EXPECT_DOUBLE_EQ(variantState().data.xD, -0.9);
  // Another variant title switches the restriction off.
  SetVariantTitle("8");
  EXPECT_FALSE(restrictionStrip().stripOn);
}

TEST_F(ParametersTest, EqualBoundsLeaveTheStripOffAndStrip0WorksOnY) {
  // Variant 10: the strip works on yD(0).
  Run(10, Keys().Ext(kCtrlF10).Right().Right().Enter().Ext(kF10));
  EXPECT_TRUE(Drew("yD(0)нижн ="));
  EXPECT_TRUE(Drew(" yD(0)верх ="));
  EXPECT_EQ(TimesDrawn("-0.50000"), 2);
  // Leaving with both bounds untouched at −0.5 would allow a single value, so no restriction is
  // applied, though the limits have been worked out: −0.5 − 4 = −4.5.
  EXPECT_FALSE(restrictionStrip().stripOn);
  EXPECT_DOUBLE_EQ(restrictionStrip().stripMin, -4.5);
}

// The strip reaches 4 either way from where its coordinate stands, but never
// past −9 or 9: a coordinate taken that far on an earlier visit goes no
// further, so that whatever the screen gives a student file keeps.
TEST_F(ParametersTest, TheStripNeverReachesPastNine) {
  // For instance, xD(0) = −7.5 would reach from −11.5 to −3.5, and the lower end is cut to −9;
  // yD(0) = 8.25 would reach 12.25, cut to 9.
  struct Case {
    int variant;  // 7: the strip works on xD(0), 10: on yD(0)
    double at;
    double least, greatest;
  } cases[] = {{7, -7.5, -9, -3.5}, {7, 6, 2, 9}, {10, 8.25, 4.25, 9}, {10, -9, -9, -5}};
  for (const Case& c : cases) {
    const Keys keys = Keys().Ext(kCtrlF10).Right().Right().Enter().Ext(kF10);
    // The steps of Run are written out because the coordinate must be changed after the defaults
    // are loaded and before the screen opens.
    StartScreens(keys);
    UseClassic();
    variantState().currentVariant = static_cast<int16_t>(c.variant);
    SetVariantTitle("7");
    SetVariantDefaults(false);
    ApplyVariantStructure();
    (c.variant == 7 ? variantState().data.xD : variantState().data.yD) = c.at;
    EnterManipulatorParameters(menu);
    EXPECT_EQ(KeysRead(), keys.size());
    EXPECT_DOUBLE_EQ(restrictionStrip().stripMin, c.least) << c.variant << " " << c.at;
    EXPECT_DOUBLE_EQ(restrictionStrip().stripMax, c.greatest) << c.variant << " " << c.at;
  }
}

TEST_F(ParametersTest, TheCalculatorOpensOverTheInstructions) {
  const std::string instructions = " Выбирая соответствующие поля меню, введите параметры";
  Run(7, Keys().Ext(kF2).Right().Enter().Ext(kF10));
  EXPECT_TRUE(Drew("КАЛЬКУЛЯТОР приветствует Вас!"));
  // Drawn once as the screen opens and once more after the calculator has covered them.
  EXPECT_EQ(TimesDrawn(instructions), 2);
}

// F10 checks that M starts on the linkage's end P4 (the numbers from a
// separate model of variant 11's linkage, P4 = r1·u(φ1) + r2·u(φ2) +
// 3r3·u(φ3)): a variant's own defaults have it there; φ1(0) = 1.2 moves P4
// to (−1.800421, 1.064243), 0.28 m from M; with r1 = r2 = r3 = 1.4 and
// every angle 0.05, variant 1's P4 lies 5.59 m out, past the fields' range.
TEST_F(ParametersTest, F10OffersToPutTheGripperOnTheLinkagesEnd) {
  const char* const kGap = "Захват M(0) отстоит от конца манипулятора P4(0) на 0.28 м.";
  const char* const kOffer = "Поставить захват M(0) в точку P4(0)?";
  struct Case {
    const char* name;
    int variant;
    Keys keys;
    bool asked, outside;
    double xM, yM;
  } cases[] = {
      {"on P4 already", 11, Keys().Ext(kF10), false, false, -1.553353435, 0.922520037},
      {"yes", 11, Keys().Right().Enter().Type("1.2").Enter().Ext(kF10).Type("y"), true, false, -1.800420795,
       1.064242741},
      {"no", 11, Keys().Right().Enter().Type("1.2").Enter().Ext(kF10).Type("n"), true, false, -1.553353435,
       0.922520037},
      {"Esc is no", 11, Keys().Right().Enter().Type("1.2").Enter().Ext(kF10).Esc(), true, false, -1.553353435,
       0.922520037},
      {"out of reach", 1,
       Keys()
           .Enter().Type("1.4").Enter().Down().Enter().Type("1.4").Enter().Down().Enter().Type("1.4").Enter()
           .Up().Up().Right().Enter().Type("0.05").Enter().Right().Enter().Type("0.05").Enter()
           .Right().Enter().Type("0.05").Enter().Ext(kF10).Enter(),
       false, true, -1.113104832, 0.799922451},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Run is not used here because it switches to classic mode, which has neither the check at F10
    // nor the variant's own starting data.
    StartScreens(c.keys);
    variantState().currentVariant = static_cast<int16_t>(c.variant);
    SetVariantTitle("7");
    SetVariantDefaults(false);
    ApplyVariantStructure();
    EnterManipulatorParameters(menu);
    // This also shows that a question took its answer key, and that F10 alone ended the screen
    // when M was already on P4.
    EXPECT_EQ(KeysRead(), c.keys.size());
    EXPECT_EQ(Drew(kGap), c.asked);
    // When P4 is out of range neither the gap nor the offer appears, only the notice below, which
    // the last Enter dismisses.
    EXPECT_EQ(Drew(kOffer), c.asked);
    EXPECT_EQ(Drew("Точка P4(0) лежит вне допустимых значений xM(0), yM(0):"), c.outside);
    // Only "y" moves M to P4; in the other cases it must keep its default place.
    EXPECT_NEAR(variantState().data.xM, c.xM, 1e-9);
    EXPECT_NEAR(variantState().data.yM, c.yM, 1e-9);
  }
  // Under --classic the screen ends at F10 at once.
  StartScreens(Keys().Right().Enter().Type("1.2").Enter().Ext(kF10));
  // The script ends at F10, with no key left to answer a question.
  UseClassic();
  variantState().currentVariant = 11;
  SetVariantDefaults(false);
  ApplyVariantStructure();
  EnterManipulatorParameters(menu);
  EXPECT_FALSE(Drew("Поставить захват M(0) в точку P4(0)?"));
}

}  // namespace
}  // namespace talmo
