/*
 * Checks the bar of key hints built from the description of a key wait. KeyBarEntries turns a
 * KeyWait into entries that pair a label with the key or action a click stands for, and KeyBarText
 * joins such entries, or those of a wait, into one line. The tests compare that line, the key
 * codes, the CP866 labels for the window and the entries a host adds. They share no state, so
 * their order does not matter.
 */
#include "platform/key_bar.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp866.h"

namespace talmo {
namespace {

// Only the kind and help are set; the other flags keep KeyWait's defaults, and the expected lines
// rely on those being off.
KeyWait Wait(WaitKind kind, bool help = false) {
  KeyWait w;
  w.kind = kind;
  w.help = help;
  return w;
}

struct BarCase {
  const char* name;
  KeyWait wait;
  const char* text;
};

// Takes the wait by value and returns the changed copy, so a case with extra flags still fits in
// one initializer. The setter is a plain function pointer, so a lambda passed here cannot capture
// anything.
KeyWait With(KeyWait w, void (*set)(KeyWait&)) {
  set(w);
  return w;
}

// The same flag can act differently by kind. Escape joins the "no" entry of a yes/no question,
// adds nothing where any key goes on, and gets an entry of its own on a formula or name line.
// Help, where present, closes the line.
TEST(KeyBarTest, NamesJustTheKeysThatActAtEachKindOfWait) {
  const BarCase cases[] = {
      {"menu with help", Wait(WaitKind::kMenu, true), "←→↑↓ выбор · Enter — выполнить · F1 — помощь"},
      {"menu alone", Wait(WaitKind::kMenu), "←→↑↓ выбор · Enter — выполнить"},
      {"menu with the calculator", With(Wait(WaitKind::kMenu, true), [](KeyWait& w) { w.calculator = true; }),
       "←→↑↓ выбор · Enter — выполнить · F2 — калькулятор · F1 — помощь"},
      {"entry screen",
       With(Wait(WaitKind::kEntryScreen, true), [](KeyWait& w) { w.calculator = w.finish = true; }),
       "←→↑↓ выбор · Enter — ввести значение · F10 — закончить ввод · F2 — калькулятор · F1 — помощь"},
      {"yes/no with help", Wait(WaitKind::kYesNo, true), "Д или Enter — да · Н — нет · F1 — помощь"},
      {"yes/no, Esc for no", With(Wait(WaitKind::kYesNo), [](KeyWait& w) { w.escape = true; }),
       "Д или Enter — да · Н или Esc — нет"},
      {"any key", Wait(WaitKind::kAnyKey), "любая клавиша — дальше"},
      {"any key, Esc goes on too, help",
       With(Wait(WaitKind::kAnyKey, true), [](KeyWait& w) { w.escape = true; }),
       "любая клавиша — дальше · F1 — помощь"},
      {"formula line", With(Wait(WaitKind::kFormulaLine, true), [](KeyWait& w) { w.greek = true; }),
       "F3 и буква — греческая буква · ↓ нижний индекс · ↑ обратно · Ctrl-Enter — уровни · Enter — готово · "
       "F1 — помощь"},
      {"formula line that Esc leaves",
       With(Wait(WaitKind::kFormulaLine, true), [](KeyWait& w) { w.greek = w.escape = true; }),
       "F3 и буква — греческая буква · ↓ нижний индекс · ↑ обратно · Ctrl-Enter — уровни · Enter — готово · "
       "Esc — назад · F1 — помощь"},
      {"formula line with the statement",
       With(Wait(WaitKind::kFormulaLine, true), [](KeyWait& w) { w.greek = w.statement = true; }),
       "F3 и буква — греческая буква · ↓ нижний индекс · ↑ обратно · Ctrl-Enter — уровни · Enter — готово · "
       "F9 — условие задачи · F1 — помощь"},
      {"number", Wait(WaitKind::kNumber, true), "Enter — готово · F1 — помощь"},
      {"name that Esc leaves", With(Wait(WaitKind::kName, true), [](KeyWait& w) { w.escape = true; }),
       "Enter — готово · Esc — назад · F1 — помощь"},
  };
  for (const BarCase& c : cases) EXPECT_EQ(KeyBarText(c.wait), c.text) << c.name;
}

TEST(KeyBarTest, EntriesSendTheirKeys) {
  KeyWait yesNo = Wait(WaitKind::kYesNo, true);
  std::vector<BarEntry> e = KeyBarEntries(yesNo);
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].action, BarAction::kKey);
  // An entry that names two keys sends one of them: "Д или Enter" sends the letter, as its CP866
  // code. Function keys and arrows have ascii 0 and are told apart by scan code alone.
  EXPECT_EQ(e[0].key.ascii, 0x84);  // Д
  EXPECT_EQ(e[1].key.ascii, 0x8D);  // Н
  EXPECT_EQ(e[2].key.ascii, 0);
  EXPECT_EQ(e[2].key.scan, 59);  // F1

