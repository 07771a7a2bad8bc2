/*
 * Builds a variant's starting data by placing the gripper on its own linkage's end, then derives
 * the part's velocity from its path.
 */
#include "manipulator/variant_defaults.h"

#include <algorithm>

namespace talmo {

StudentStart StudentVariantDefaults(int variant) {
  const int number = std::clamp(variant, 1, kStudentVariants);
  const VariantStart& v = kVariantStarts[number - 1];
  StudentStart start;
  start.pose = LinkPose{kSharedLengths, {v.phi1, v.phi2, v.phi3}};
  ManipulatorData& d = start.data;
  const PlanePoint p4 = LinkageGeometry(StructureOf(number), start.pose)[4];
  d.xM = p4.x;
  d.yM = p4.y;
  d.xD = v.xD;
  d.yD = v.yD;
  d.xDtau = v.xDtau;
  d.yDtau = v.yDtau;
  d.betaX = v.betaX;
  d.betaY = v.betaY;
  d.delta = kSharedDelta;
  d.tau = kSharedTau;
  d.frameInterval = d.tau / 160;
  // PartAt reads d, so D's ends, shape, delta and tau must already be set here.
  const PartMotion atStart = PartAt(d, 0);
  d.vDx = atStart.velocity.x;
  d.vDy = atStart.velocity.y;
  d.theta = 0;
  d.t = 0;
  return start;
}

}  // namespace talmo
