#include "platform/pointer.h"

#include <algorithm>
#include <cmath>

namespace talmo {

namespace {

constexpr KeyPair kEnter{13, 0}, kEsc{27, 0}, kUp{0, 72}, kDown{0, 80};

bool Inside(const WaitTarget& t, int x, int y) { return x >= t.x1 && x <= t.x2 && y >= t.y1 && y <= t.y2; }

// One axis: the picture's span [start, start + span) onto pixels 0 .. count - 1.
std::optional<int> ToPixel(double at, double start, double span, int count) {
  if (!(span > 0) || count <= 0 || !std::isfinite(at)) return std::nullopt;
  const double offset = at - start;
  if (offset < 0 || offset >= span) return std::nullopt;
  // The last pixel also takes what rounding may carry past it.
  return std::min(static_cast<int>(std::floor(offset * count / span)), count - 1);
}

}  // namespace

std::optional<AdapterPixel> ToAdapterPixel(double x, double y, const PictureRect& picture,
                                           int adapterWidth, int adapterHeight) {
  const std::optional<int> px = ToPixel(x, picture.left, picture.width, adapterWidth);
  const std::optional<int> py = ToPixel(y, picture.top, picture.height, adapterHeight);
  if (!px || !py) return std::nullopt;
  return AdapterPixel{*px, *py};
}

// Items are drawn in their order, so of two that overlap the later one is
// the one seen.
std::optional<KeyPair> KeyForClick(const KeyWait& wait, PointerButton button, int x, int y) {
  if (button == PointerButton::kRight) {
    if (wait.escape) return kEsc;
    return std::nullopt;
  }
  for (auto t = wait.targets.rbegin(); t != wait.targets.rend(); ++t)
    if (Inside(*t, x, y) && t->item > 0 && t->item <= 255)
      return KeyPair{static_cast<uint8_t>(t->item), kChooseItemScan};
  if (wait.kind == WaitKind::kAnyKey) return kEnter;
  return std::nullopt;
}

std::vector<KeyPair> KeysForWheel(const KeyWait& wait, int notches) {
  if (wait.kind != WaitKind::kMenu && wait.kind != WaitKind::kEntryScreen) return {};
  const int n = std::clamp(notches, -kMaxWheelNotches, kMaxWheelNotches);
  return std::vector<KeyPair>(static_cast<size_t>(n < 0 ? -n : n), n < 0 ? kUp : kDown);
}

}  // namespace talmo
