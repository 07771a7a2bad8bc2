// The controlled motion of the manipulator over the simulation time τ: the
// gripper M is driven towards the moving part D by the control law, the
// control quantities come from the student's joined formulas (or, in the
// demonstration, from built-in ones), the joint angles are integrated, and
// everything the animation, the graphs and the table show is recorded.
#pragma once

#include <array>
#include <cstdint>

namespace talmo {

constexpr int kMotionSteps = 321;  // steps n = 0 … 320, dt = τ/320
constexpr int kMotionFrames = 161;  // frames k = 0 … 160 on the even steps
constexpr int kTableRows = 11;      // rows j = 0 … 10, frame 16·j
constexpr int kFramesPerRow = 16;

struct ScreenPoint {
  int16_t x = 0, y = 0;
};

// The wheel's two spokes at a frame: pixel offsets from C.
struct Spokes {
  int16_t s1x = 0, s1y = 0, s2x = 0, s2y = 0;
};

// The control quantities in curve order: ω1z, ω2z, ω3z, vC (x or y).
constexpr int kControlCount = 4;

// One row of the table of results.
struct TableRow {
  double t = 0, xM = 0, yM = 0, vMx = 0, vMy = 0, phi1 = 0, phi2 = 0, phi3 = 0;
};

// What frame k shows, in metres, radians and metres per second: the state
// the physics computed at t = k·τ/160 (the end P4 from the angles), of which
// the frame's screen points are the projection.
struct FrameValues {
  double t = 0;
  double phi1 = 0, phi2 = 0, phi3 = 0;
  double xM = 0, yM = 0, vMx = 0, vMy = 0;
  double xD = 0, yD = 0;
  double xP4 = 0, yP4 = 0;
};

// What the watch over a run found, step by step (MotionWatch,
// manipulator/kinematics.h), for the remark on a dead position and the
// verdict.
struct MotionFindings {
  int watchedSteps = 0;       // the steps computed
  bool deadPosition = false;  // the linkage passed a dead position,
  double deadTime = 0;        // first at this time
  double leastDeterminant = 0;  // the least |det J|, normalised
  double greatestGap = 0;     // the greatest |P4 − M|, metres
  double endDrift = 0;        // P4 from M, by the control quantities
  double supportDrift = 0;    // C from its path, by the control quantities
  double lastMx = 0, lastMy = 0;  // M at the last step computed
  double dEndX = 0, dEndY = 0;    // D at t = τ
};

// Why a run could not be computed to its end.
enum class MotionFailure : int8_t {
  kNone,
  kInfinite,  // a formula gave an infinite value
  kNotANumber,  // a formula gave a value that is no number
  kTooLong,     // the joined formulas need more intermediate slots than there are
};

struct MotionRecord {
  // The points of frame k: P1, P2, C (= P3), P4, the gripper M and the part D.
  std::array<ScreenPoint, kMotionFrames> p1, p2, c, p4, m, d;
  std::array<Spokes, kMotionFrames> spokes;
  // control[i][k]: quantity i at frame k.
  std::array<std::array<double, kMotionFrames>, kControlCount> control;
  std::array<TableRow, kTableRows> rows;
  std::array<FrameValues, kMotionFrames> values;
  // The rail or guide of C: a line (x1, y1)-(x2, y2) for a wheel; for a
  // slider the guide's two edges, x1 … x2 and y1 … y2 apart.
  int16_t railX1 = 0, railY1 = 0, railX2 = 0, railY2 = 0;

  // Frames 0 … computedFrames − 1 were computed; a run cut short by a value
  // that is no finite number holds its last computed frame (or, when not
  // even frame 0 could be computed, its starting points and zero controls)
  // in the frames after it.
  int computedFrames = 0;
  MotionFailure failure = MotionFailure::kNone;
  int failedStep = -1;  // the step whose values were not finite
  double failedTime = 0;  // its time t

  MotionFindings findings;
};

// Kept in the typical calculation's record (manipulator/manipulator_state.h);
// empty at start-up.
MotionRecord& motionRecord();

// The animation window the rail is laid in (60, 580, 40 and 310 are its
// edges moved 20 or 10 pixels inwards).
struct MotionWindow {
  int16_t left = 0, top = 0, right = 0, bottom = 0;
};
// Unset until start-up sets it.
MotionWindow& motionWindow();

// Once at start-up: the window x 40 … 600, y 30 … 320.
void InitMotionWindow();

// Fills the record from the variant data, the structure in force and, for a
// student's variant, the joined control formulas; shows the progress bar
// meanwhile. The variant's initial data are left as they were; vDx, vDy,
// vMx, vMy and the controls keep their last values.
void SimulateMotion();

// The screen point of (x, y) metres seen from O at (x0, y0) with the
// vertical scale sy: each coordinate rounded by adding 0.5 and cutting
// toward zero, held within the 16-bit range (a value that is no number
// stands at O).
ScreenPoint ToScreen(double x, double y, int x0, int y0, int sy);

// The remark on a run cut short (marked-up CP866, two lines for the table,
// one short line for the graphs) into `out`; empty for a whole run.
void FormatMotionRemark(const MotionRecord& record, bool shortForm, char* out, int size);

}  // namespace talmo
