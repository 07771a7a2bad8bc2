#include "platform/web/web_keys.h"

#include "platform/cp866.h"
#include "platform/pc_keys.h"

namespace talmo {

namespace {

constexpr KeyPair Chr(uint8_t ascii) { return {ascii, 0}; }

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
  // A device's on-screen keyboard names no physical key: its Enter,
  // Backspace and arrows are known by the names they give, which are the
  // codes' names.
  const std::string_view code = e.code.empty() && character < 0 ? e.key : e.code;
  // With Num Lock on a keypad key types its digit or point instead.
  if (const PcKeyRow* row = PcKeyByCode(code); row && !(row->keypad && character >= 0)) {
    if (const KeyPair pair = PcKeyPair(*row, e.shift, e.ctrl, e.alt); IsKey(pair))
      return {Kind::Key, pair};
    // Alt+Left would take the page back, Alt+Home to the browser's home page:
    // the program's keys stay the program's whatever is held with them. The
    // C key alone types its letter.
    if (IsKey(row->plain)) return {Kind::Kept, {}};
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
