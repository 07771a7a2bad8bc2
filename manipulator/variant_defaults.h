// The starting data of a student's variant that has no stored file: the
// gripper M starts on the end P4 of the variant's own linkage, and the part
// D starts and moves so that tracking it exactly keeps the linkage clear of
// dead positions over the whole run. The demonstration and stored files
// keep their own data.
#pragma once

#include <array>

#include "manipulator/kinematics.h"
#include "manipulator/variant.h"

namespace talmo {

// The data every variant shares: link lengths, δ and τ.
constexpr std::array<double, 3> kSharedLengths = {0.953, 0.847, 0.457};
constexpr std::array<double, 3> kSharedAngles = {0.9, 3.37, 2.87};
constexpr double kSharedDelta = 0.022, kSharedTau = 1.2;

// What a variant sets of its own: the starting angles (the shared ones
// where they serve) and D's start, end and shape.
struct VariantStart {
  double phi1, phi2, phi3;
  double xD, yD, xDtau, yDtau;
  double betaX, betaY;
};

// Chosen by running the exact tracking over round candidates: D within
// 0.5 … 1.3 m of M(0) and travelling at least 1 m in a straight line, the
// whole linkage, M and D inside the animation window on both adapters, the
// largest least |det| over the run (at least 0.3 for every variant, six
// times kDeadPositionLimit). The shared angles were kept where they start
// the linkage in view and clear by that margin; otherwise the nearest
// angles, in tenths of a radian, that do.
inline constexpr std::array<VariantStart, kStudentVariants> kVariantStarts = {{
    //  φ1    φ2    φ3     xD(0) yD(0) xD(τ) yD(τ)  βx βy
    {0.9, 3.37, 2.87, -2.0, 1.0, 0.0, 0.0, 1, 1},    // 1
    {0.9, 3.37, 2.87, -2.0, 0.0, 0.0, 2.0, 1, 1},    // 2
    {0.8, 3.5, 2.8, -2.0, 0.0, -2.0, -1.0, 1, 1},    // 3
    {0.3, 3.1, 3.6, 1.0, 0.0, 1.6, 1.0, 1, 1},       // 4
    {0.9, 3.37, 2.87, -2.0, 1.0, -1.0, 2.0, 1, 1},   // 5
    {0.9, 3.37, 2.87, -1.0, 0.0, 1.0, 1.0, 1, 1},    // 6
    {0.7, 3.4, 2.9, -1.0, 1.0, -2.0, 0.0, 1, 1},     // 7
    {0.9, 3.4, 2.6, -1.0, 2.0, 0.0, 0.0, 1, 1},      // 8
    {0.9, 3.37, 2.87, -2.0, 1.0, 0.0, 2.0, 1, 1},    // 9
    {0.9, 3.37, 2.87, 0.0, -1.6, 1.0, -1.0, 1, 1},   // 10
    {0.9, 3.37, 2.87, -2.0, 0.0, 0.0, 1.0, 1, 1},    // 11
    {0.5, 3.3, 3.0, -1.6, -0.8, -1.8, 0.6, 1, 1},    // 12
    {0.9, 3.37, 2.87, -1.0, 2.0, -2.0, 1.0, 1, 1},   // 13
    {0.9, 3.37, 2.87, -1.0, 1.0, 1.0, 1.0, 1, 1},    // 14
    {0.9, 3.37, 2.87, -0.6, 2.0, 1.0, 2.4, 1, 1},    // 15
    {0.9, 3.4, 2.6, 0.0, 1.0, 1.0, 1.0, 1, 1},       // 16
    {1.0, 3.3, 2.7, -1.0, 1.0, 0.0, 2.0, 1, 1},      // 17
    {0.9, 3.37, 2.87, -1.0, 1.0, -2.0, 0.0, 1, 1},   // 18
    {0.9, 3.37, 2.87, 0.0, 1.0, -2.0, 0.0, 1, 1},    // 19
    {0.4, 4.1, 2.5, 1.0, -2.0, -1.0, -1.0, 1, 1},    // 20
    {0.9, 3.4, 2.6, -2.0, 0.0, 0.0, 1.0, 1, 1},      // 21
    {1.0, 3.3, 3.1, -1.0, 0.0, 1.0, 1.0, 1, 1},      // 22
    {0.9, 3.4, 2.6, -2.0, 1.0, -1.0, 1.4, 1, 1},     // 23
    {0.9, 3.4, 2.6, -1.0, 2.0, 1.0, 1.0, 1, 1},      // 24
    {0.9, 3.37, 2.87, 0.0, 1.0, -2.0, 0.0, 1, 1},    // 25
    {0.5, 3.3, 3.0, -0.8, -0.6, 0.2, -0.4, 1, 1},    // 26
    {0.9, 3.4, 2.6, -1.0, 2.0, 1.0, 1.0, 1, 1},      // 27
    {0.9, 3.4, 2.6, 0.0, 2.0, 1.0, 2.4, 1, 1},       // 28
    {0.9, 3.37, 2.87, -0.2, 1.2, 0.8, 1.4, 1, 1},    // 29
    {0.5, 3.3, 3.4, -1.0, -1.0, 0.0, 0.0, 1, 1},     // 30
}};

struct StudentStart {
  LinkPose pose;
  ManipulatorData data;
};

// The starting data of student's variant 1 … 30 (the first for a number
// out of range): the shared lengths, δ and τ, the variant's angles and D,
// and M(0) at P4(0). D's velocity is its velocity at t = 0.
StudentStart StudentVariantDefaults(int variant);

}  // namespace talmo
