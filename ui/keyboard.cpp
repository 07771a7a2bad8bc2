#include "ui/keyboard.h"

#include <array>
#include <cstring>
#include <utility>

#include "platform/cp866.h"
#include "platform/machine.h"
#include "base/exit.h"
#include "ui/colour_roles.h"
#include "ui/help_entry.h"

namespace talmo {

namespace {

struct KeyLetter {
  char latin;
  char32_t cyrillic;
};

// Key for key, the layout of a Russian typewriter on a Latin keyboard; the
// punctuation that the Russian layout moves is put where a typist expects it.
constexpr KeyLetter kLayout[] = {
    {'q', U'й'}, {'w', U'ц'}, {'e', U'у'}, {'r', U'к'}, {'t', U'е'}, {'y', U'н'},
    {'u', U'г'}, {'i', U'ш'}, {'o', U'щ'}, {'p', U'з'}, {'[', U'х'}, {']', U'ъ'},
    {'a', U'ф'}, {'s', U'ы'}, {'d', U'в'}, {'f', U'а'}, {'g', U'п'}, {'h', U'р'},
    {'j', U'о'}, {'k', U'л'}, {'l', U'д'}, {';', U'ж'}, {'\'', U'э'},
    {'z', U'я'}, {'x', U'ч'}, {'c', U'с'}, {'v', U'м'}, {'b', U'и'}, {'n', U'т'},
    {'m', U'ь'}, {',', U'б'}, {'.', U'ю'},
    {'Q', U'Й'}, {'W', U'Ц'}, {'E', U'У'}, {'R', U'К'}, {'T', U'Е'}, {'Y', U'Н'},
    {'U', U'Г'}, {'I', U'Ш'}, {'O', U'Щ'}, {'P', U'З'}, {'{', U'Х'}, {'}', U'Ъ'},
    {'A', U'Ф'}, {'S', U'Ы'}, {'D', U'В'}, {'F', U'А'}, {'G', U'П'}, {'H', U'Р'},
    {'J', U'О'}, {'K', U'Л'}, {'L', U'Д'}, {':', U'Ж'}, {'"', U'Э'},
    {'Z', U'Я'}, {'X', U'Ч'}, {'C', U'С'}, {'V', U'М'}, {'B', U'И'}, {'N', U'Т'},
    {'M', U'Ь'}, {'<', U'Б'}, {'>', U'Ю'},
    {'&', U'.'}, {'/', U'.'}, {'?', U','}, {'^', U','},
};

constexpr std::array<uint8_t, 128> MakeCyrillicTable() {
  std::array<uint8_t, 128> table{};
  // Keys missing from the layout keep their own code.
  for (int c = 0; c < 128; ++c) table[c] = static_cast<uint8_t>(c);
  for (const KeyLetter& k : kLayout) {
    const int b = UnicodeToCp866(k.cyrillic);
    // The table is built during compilation, where reaching this throw stops the build.
    if (b < 0) throw "letter not in CP866";
    table[static_cast<uint8_t>(k.latin)] = static_cast<uint8_t>(b);
  }
  return table;
}

constexpr std::array<uint8_t, 128> kCyrillicTable = MakeCyrillicTable();

// Every key the host gives is one it was told the wait for, with the keys
// that act at every wait added (and F9 while the training serves it).
KeyPair HostKey(const KeyWait& wait) {
  const KeyboardState& state = keyboard();
  const WaitKeys& extra = state.extraKeys;
  const bool statement = state.servedKey.serve && state.servedKey.scan == key::kF9;
  if (extra == WaitKeys{} && !statement) {
    host().DescribeWait(wait);
  } else {
    KeyWait told = wait;
    told.help |= extra.help;
    told.calculator |= extra.calculator;
    told.escape |= extra.escape;
    told.finish |= extra.finish;
    told.statement |= extra.statement || statement;
    host().DescribeWait(told);
  }
  return host().ReadKey();
}

// While the served key is being served it is not in force, so that the
// keys its screen reads are its own.
void Serve() {
  const std::function<void()> serve = keyboard().servedKey.serve;
  ServedKeyScope none({});
  serve();
}

// Steps 1 to 3 of a read: the stack or the keyboard, then Ctrl-C; the served
// key is served here and the read goes on. A click's key reaches only a
// reader with something to click on; the others wait on.
KeyPair ReadRawKey(const KeyWait& wait) {
  KeyboardState& state = keyboard();
  for (;;) {
    KeyPair k;
    if (state.keyStackCount > 0) {
      k.ascii = state.keyStack[0];
      k.scan = state.keyStack[1];
      state.keyStackCount -= 2;
      std::memmove(state.keyStack.data(), state.keyStack.data() + 2, state.keyStackCount);
    } else {
      for (;;) {
        k = HostKey(wait);
        if (k.scan != kChooseItemScan) break;
        if (!wait.targets.empty()) return k;
      }
      if (k.ascii != 0) k.scan = 0;
    }
    if (k.scan == 0 && k.ascii == key::kCtrlC) ExitProgram(5);
    if (k.ascii == 0 && k.scan != 0 && k.scan == state.servedKey.scan && state.servedKey.serve) {
      Serve();
      continue;
    }
    return k;
  }
}

KeyWait AnyKeyWait(bool help) { return KeyWaitOf(WaitKind::kAnyKey, {.help = help, .escape = true}); }

bool IsF1(uint8_t ascii, uint8_t scan) { return ascii == 0 && scan == key::kF1; }

}  // namespace

void ResetKeyboardState() { keyboard() = KeyboardState{}; }

KeyWait KeyWaitOf(WaitKind kind, const WaitKeys& keys) {
  KeyWait w;
  w.kind = kind;
  w.help = keys.help;
  w.calculator = keys.calculator;
  w.escape = keys.escape;
  w.finish = keys.finish;
  w.statement = keys.statement;
  return w;
}

ServedKeyScope::ServedKeyScope(ServedKey key) : saved_(std::move(keyboard().servedKey)) {
  keyboard().servedKey = std::move(key);
}

ServedKeyScope::~ServedKeyScope() { keyboard().servedKey = std::move(saved_); }

uint8_t TranslateToCyrillic(uint8_t ascii) {
  return ascii > 32 && ascii < 128 ? kCyrillicTable[ascii] : ascii;
}

void ReadKey(uint8_t& ascii, uint8_t& scan) { ReadKey(ascii, scan, KeyWait{}); }

void ReadKey(uint8_t& ascii, uint8_t& scan, const KeyWait& wait) {
  const KeyPair k = ReadRawKey(wait);
  ascii = k.ascii;
  scan = k.scan;
  if (scan != 0) return;
  if (keyboard().cyrillicInput) ascii = TranslateToCyrillic(ascii);
}

void PushKey(uint8_t ascii, uint8_t scan) {
  KeyboardState& state = keyboard();
  if (ascii != 0) scan = 0;
  // A full stack loses its bottom pair: only the top 15 pairs move down.
  const int kept = state.keyStackCount < kKeyStackBytes ? state.keyStackCount : kKeyStackBytes - 2;
  std::memmove(state.keyStack.data() + 2, state.keyStack.data(), kept);
  state.keyStack[0] = ascii;
  state.keyStack[1] = scan;
  state.keyStackCount = kept + 2;
}

void WaitKey() { ReadRawKey(AnyKeyWait(false)); }

int AskYesNo() {
  for (;;) {
    const KeyboardState& state = keyboard();
    uint8_t ascii, scan;
    ReadKey(ascii, scan, KeyWaitOf(WaitKind::kYesNo, {.help = state.helpInYesNo, .escape = state.escapeMeansNo}));
    if (scan == 0) {
      switch (ascii) {
        case 'J': case 'j': case 'Y': case 'y': case 'O': case 'o': case key::kEnter:
          return 1;
        case 'N': case 'n':
          return 0;
        case key::kEsc:
          if (keyboard().escapeMeansNo) return 0;
          continue;
        default:
          break;
      }
      if (ascii == static_cast<uint8_t>("Д"_cp866[0]) || ascii == static_cast<uint8_t>("д"_cp866[0])) return 1;
      if (ascii == static_cast<uint8_t>("Н"_cp866[0]) || ascii == static_cast<uint8_t>("н"_cp866[0])) return 0;
    } else if (scan == key::kF1 && keyboard().helpInYesNo) {
      OpenHelpSystem();
    }
  }
}

void ReadKeyWithHelp(uint8_t& ascii, uint8_t& scan) {
  for (;;) {
    ReadKey(ascii, scan, AnyKeyWait(true));
    if (scan != key::kF1) return;
    OpenHelpSystem();
  }
}

void HelpOrPushBack(bool once) {
  if (once) {
    OpenHelpSystem();
    return;
  }
  // The key goes back as it came, untranslated: the caller's own read
  // translates it, and a second translation would turn "?" into "б".
  for (;;) {
    const KeyPair k = ReadRawKey(AnyKeyWait(true));
    if (!IsF1(k.ascii, k.scan)) {
      PushKey(k.ascii, k.scan);
      return;
    }
    OpenHelpSystem();
  }
}

}  // namespace talmo
