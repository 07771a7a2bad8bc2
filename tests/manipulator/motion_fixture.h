// The typical calculation's motion on a fresh headless PC: the demonstration
// set up as its menu item sets it up, or a student's variant with control
// formulas compiled as the formula screen compiles and joins them.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "base/start_record.h"
#include "formula/compiler.h"
#include "formula/formula_state.h"
#include "formula/variables.h"
#include "manipulator/animation.h"
#include "manipulator/manipulator_state.h"
#include "manipulator/plot.h"
#include "manipulator/simulation.h"
#include "manipulator/variant.h"
#include "platform/cp866.h"
#include "tests/platform/run_log.h"
#include "tests/ui/screen_fixture.h"

namespace talmo {

class MotionTest : public ScreenTest {
 protected:
  void ResetState() override { ResetManipulatorState(); }
  void StartMotion(Adapter adapter = Adapter::Ega, std::vector<KeyPair> keys = {}) {
    HeadlessOptions options;
    options.adapter = adapter;
    options.log = log_.sink();
    StartOn(std::make_unique<HeadlessHost>(keys, options), adapter);
    InitMotionWindow();
    InitAnimationLayout();
    SetVariantTitle("31");
    SetVariantDefaults(false);
  }
  // The program exactly as described (--classic): every student's variant
  // starts from the data all of them shared.
  static void UseClassic() { SetStartRecord(StartRecord{.classic = true}); }

  // Variant `variant` with the default data and the formulas (UTF-8 markup,
  // in slot order) compiled one after another, each one's constants after
  // the previous one's, as joining them leaves them.
  void UseStudentVariant(int variant, std::initializer_list<const char*> formulas) {
    VariantState& v = variantState();
    v.currentVariant = static_cast<int16_t>(variant);
    SetVariantTitle(std::to_string(variant).c_str());
    SetVariantDefaults(false);
    ApplyVariantStructure();
    InitFormulaVariables();
    v.merged.mergedCode.clear();
    int next = slot::kFirstConstant;
    for (const char* f : formulas) {
      const std::string text = Utf8ToCp866(f);
      const CompileResult r = CompileText(text.c_str(), variableTable(), 13, valueTable(), next, kValueSlots);
      ASSERT_EQ(r.status, kCompiled) << f;
      v.merged.mergedCode.insert(v.merged.mergedCode.end(), r.code.begin(), r.code.end());
    }
    v.merged.firstTemp = next;
  }

  // The lines of the log that show `text` (plain UTF-8), whole.
  std::vector<std::string> TextLines(const std::string& text) const {
    std::vector<std::string> out;
    for (const std::string& line : log_.linesOf("text "))
      if (line.find(text) != std::string::npos) out.push_back(line);
    return out;
  }

  RunLog log_;
};

}  // namespace talmo
