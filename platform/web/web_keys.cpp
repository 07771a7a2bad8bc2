#include "platform/web/web_keys.h"

#include <array>

#include "platform/cp866.h"

namespace talmo {

namespace {

constexpr KeyPair kNone{0, 0};
constexpr KeyPair Ext(uint8_t scan) { return {0, scan}; }
constexpr KeyPair Chr(uint8_t ascii) { return {ascii, 0}; }

// The keys known by their place on the keyboard, with what the PC keyboard
// gives for them alone, with Shift, with Ctrl and with Alt.
struct KeyRow {
  std::string_view code;
  KeyPair plain, shift, ctrl, alt;
  bool keypad;  // a navigation key only while Num Lock is off
};

constexpr KeyRow F(std::string_view code, uint8_t n) {
  return {code, Ext(static_cast<uint8_t>(58 + n)), Ext(static_cast<uint8_t>(83 + n)),
          Ext(static_cast<uint8_t>(93 + n)), Ext(static_cast<uint8_t>(103 + n)), false};
}
constexpr KeyRow Nav(std::string_view code, uint8_t scan, KeyPair ctrl, bool keypad = false) {
  return {code, Ext(scan), Ext(scan), ctrl, kNone, keypad};
}

constexpr std::array<KeyRow, 30> kKeyTable = {{
    F("F1", 1), F("F2", 2), F("F3", 3), F("F4", 4), F("F5", 5),
    F("F6", 6), F("F7", 7), F("F8", 8), F("F9", 9), F("F10", 10),
    Nav("Home", 71, Ext(119)), Nav("ArrowUp", 72, kNone),
    Nav("ArrowLeft", 75, Ext(115)), Nav("ArrowRight", 77, Ext(116)),
    Nav("End", 79, Ext(117)), Nav("ArrowDown", 80, kNone),
    Nav("Delete", 83, kNone),
    Nav("Numpad7", 71, Ext(119), true), Nav("Numpad8", 72, kNone, true),
    Nav("Numpad4", 75, Ext(115), true), Nav("Numpad6", 77, Ext(116), true),
    Nav("Numpad1", 79, Ext(117), true), Nav("Numpad2", 80, kNone, true),
    Nav("NumpadDecimal", 83, kNone, true),
    {"Enter", Chr(13), Chr(13), Chr(10), kNone, false},
    {"NumpadEnter", Chr(13), Chr(13), Chr(10), kNone, false},
    {"Escape", Chr(27), Chr(27), Chr(27), kNone, false},
    {"Tab", Chr(9), Ext(15), kNone, kNone, false},
    {"Backspace", Chr(8), Chr(8), Chr(127), kNone, false},
    // Ctrl with the C key is the one control character the program acts on.
    {"KeyC", kNone, kNone, Chr(3), kNone, false},
}};

bool IsKey(KeyPair k) { return k.ascii != 0 || k.scan != 0; }

// The one character `key` names, or -1 when it names a key ("Home",
// "Dead", "Process") or holds more than one character.
int SingleCharacter(std::string_view key) {
  if (key.empty()) return -1;
  size_t i = 0;
  const char32_t cp = DecodeUtf8(key, i);
  if (cp == 0xFFFFFFFF || i != key.size()) return -1;
  return UnicodeToCp866(cp);
}

// Below 32 the set holds pictures of control codes that no key types.
bool Typeable(int character) { return character >= 32; }

}  // namespace

WebKeyAction TranslateWebKey(const WebKeyEvent& e) {
  using Kind = WebKeyAction::Kind;
  if (e.meta) return {};
  if (e.alt && (e.code == "Enter" || e.code == "NumpadEnter")) return {Kind::FullScreen, {}};
  if (e.ctrl && (e.code == "Pause" || e.key == "Cancel")) return {Kind::Break, {}};

  const int character = SingleCharacter(e.key);
  for (const KeyRow& row : kKeyTable) {
    if (row.code != e.code) continue;
    // With Num Lock on a keypad key types its digit or point instead.
    if (row.keypad && character >= 0) break;
    const KeyPair pair = e.alt ? row.alt : e.ctrl ? row.ctrl : e.shift ? row.shift : row.plain;
    if (IsKey(pair)) return {Kind::Key, pair};
    // Alt+Left would take the page back, Alt+Home to the browser's home page:
    // the program's keys stay the program's whatever is held with them.
    if (!IsKey(row.plain)) break;  // the C key types its letter
    return {Kind::Kept, {}};
  }
  // A typed character; Ctrl or Alt alone make a browser shortcut of it, both
  // together are AltGr on some systems.
  if (e.ctrl != e.alt || !Typeable(character)) return {};
  return {Kind::Key, Chr(static_cast<uint8_t>(character))};
}

WebKeyAction TranslateTypedCharacter(char32_t character) {
  const int byte = UnicodeToCp866(character);
  if (!Typeable(byte)) return {};
  return {WebKeyAction::Kind::Key, Chr(static_cast<uint8_t>(byte))};
}

}  // namespace talmo
