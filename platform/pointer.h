// The mouse and the finger, for every host alike: where on the adapter's
// screen a point of the window or page falls, and which keys a click, a
// right click or a turn of the wheel sends at the present key wait.
#pragma once

#include <optional>
#include <vector>

#include "platform/host.h"
#include "platform/key_wait.h"

namespace talmo {

// Where the adapter's picture stands in the window or page, in the host's
// own units (window pixels, CSS pixels); the borders lie outside it.
struct PictureRect {
  double left = 0, top = 0, width = 0, height = 0;
};

struct AdapterPixel {
  int x = 0, y = 0;
};

// The adapter pixel under (x, y): x = floor((x - left) * adapterWidth /
// width), y alike, held inside the screen; nothing for a point on the
// borders or an empty picture.
std::optional<AdapterPixel> ToAdapterPixel(double x, double y, const PictureRect& picture,
                                           int adapterWidth, int adapterHeight);

enum class PointerButton { kLeft, kRight };

// A click at adapter pixel (x, y). The left button: on a target, the key
// that chooses it ({item, kChooseItemScan}); at a wait for any key, Enter,
// which goes on; elsewhere nothing. The right button: Esc where Esc leads
// somewhere, else nothing.
std::optional<KeyPair> KeyForClick(const KeyWait& wait, PointerButton button, int x, int y);

// The most notches one turn of the wheel counts.
constexpr int kMaxWheelNotches = 64;

// A turn of the wheel by `notches` (positive: turned down, the way a page
// scrolls on): one Down a notch, one Up a notch the other way, in a menu or an entry screen; no keys
// elsewhere, where Up and Down would change a line or end a wait.
std::vector<KeyPair> KeysForWheel(const KeyWait& wait, int notches);

}  // namespace talmo
