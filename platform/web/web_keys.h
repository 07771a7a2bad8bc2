// The browser's keyboard events as the PC keyboard's pairs. Special keys are
// recognised by their `code` (the physical key), characters by their `key`
// (what the layout types, Cyrillic too), converted to CP866. Kept free of the
// browser so that the table can be checked on any machine.
#pragma once

#include <string_view>

#include "platform/host.h"

namespace talmo {

struct WebKeyEvent {
  std::string_view code;  // KeyboardEvent.code, e.g. "ArrowLeft", "Numpad7", "KeyC"
  std::string_view key;   // KeyboardEvent.key, e.g. "Home", "7", "ж", "Dead"
  bool ctrl = false, shift = false, alt = false, meta = false;
};

struct WebKeyAction {
  enum class Kind {
    None,        // not the program's: the browser keeps its default action
    Key,         // `key` goes to the program
    Kept,        // a key of the program's that gives nothing with these
                 // modifiers (Alt+Left, say): kept from the browser all the same
    FullScreen,  // Alt+Enter
    Break,       // Ctrl+Pause, the PC's Ctrl-Break
  };
  Kind kind = Kind::None;
  KeyPair key{};
};

WebKeyAction TranslateWebKey(const WebKeyEvent& event);

// A character that came as typed text rather than with a key of its own (an
// input method's or an on-screen keyboard's): Key with its CP866 byte, or
// None when the set has no such character or only a picture of a control
// code.
WebKeyAction TranslateTypedCharacter(char32_t character);

}  // namespace talmo
