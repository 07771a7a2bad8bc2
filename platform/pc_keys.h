// The keys of the PC keyboard that the hosts recognise by their place on the
// keyboard rather than by what they type: what each gives alone, with Shift,
// with Ctrl and with Alt, as the program reads it. One table for every host:
// a key is named both by its USB usage (which the window host's scan codes
// are) and by the browser's name of the same physical key.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/host.h"

namespace talmo {

struct PcKeyRow {
  uint16_t usage;         // USB HID keyboard usage, e.g. 58 for F1
  std::string_view code;  // the browser's KeyboardEvent.code, e.g. "F1"
  KeyPair plain, shift, ctrl, alt;
  bool keypad;  // a navigation key only while Num Lock is off
};

std::span<const PcKeyRow> PcKeyTable();
const PcKeyRow* PcKeyByUsage(int usage);
const PcKeyRow* PcKeyByCode(std::string_view code);

// What the key gives with the modifiers held (Alt before Ctrl before Shift,
// as on the PC); nothing ({0, 0}) where the PC gives nothing.
KeyPair PcKeyPair(const PcKeyRow& row, bool shift, bool ctrl, bool alt);

constexpr bool IsKey(KeyPair k) { return k.ascii != 0 || k.scan != 0; }

}  // namespace talmo
