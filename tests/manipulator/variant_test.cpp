/*
 * Checks how the current variant's number and the student's name become the titles, starting data,
 * linkage layout and formula variables. The tests write into the shared state behind
 * variantState() and valueTable(), call a builder, then read the result back from that same state.
 * Order matters: the variant number, start record and slots must be set before the call that reads
 * them, and ApplyVariantStructure runs before InitFormulaVariables, because the fourth control it
 * chooses shows up in the variable table.
 */
#include "manipulator/variant.h"

#include <gtest/gtest.h>

#include <string>

#include "base/start_record.h"
#include "formula/formula_state.h"
#include "formula/variables.h"
#include "manipulator/manipulator_state.h"
#include "platform/cp866.h"
#include "tests/ui/screen_fixture.h"

namespace talmo {
namespace {

// The state under test is reached through global accessors and so can outlive a test. ResetState
// gives the screen fixture the reset for this part of the program, and SetUp runs Start() before
// each test body.
class VariantTest : public ScreenTest {
 protected:
  void ResetState() override { ResetManipulatorState(); }
  void SetUp() override {
    Start();
  }
};

// Titles are held in CP866 while the expected texts here are UTF-8, hence the conversions both
// ways. A group without a surname is dropped: "М-21" alone still gives "Вариант 7".
TEST_F(VariantTest, FullTitleNamesTheGroupOnlyAfterASurname) {
  VariantState& v = variantState();
  SetVariantTitle("7");
  EXPECT_EQ(v.variantTitle, "Вариант 7"_cp866);
  struct Case {
    const char* name;
    const char* group;
    const char* title;
  } cases[] = {
      {"", "", "Вариант 7"},
      {"", "М-21", "Вариант 7"},
      {"Иванов И.И.", "", "Вариант 7.  Иванов И.И."},
      {"Иванов И.И.", "М-21", "Вариант 7.  Иванов И.И., гр. М-21"},
  };
  for (const Case& c : cases) {
    v.studentName = Utf8ToCp866(c.name);
    v.studentGroup = Utf8ToCp866(c.group);
    // The name and group take effect only through this call, which rebuilds the text and its width
    // together. The cases share one state, so nothing of the previous title may be left in the new
    // one.
    BuildFullTitle();
    EXPECT_EQ(Cp866ToUtf8(v.fullTitle), c.title);
    EXPECT_EQ(v.fullTitleWidth, TextWidth(v.fullTitle.c_str()));
  }
  // Building the full title must leave the short title's own width alone, even after the longest
  // case.
  EXPECT_EQ(v.variantTitleWidth, TextWidth("Вариант 7"_cp866));
}

// Slots 2 to 4 of the value table are the link lengths and 5 to 7 the angles, at the same indexes
// as their names in the variable table checked by the last test.
TEST_F(VariantTest, DefaultsFillTheDataAndTheLinkSlots) {
  SetVariantDefaults(false);
  const ManipulatorData& m = variantState().data;
  EXPECT_DOUBLE_EQ(valueTable()[2], 0.953);
  EXPECT_DOUBLE_EQ(valueTable()[3], 0.847);
  EXPECT_DOUBLE_EQ(valueTable()[4], 0.457);
  EXPECT_DOUBLE_EQ(valueTable()[5], 0.9);
  EXPECT_DOUBLE_EQ(valueTable()[6], 3.37);
  EXPECT_DOUBLE_EQ(valueTable()[7], 2.87);
  EXPECT_DOUBLE_EQ(m.xM, -1.113);
  EXPECT_DOUBLE_EQ(m.yM, 0.8);
  EXPECT_DOUBLE_EQ(m.xD, -0.748);
  EXPECT_DOUBLE_EQ(m.yD, -0.5);
  EXPECT_DOUBLE_EQ(m.xDtau, 1);
  EXPECT_DOUBLE_EQ(m.yDtau, 0.2);
  EXPECT_DOUBLE_EQ(m.vDx, 0.232);
  EXPECT_DOUBLE_EQ(m.vDy, -0.154);
  EXPECT_DOUBLE_EQ(m.delta, 0.022);
  EXPECT_DOUBLE_EQ(m.tau, 1.2);
  EXPECT_DOUBLE_EQ(m.frameInterval, 0.0075);
  // The demonstration's structure, O at the centre (319, 174).
  EXPECT_EQ(variantState().structure.q3, 1);
  EXPECT_EQ(variantState().structure.strip, 1);
  EXPECT_EQ(variantState().pivotX, 319);
  EXPECT_EQ(variantState().pivotY, 174);

  // Loaded data stay as they are.
  valueTable()[2] = 1.2;
  // Both values differ from the defaults (1.2 against 0.953, 3 against -1.113), so a refill under
  // the true flag would show.
  variantState().data.xM = 3;
  SetVariantDefaults(true);
  EXPECT_DOUBLE_EQ(valueTable()[2], 1.2);
  EXPECT_DOUBLE_EQ(variantState().data.xM, 3);
}

// A student's variant without a file starts from data of its own linkage
// (the README's table): M on P4, D where tracking it keeps clear of dead
// positions. Under --classic, and for the demonstration, the shared data.
TEST_F(VariantTest, AStudentsVariantStartsFromItsOwnLinkageUnlessClassic) {
  // The angles go to value table slots 5 to 7 and the rest to ManipulatorData. Link lengths have
  // no column because they are the same for all four cases.
  struct Case {
    int variant;
    bool classic;
    double phi1, phi2, phi3, xM, yM, xD, yD, xDtau, yDtau, vDx, vDy;
  } cases[] = {
      {20, false, 0.4, 4.1, 2.5, 1.123140509, -0.868968573, 1, -2, -1, -1, -2 / 1.2, 1 / 1.2},
      {11, false, 0.9, 3.37, 2.87, -1.553353435, 0.922520037, -2, 0, 0, 1, 2 / 1.2, 1 / 1.2},
      {20, true, 0.9, 3.37, 2.87, -1.113, 0.8, -0.748, -0.5, 1, 0.2, 0.232, -0.154},
      {0, false, 0.9, 3.37, 2.87, -1.113, 0.8, -0.748, -0.5, 1, 0.2, 0.232, -0.154},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.variant) + (c.classic ? " classic" : ""));
    Start();
    // The start record and the variant number together select the data, so both are set before
    // SetVariantDefaults. Variant 20 gives phi1 = 0.4 normally and 0.9 under classic.
    SetStartRecord(StartRecord{.classic = c.classic});
    variantState().currentVariant = static_cast<int16_t>(c.variant);
    SetVariantDefaults(false);
    const ManipulatorData& m = variantState().data;
    EXPECT_DOUBLE_EQ(valueTable()[2], 0.953);
    EXPECT_DOUBLE_EQ(valueTable()[3], 0.847);
    EXPECT_DOUBLE_EQ(valueTable()[4], 0.457);
    EXPECT_DOUBLE_EQ(valueTable()[5], c.phi1);
    EXPECT_DOUBLE_EQ(valueTable()[6], c.phi2);
    EXPECT_DOUBLE_EQ(valueTable()[7], c.phi3);
    // The expected coordinates of M are written to nine decimals, so the tolerance matches their
    // rounding.
    EXPECT_NEAR(m.xM, c.xM, 1e-9);
    EXPECT_NEAR(m.yM, c.yM, 1e-9);
    EXPECT_DOUBLE_EQ(m.xD, c.xD);
    EXPECT_DOUBLE_EQ(m.yD, c.yD);
    EXPECT_DOUBLE_EQ(m.xDtau, c.xDtau);
    EXPECT_DOUBLE_EQ(m.yDtau, c.yDtau);
    // For a variant's own data the velocity is the displacement of D over tau: variant 20 goes
    // from x = 1 to -1 in 1.2, giving -2 / 1.2. The shared data carry velocities of their own that
    // do not follow this quotient.
    EXPECT_NEAR(m.vDx, c.vDx, 1e-12);
    EXPECT_NEAR(m.vDy, c.vDy, 1e-12);
    EXPECT_DOUBLE_EQ(m.betaX, 1);
    EXPECT_DOUBLE_EQ(m.betaY, 1);
    EXPECT_DOUBLE_EQ(m.delta, 0.022);
    EXPECT_DOUBLE_EQ(m.tau, 1.2);
    EXPECT_DOUBLE_EQ(m.frameInterval, 0.0075);
    EXPECT_EQ(m.theta, 0);
    EXPECT_EQ(m.t, 0);
  }
  // A file's data stay whatever the variant.
  variantState().currentVariant = 20;
  // The last case left classic off, so with a false flag variant 20 would get xM near 1.123 here.
  // The 3 survives only because the flag says the data were loaded.
  variantState().data.xM = 3;
  SetVariantDefaults(true);
  EXPECT_DOUBLE_EQ(variantState().data.xM, 3);
}

