// The browser's key events as PC pairs: special keys by their place, with
// the pairs the PC keyboard gives with Shift, Ctrl and Alt; characters by
// what the layout types, Cyrillic too, in CP866; the browser's own shortcuts
// left to it.
#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

namespace talmo {
namespace {

using Kind = WebKeyAction::Kind;

enum Mod { kPlain = 0, kShift = 1, kCtrl = 2, kAlt = 4, kMeta = 8 };

struct Case {
  const char* code;
  const char* key;
  int mods;
  Kind kind;
  int ascii, scan;
};

WebKeyAction Translate(const Case& c) {
  return TranslateWebKey({c.code, c.key, (c.mods & kCtrl) != 0, (c.mods & kShift) != 0, (c.mods & kAlt) != 0,
                          (c.mods & kMeta) != 0});
}

TEST(WebKeysTest, EveryKindOfKeyGivesThePcPairOrStaysTheBrowsers) {
  const Case cases[] = {
      // Function keys alone and with Shift, Ctrl, Alt.
      {"F1", "F1", kPlain, Kind::Key, 0, 59},
      {"F1", "F1", kShift, Kind::Key, 0, 84},
      {"F1", "F1", kCtrl, Kind::Key, 0, 94},
      {"F1", "F1", kAlt, Kind::Key, 0, 104},
      {"F10", "F10", kPlain, Kind::Key, 0, 68},
      {"F10", "F10", kCtrl, Kind::Key, 0, 103},
      {"F11", "F11", kPlain, Kind::None, 0, 0},
      {"F12", "F12", kPlain, Kind::None, 0, 0},
      // Cursor keys; Ctrl gives its own codes where the PC has them.
      {"ArrowLeft", "ArrowLeft", kPlain, Kind::Key, 0, 75},
      {"ArrowLeft", "ArrowLeft", kShift, Kind::Key, 0, 75},
      {"ArrowLeft", "ArrowLeft", kCtrl, Kind::Key, 0, 115},
      {"ArrowRight", "ArrowRight", kCtrl, Kind::Key, 0, 116},
      {"ArrowUp", "ArrowUp", kPlain, Kind::Key, 0, 72},
      {"ArrowUp", "ArrowUp", kCtrl, Kind::Kept, 0, 0},
      {"ArrowDown", "ArrowDown", kPlain, Kind::Key, 0, 80},
      // With Alt they give the program nothing, but would take the page
      // back or forward, or to the browser's home page.
      {"ArrowLeft", "ArrowLeft", kAlt, Kind::Kept, 0, 0},
      {"ArrowRight", "ArrowRight", kAlt, Kind::Kept, 0, 0},
      {"Home", "Home", kAlt, Kind::Kept, 0, 0},
      {"Numpad4", "ArrowLeft", kAlt, Kind::Kept, 0, 0},
      {"Backspace", "Backspace", kAlt, Kind::Kept, 0, 0},
      {"Home", "Home", kPlain, Kind::Key, 0, 71},
      {"Home", "Home", kCtrl, Kind::Key, 0, 119},
      {"End", "End", kCtrl, Kind::Key, 0, 117},
      {"Delete", "Delete", kPlain, Kind::Key, 0, 83},
      // The keypad: navigation with Num Lock off, its characters with it on.
      {"Numpad7", "Home", kPlain, Kind::Key, 0, 71},
      {"Numpad7", "Home", kCtrl, Kind::Key, 0, 119},
      {"Numpad7", "7", kPlain, Kind::Key, '7', 0},
      {"Numpad2", "ArrowDown", kPlain, Kind::Key, 0, 80},
      {"NumpadDecimal", "Delete", kPlain, Kind::Key, 0, 83},
      {"NumpadDecimal", ",", kPlain, Kind::Key, ',', 0},
      {"Numpad5", "Clear", kPlain, Kind::None, 0, 0},
      // Control keys.
      {"Enter", "Enter", kPlain, Kind::Key, 13, 0},
      {"Enter", "Enter", kCtrl, Kind::Key, 10, 0},
      {"NumpadEnter", "Enter", kPlain, Kind::Key, 13, 0},
      {"Escape", "Escape", kPlain, Kind::Key, 27, 0},
      {"Tab", "Tab", kPlain, Kind::Key, 9, 0},
      {"Tab", "Tab", kShift, Kind::Key, 0, 15},
      {"Backspace", "Backspace", kPlain, Kind::Key, 8, 0},
      {"Backspace", "Backspace", kCtrl, Kind::Key, 127, 0},
      {"Tab", "Tab", kCtrl | kShift, Kind::Kept, 0, 0},
      // A device's on-screen keyboard: no physical key, only the key's name.
      {"", "Enter", kPlain, Kind::Key, 13, 0},
      {"", "Backspace", kPlain, Kind::Key, 8, 0},
      {"", "ArrowLeft", kPlain, Kind::Key, 0, 75},
      {"", "ж", kPlain, Kind::Key, 166, 0},
      {"", "Unidentified", kPlain, Kind::None, 0, 0},
      // Ctrl with the C key in any layout.
      {"KeyC", "c", kCtrl, Kind::Key, 3, 0},
      {"KeyC", "с", kCtrl, Kind::Key, 3, 0},
      // Characters as the layout types them.
      {"KeyC", "c", kPlain, Kind::Key, 'c', 0},
      {"KeyA", "A", kShift, Kind::Key, 'A', 0},
      {"Space", " ", kPlain, Kind::Key, ' ', 0},
      {"Semicolon", "ж", kPlain, Kind::Key, 166, 0},
      {"KeyZ", "Я", kShift, Kind::Key, 159, 0},
      {"KeyH", "р", kPlain, Kind::Key, 224, 0},
      {"Backquote", "ё", kPlain, Kind::Key, 241, 0},
      {"Backquote", "Ё", kShift, Kind::Key, 240, 0},
      {"Digit3", "№", kShift, Kind::Key, 252, 0},
      // AltGr arrives as Ctrl and Alt together on some systems.
      {"KeyQ", "@", kCtrl | kAlt, Kind::Key, '@', 0},
      // Shortcuts of the browser and the system stay theirs.
      {"KeyL", "l", kCtrl, Kind::None, 0, 0},
      {"KeyR", "r", kCtrl, Kind::None, 0, 0},
      {"KeyX", "x", kAlt, Kind::None, 0, 0},
      {"KeyC", "c", kMeta, Kind::None, 0, 0},
      {"KeyC", "c", kCtrl | kMeta, Kind::None, 0, 0},
      // What types no character of the set.
      {"Quote", "Dead", kPlain, Kind::None, 0, 0},
      {"KeyA", "Process", kPlain, Kind::None, 0, 0},
      {"KeyE", "€", kPlain, Kind::None, 0, 0},
      {"KeyE", "é", kPlain, Kind::None, 0, 0},
      {"", "☺", kPlain, Kind::None, 0, 0},  // the picture of control code 1
      {"KeyA", "ab", kPlain, Kind::None, 0, 0},
      {"", "", kPlain, Kind::None, 0, 0},
      {"", "\xD0", kPlain, Kind::None, 0, 0},  // a cut UTF-8 sequence
      // Full screen and Ctrl-Break.
      {"Enter", "Enter", kAlt, Kind::FullScreen, 0, 0},
      {"NumpadEnter", "Enter", kAlt, Kind::FullScreen, 0, 0},
      {"Pause", "Pause", kCtrl, Kind::Break, 0, 0},
      {"Pause", "Cancel", kCtrl, Kind::Break, 0, 0},
      {"Pause", "Pause", kPlain, Kind::None, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " key " << c.key << " mods " << c.mods);
    const WebKeyAction action = Translate(c);
    EXPECT_EQ(action.kind, c.kind);
    EXPECT_EQ(action.key.ascii, c.ascii);
    EXPECT_EQ(action.key.scan, c.scan);
  }
}

// Text that comes without key events of its own: an input method's or an
// on-screen keyboard's, as the program's characters.
TEST(WebKeysTest, TypedTextGivesTheCharactersOfTheSet) {
  const struct {
    char32_t character;
    Kind kind;
    int ascii;
  } cases[] = {
      {U'a', Kind::Key, 'a'},      {U' ', Kind::Key, ' '},     {U'~', Kind::Key, '~'},
      {U'И', Kind::Key, 136},      {U'в', Kind::Key, 162},     {U'я', Kind::Key, 239},
      {U'ё', Kind::Key, 241},      {U'№', Kind::Key, 252},     {U'\u00A0', Kind::Key, 255},
      {U'é', Kind::None, 0},       {U'€', Kind::None, 0},      {U'\n', Kind::None, 0},
      {U'\t', Kind::None, 0},      {U'☺', Kind::None, 0},      {U'\U0001F600', Kind::None, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<uint32_t>(c.character));
    const WebKeyAction action = TranslateTypedCharacter(c.character);
    EXPECT_EQ(action.kind, c.kind);
    EXPECT_EQ(action.key.ascii, c.ascii);
    EXPECT_EQ(action.key.scan, 0);
  }
}

}  // namespace
}  // namespace talmo
