// What the program waits for at a key wait. The keyboard layer tells the
// host before every wait, so that the host can name the keys that apply (the
// key bar), turn clicks, taps and the wheel into keys, and read the screen
// out. Plain data in adapter pixels: the host knows nothing of menus, fields
// or formulas.
#pragma once

#include <cstdint>
#include <vector>

namespace talmo {

enum class WaitKind : uint8_t {
  kAnyKey,       // any key goes on
  kMenu,         // a menu: the arrows choose an item, Enter carries it out
  kEntryScreen,  // a screen of fields: the arrows choose a field, Enter
                 // enters its value, F10 ends the screen
  kYesNo,        // a yes/no question
  kFormulaLine,  // a formula or expression line (Greek letters, indices)
  kNumber,       // a number line
  kName,         // a name line (a file name, surname, group, variant number)
};

// A place on the screen that a click chooses: a menu item or a field.
struct WaitTarget {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // inclusive, adapter pixels
  int item = 0;                            // the number the menu knows it by
};

struct KeyWait {
  WaitKind kind = WaitKind::kAnyKey;
  // The keys that do something at this wait.
  bool help = false;        // F1: the consultant
  bool calculator = false;  // F2: the calculator
  bool greek = false;       // F3 and a letter: a Greek letter
  bool escape = false;      // Esc leads somewhere
  bool finish = false;      // F10 ends the entry screen
  bool statement = false;   // F9 shows the problem's statement again
  std::vector<WaitTarget> targets;  // a menu's items, an entry screen's fields
  int current = 0;                  // the item highlighted now
  WaitTarget line;                  // line entry: where the line is typed

  bool operator==(const KeyWait&) const = default;
};

// The key a host sends when a click or a tap chose a target: the item's
// number in `ascii` with this scan code. Only the menu loop reads it; no key
// of the keyboard has this scan code.
constexpr uint8_t kChooseItemScan = 0xF0;

}  // namespace talmo
