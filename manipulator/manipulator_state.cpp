/*
 * Keeps a single file-local record and hands out references to it and its parts, so a write
 * through one accessor is seen through the others.
 */
#include "manipulator/manipulator_state.h"

#include "training/training_state.h"

namespace talmo {

namespace {

ManipulatorState state;

}  // namespace

ManipulatorState& manipulatorState() { return state; }
VariantState& variantState() { return state.variant; }
RestrictionStripState& restrictionStrip() { return state.strip; }
MotionRecord& motionRecord() { return state.motionRecord; }
MotionWindow& motionWindow() { return state.motionWindow; }
AnimationLayout& animationLayout() { return state.animationLayout; }
bool& motionPaletteChanged() { return state.paletteChanged; }
PlotState& plotState() { return state.plot; }

void ResetManipulatorState() {
  // Assigning in place keeps references handed out earlier valid, though they now read start-up
  // values.
  state = ManipulatorState{};
  ResetTrainingState();
}

}  // namespace talmo
