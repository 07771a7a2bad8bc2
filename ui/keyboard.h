// The keyboard layer: every keystroke of the program is read here, as an
// (ascii, scan) pair, with the stack of keystrokes the program pushes back
// for itself, Ctrl-C as the way out, the Latin-to-Cyrillic translation for
// names, and the yes/no question. Before each key it waits for, it tells the
// host what the wait is (its kind, the keys that act there, what a click
// chooses), so that the host can name the keys and turn clicks into keys.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/key_wait.h"

namespace talmo {

// The codes the program acts on.
namespace key {
constexpr uint8_t kCtrlC = 3, kTab = 9, kCtrlEnter = 10, kEnter = 13, kEsc = 27, kBackspace = 8;
constexpr uint8_t kF1 = 59, kF2 = 60, kF9 = 67, kF10 = 68, kCtrlF1 = 94, kCtrlF10 = 103;
constexpr uint8_t kHome = 71, kUp = 72, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80, kDelete = 83;
}  // namespace key

constexpr int kKeyStackBytes = 32;

// The keys a screen serves at a wait besides those the reading routine
// serves itself, as the host is told them.
struct WaitKeys {
  bool help = false;        // F1 opens the consultant
  bool calculator = false;  // F2 opens the calculator
  bool escape = false;      // Esc leads back
  bool finish = false;      // F10 ends the entry screen
  bool statement = false;   // F9 shows the problem's statement again

  bool operator==(const WaitKeys&) const = default;
};

// A key that the screen in hand serves itself while it is in force (the
// training's F9 in the answer line): every read hands that key to `serve`,
// which may read keys of its own meanwhile, and then reads on.
struct ServedKey {
  uint8_t scan = 0;  // an extended key's scan code
  std::function<void()> serve;
};

struct KeyboardState {
  // 16 pairs, ascii then scan; bytes 0 and 1 are read next.
  std::array<uint8_t, kKeyStackBytes> keyStack{};
  int keyStackCount = 0;  // bytes in use, 0 to 32
  bool cyrillicInput = false;
  bool escapeMeansNo = false;
  bool helpInYesNo = true;
  // Served at every wait while an ExtraWaitKeysScope stands.
  WaitKeys extraKeys;
  ServedKey servedKey;
};

// The keyboard state of the toolkit's record.
KeyboardState& keyboard();

// A wait of `kind` at which `keys` act.
KeyWait KeyWaitOf(WaitKind kind, const WaitKeys& keys);

// While the guard lives, every wait also names `keys` (the training's F9
// during its questions); the screens that serve none of them (the
// consultant, the calculator) stand in a guard of no keys.
class ExtraWaitKeysScope {
 public:
  explicit ExtraWaitKeysScope(const WaitKeys& keys) : saved_(keyboard().extraKeys) { keyboard().extraKeys = keys; }
  ~ExtraWaitKeysScope() { keyboard().extraKeys = saved_; }
  ExtraWaitKeysScope(const ExtraWaitKeysScope&) = delete;
  ExtraWaitKeysScope& operator=(const ExtraWaitKeysScope&) = delete;

 private:
  WaitKeys saved_;
};

// Keeps escapeMeansNo at `on` for the guard's lifetime.
class EscapeMeansNoScope {
 public:
  explicit EscapeMeansNoScope(bool on) : saved_(keyboard().escapeMeansNo) { keyboard().escapeMeansNo = on; }
  ~EscapeMeansNoScope() { keyboard().escapeMeansNo = saved_; }
  EscapeMeansNoScope(const EscapeMeansNoScope&) = delete;
  EscapeMeansNoScope& operator=(const EscapeMeansNoScope&) = delete;

 private:
  bool saved_;
};

// Puts `key` in force for the guard's lifetime (an empty one: none).
class ServedKeyScope {
 public:
  explicit ServedKeyScope(ServedKey key);
  ~ServedKeyScope();
  ServedKeyScope(const ServedKeyScope&) = delete;
  ServedKeyScope& operator=(const ServedKeyScope&) = delete;

 private:
  ServedKey saved_;
};

// The start-up flags and an empty stack, for a run that goes back to where
// the program starts its end of work (a quit that offers to save first).
void ResetKeyboardState();

// The Russian typewriter layout on the Latin keys (ascii 33 to 127).
uint8_t TranslateToCyrillic(uint8_t ascii);

// The basic read; the host is told of a wait for any key.
void ReadKey(uint8_t& ascii, uint8_t& scan);
// The basic read of a wait the caller describes. Only where the description
// has targets does a click's key ({item, kChooseItemScan}) come through; any
// other read passes over it.
void ReadKey(uint8_t& ascii, uint8_t& scan, const KeyWait& wait);
void PushKey(uint8_t ascii, uint8_t scan);
// A wait for any key; Esc goes on as any key does.
void WaitKey();
// 1 for yes (J j Y y Д д O o Enter), 0 for no (N n Н н, Esc with escapeMeansNo).
int AskYesNo();
// ReadKey that opens the help system for every F1 and goes on reading.
void ReadKeyWithHelp(uint8_t& ascii, uint8_t& scan);
// once = false: serves F1s with the help system until another key comes, and
// pushes that key back; once = true: opens the help system once.
void HelpOrPushBack(bool once);

}  // namespace talmo