  // The arrows are four keys of their own before the word, which sends none.
  e = KeyBarEntries(Wait(WaitKind::kMenu));
  ASSERT_EQ(e.size(), 6u);
  // Left, right, up, down, in the order the arrows are drawn.
  const uint8_t arrows[4] = {75, 77, 72, 80};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(e[i].action, BarAction::kKey);
    EXPECT_EQ(e[i].key.ascii, 0);
    EXPECT_EQ(e[i].key.scan, arrows[i]);
  }
  EXPECT_EQ(e[4].action, BarAction::kNone);
  EXPECT_EQ(e[5].key.ascii, 13);

  KeyWait line = Wait(WaitKind::kFormulaLine);
  line.greek = line.escape = true;
  e = KeyBarEntries(line);
  ASSERT_EQ(e.size(), 6u);
  // F3, down, up, Ctrl-Enter, Enter, Esc. Ctrl-Enter is character 10 and Enter 13, so the two
  // differ without a scan code.
  const KeyPair keys[6] = {{0, 61}, {0, 80}, {0, 72}, {10, 0}, {13, 0}, {27, 0}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(e[i].key.ascii, keys[i].ascii) << i;
    EXPECT_EQ(e[i].key.scan, keys[i].scan) << i;
  }

  KeyWait screen = Wait(WaitKind::kEntryScreen);
  screen.finish = screen.calculator = screen.statement = true;
  e = KeyBarEntries(screen);
  // Four arrows, their word and Enter fill indexes 0 to 5, so the optional keys start at 6. Help
  // is off here, which leaves F9 last.
  ASSERT_EQ(e.size(), 9u);
  EXPECT_EQ(e[6].key.scan, 68);  // F10
  EXPECT_EQ(e[7].key.scan, 60);  // F2
  EXPECT_EQ(e[8].key.scan, 67);  // F9
}

// The window's labels are the page's in the program's font, a hyphen for
// the dash it lacks.
TEST(KeyBarTest, WindowLabelsSayWhatThePageSays) {
  EXPECT_EQ(std::string(KeyBarEntries(Wait(WaitKind::kNumber, true)).back().cp866),
            "F1 - \xAF\xAE\xAC\xAE\xE9\xEC");
  // In a label 0x1B stands for the left arrow glyph of the code page, not for the Esc key.
  EXPECT_EQ(std::string(KeyBarEntries(Wait(WaitKind::kMenu)).front().cp866), "\x1B");
  // Counts on the kinds being numbered from 0 without gaps and on kName being the last; a kind
  // added after it would go unchecked.
  for (int kind = 0; kind <= static_cast<int>(WaitKind::kName); ++kind) {
    KeyWait w = Wait(static_cast<WaitKind>(kind), true);
    // With every option on, the optional labels a kind can show are compared as well.
    w.calculator = w.greek = w.escape = w.finish = w.statement = true;
    for (const BarEntry& e : KeyBarEntries(w, {true, true, true})) {
      std::string page(e.label);
      // The dash takes several bytes in UTF-8 and the hyphen one, so the replaced length is that
      // of the dash string. The search restarts from the beginning and ends because a hyphen never
      // matches: "F1 — помощь" becomes "F1 - помощь".
      for (size_t at; (at = page.find("—")) != std::string::npos;) page.replace(at, std::string("—").size(), "-");
      EXPECT_EQ(Cp866ToUtf8(e.cp866), page);
    }
  }
}

// The host's entries follow Enter and F1, so they start at index 2. KeyBarText given the wait
// itself leaves them out, while given the list it shows them. The third host flag asks for the
// keyboard, yet that entry is listed first, and a menu ignores the flag.
TEST(KeyBarTest, HostEntriesComeAfterTheProgramsAndStayOutOfItsLine) {
  const KeyWait number = Wait(WaitKind::kNumber, true);
  const std::vector<BarEntry> e = KeyBarEntries(number, {true, true, true});
  EXPECT_EQ(KeyBarText(e), "Enter — готово · F1 — помощь · клавиатура · звук · снимок");
  EXPECT_EQ(e[2].action, BarAction::kKeyboard);
  EXPECT_EQ(e[3].action, BarAction::kSound);
  EXPECT_EQ(e[4].action, BarAction::kPicture);
  EXPECT_EQ(KeyBarText(number), "Enter — готово · F1 — помощь");
  // The device's keyboard only where a line is typed.
  EXPECT_EQ(KeyBarText(KeyBarEntries(Wait(WaitKind::kMenu, true), {false, false, true})),
            "←→↑↓ выбор · Enter — выполнить · F1 — помощь");
}

}  // namespace
}  // namespace talmo
