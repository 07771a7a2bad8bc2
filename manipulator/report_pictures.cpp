#include <vector>

#include "manipulator/animation.h"
#include "manipulator/graphs.h"
#include "manipulator/report.h"
#include "manipulator/simulation.h"
#include "platform/cp866.h"
#include "platform/machine.h"
#include "platform/offscreen.h"
#include "platform/png_encoder.h"
#include "text/draw_state.h"

namespace talmo {

namespace {

// Twice the native size: every pixel of the adapter a square of four.
constexpr int kPictureScale = 2;

// The palette of the screens: the saved one while the animation's is in
// force.
std::array<uint8_t, 16> ScreensPalette() {
  return motionPaletteChanged() ? savedPalette() : gfx().GetPalette();
}

template <typename Draw>
ReportPicture Picture(std::string caption, Draw draw) {
  OffscreenPage page(ScreensPalette());
  draw();
  const std::vector<uint32_t> pixels = page.Pixels();
  ReportPicture p;
  p.caption = std::move(caption);
  p.width = page.width() * kPictureScale;
  p.height = page.height() * kPictureScale;
  p.png = EncodePng(p.width, p.height,
                    ScalePixels(pixels.data(), page.width(), page.height(), kPictureScale).data());
  return p;
}

}  // namespace

std::vector<ReportPicture> DrawReportPictures() {
  const MotionRecord& r = motionRecord();
  std::vector<ReportPicture> pictures;
  for (int q = 0; q < kGraphQuantities; ++q)
    pictures.push_back(Picture("График зависимости  ^D"_cp866 + QuantityName(q) + "(t)",
                               [&] { DrawCurve(q, r.control[q].data(), r.computedFrames); }));
  pictures.push_back(Picture("Положение манипулятора в последнем кадре движения"_cp866,
                             [] { DrawMotionStill(kMotionFrames - 1); }));
  return pictures;
}

}  // namespace talmo
