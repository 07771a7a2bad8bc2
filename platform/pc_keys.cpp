/*
 * Answers which key pair a physical key gives. Two linear searches find a row of one constant
 * table, by USB usage or by the browser's name, and PcKeyPair picks the row's column from the
 * modifiers held.
 */
#include "platform/pc_keys.h"

#include <array>

namespace talmo {

namespace {

constexpr KeyPair kNone{0, 0};
constexpr KeyPair Ext(uint8_t scan) { return {0, scan}; }
constexpr KeyPair Chr(uint8_t ascii) { return {ascii, 0}; }

// Each column counts on from its own base: F1 gives 59, 84, 94 and 104. This holds for n up to 10
// only; an 11 would give 94 with Shift, which is already Ctrl-F1.
constexpr PcKeyRow F(uint16_t usage, std::string_view code, uint8_t n) {
  return {usage, code, Ext(static_cast<uint8_t>(58 + n)), Ext(static_cast<uint8_t>(83 + n)),
          Ext(static_cast<uint8_t>(93 + n)), Ext(static_cast<uint8_t>(103 + n)), false};
}
// Shift changes nothing and Alt gives nothing; the Ctrl code follows no rule, so each row names
// it.
constexpr PcKeyRow Nav(uint16_t usage, std::string_view code, uint8_t scan, KeyPair ctrl,
                       bool keypad = false) {
  return {usage, code, Ext(scan), Ext(scan), ctrl, kNone, keypad};
}

// Keep the size equal to the number of rows: a shorter list would leave zeroed rows at the end,
// which a search for usage 0 would find.
constexpr std::array<PcKeyRow, 30> kPcKeys = {{
    F(58, "F1", 1), F(59, "F2", 2), F(60, "F3", 3), F(61, "F4", 4), F(62, "F5", 5),
    F(63, "F6", 6), F(64, "F7", 7), F(65, "F8", 8), F(66, "F9", 9), F(67, "F10", 10),
    Nav(74, "Home", 71, Ext(119)), Nav(82, "ArrowUp", 72, kNone),
    Nav(80, "ArrowLeft", 75, Ext(115)), Nav(79, "ArrowRight", 77, Ext(116)),
    Nav(77, "End", 79, Ext(117)), Nav(81, "ArrowDown", 80, kNone),
    Nav(76, "Delete", 83, kNone),
    Nav(95, "Numpad7", 71, Ext(119), true), Nav(96, "Numpad8", 72, kNone, true),
    Nav(92, "Numpad4", 75, Ext(115), true), Nav(94, "Numpad6", 77, Ext(116), true),
    Nav(89, "Numpad1", 79, Ext(117), true), Nav(90, "Numpad2", 80, kNone, true),
    Nav(99, "NumpadDecimal", 83, kNone, true),
    {40, "Enter", Chr(13), Chr(13), Chr(10), kNone, false},
    {88, "NumpadEnter", Chr(13), Chr(13), Chr(10), kNone, false},
    {41, "Escape", Chr(27), Chr(27), Chr(27), kNone, false},
    {43, "Tab", Chr(9), Ext(15), kNone, kNone, false},
    {42, "Backspace", Chr(8), Chr(8), Chr(127), kNone, false},
    // Ctrl with the C key is the one control character the program acts on.
    {6, "KeyC", kNone, kNone, Chr(3), kNone, false},
}};

}  // namespace

std::span<const PcKeyRow> PcKeyTable() { return kPcKeys; }

const PcKeyRow* PcKeyByUsage(int usage) {
  for (const PcKeyRow& row : kPcKeys)
    if (row.usage == usage) return &row;
  return nullptr;
}

const PcKeyRow* PcKeyByCode(std::string_view code) {
  for (const PcKeyRow& row : kPcKeys)
    if (row.code == code) return &row;
  return nullptr;
}

// One modifier decides and there is no falling back to another column: Ctrl-Alt-F1 gives {0, 104},
// and Alt-Enter gives {0, 0}.
KeyPair PcKeyPair(const PcKeyRow& row, bool shift, bool ctrl, bool alt) {
  return alt ? row.alt : ctrl ? row.ctrl : shift ? row.shift : row.plain;
}

}  // namespace talmo