// The pivot is offset from the centre (319, 174): variant 27 puts it 100 pixels left and 85 down,
// at (219, 259). The state is not reset between cases, so each call must overwrite the last:
// variant 30 has to bring back the Cx name after 27 set Cy.
TEST_F(VariantTest, StructureInForcePlacesThePivotAndNamesTheFourthControl) {
  struct Case {
    int variant;
    int pivotX, pivotY;
    const char* vcName;
    int support;
  } cases[] = {
      {7, 319, 174, "v#<Cx#=", 4},
      {9, 319, 259, "v#<Cy#=", 5},    // vertical guide
      {16, 419, 174, "v#<Cy#=", 1},   // vertical rail
      {27, 219, 259, "v#<Cy#=", 5},
      {30, 219, 89, "v#<Cx#=", 0},
      {6, 319, 132, "v#<Cx#=", 0},
  };
  VariantState& v = variantState();
  for (const Case& c : cases) {
    v.currentVariant = static_cast<int16_t>(c.variant);
    ApplyVariantStructure();
    EXPECT_EQ(v.pivotX, c.pivotX) << c.variant;
    EXPECT_EQ(v.pivotY, c.pivotY) << c.variant;
    EXPECT_STREQ(v.vcName.data(), c.vcName) << c.variant;
    EXPECT_EQ(v.structure.support, c.support) << c.variant;
  }
}

