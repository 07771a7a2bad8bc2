// The state of the typical calculation's layer in one record: the variant
// and its student, the parameter screen's restriction strip, the recorded
// motion and its window, the animation's layout and palette, the plotter of
// the graphs, and the layer's two test seams. The parts' own accessors
// (variantState(), restrictionStrip(), motionRecord(), motionWindow(),
// animationLayout(), motionPaletteChanged(), plotState()) reach into this
// record.
#pragma once

#include "manipulator/animation.h"
#include "manipulator/parameters.h"
#include "manipulator/plot.h"
#include "manipulator/simulation.h"
#include "manipulator/variant.h"

namespace talmo {

struct ManipulatorState {
  VariantState variant;
  RestrictionStripState strip;
  MotionRecord motionRecord;
  MotionWindow motionWindow;
  AnimationLayout animationLayout;
  // The animation's palette is still installed.
  bool paletteChanged = false;
  PlotState plot;
  // SetTrainingForTesting: the training a new student's variant begins with
  // (null: the real one).
  void (*trainingForTesting)() = nullptr;
  // SetStudentFileWriteLimitForTesting: the bytes a write of the student's
  // file gets onto the disk (negative: all).
  long writeLimitForTesting = -1;
};

ManipulatorState& manipulatorState();

// The record at its start-up values (no variant, an empty record of the
// motion, an unset window and layout, the seams off), then the training's
// layer and every layer under it.
void ResetManipulatorState();

}  // namespace talmo