TEST_F(VariantTest, FormulaVariablesMarkTheTargetsOfPresentSlots) {
  VariantState& v = variantState();
  v.currentVariant = 9;
  ApplyVariantStructure();
  v.slots[0].absent = false;
  // The target comes first in the code, so this slot gives entry 12 its value. Entry 8 has one in
  // any case, being among the first ten.
  v.slots[0].code = {12, 8, -1};
  v.slots[2].absent = true;
  v.slots[2].code = {10, 9, -1};  // an absent slot's target stays without value
  // Cleared so that the checks below prove InitFormulaVariables writes the constants itself: pi,
  // and pi / 180 for the degree sign.
  valueTable()[0] = valueTable()[1] = 0;
  InitFormulaVariables();
  EXPECT_EQ(variableTable().lastIndex, 13);
  EXPECT_DOUBLE_EQ(valueTable()[0], 3.141592653589793);
  EXPECT_DOUBLE_EQ(valueTable()[1], 0.017453292519943295);
  const char* names[14] = {"#p",      "^o",      "r#<1#=",  "r#<2#=",   "r#<3#=",
                           "#f#<1#=", "#f#<2#=", "#f#<3#=", "v#<Mx#=",  "v#<My#=",
                           "#w#<1z#=", "#w#<2z#=", "#w#<3z#=", "v#<Cy#="};
  for (int i = 0; i < 14; ++i) {
    EXPECT_STREQ(variableTable().entries[i].name, names[i]) << i;
    // Entries 0 to 9 have values from the start. Of the last four only 12 does, through the
    // present slot 0; entry 10 is named by an absent slot, and 11 and 13 by neither slot set here.
    EXPECT_EQ(HasValue(variableTable().entries[i]), i < 10 || i == 12) << i;
  }
}

}  // namespace
}  // namespace talmo
