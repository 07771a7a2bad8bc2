/*
 * Builds the row of labelled entries a host shows at a key wait, and the same row as one line of
 * text. KeyBarEntries copies constant entries into a new vector, chosen by the wait's kind and
 * then by its flags in a fixed order, with the host's own entries last. KeyBarText joins the
 * labels with the gap that each entry carries. Nothing here keeps state between calls, so equal
 * arguments give equal bars.
 */
#include "platform/key_bar.h"

#include "platform/cp866.h"

namespace talmo {

namespace {

// The codes the entries send, as the keyboard gives them.
constexpr KeyPair kEnter{13, 0}, kEsc{27, 0}, kCtrlEnter{10, 0};
constexpr KeyPair kF1{0, 59}, kF2{0, 60}, kF3{0, 61}, kF9{0, 67}, kF10{0, 68};
constexpr KeyPair kUp{0, 72}, kLeft{0, 75}, kRight{0, 77}, kDown{0, 80};

// The font has no dash: the window's labels take a hyphen for it.
constexpr BarEntry Key(std::string_view label, std::string_view cp866, KeyPair key,
                       BarGap gap = BarGap::kSeparator) {
  // The action is fixed to kKey, so entries that send no key are written out with braces instead.
  return {label, cp866, BarAction::kKey, key, gap};
}

// The gaps make the text read "←→↑↓ выбор": none after the first three arrows, a blank after the
// fourth. The closing word is a label without a key.
constexpr BarEntry kArrows[] = {
    Key("←", "←"_cp866, kLeft, BarGap::kNone),
    Key("→", "→"_cp866, kRight, BarGap::kNone),
    Key("↑", "↑"_cp866, kUp, BarGap::kNone),
    Key("↓", "↓"_cp866, kDown, BarGap::kBlank),
    {"выбор", "выбор"_cp866, BarAction::kNone, {}, BarGap::kSeparator},
};
constexpr BarEntry kCarryOut = Key("Enter — выполнить", "Enter - выполнить"_cp866, kEnter);
constexpr BarEntry kEnterValue = Key("Enter — ввести значение", "Enter - ввести значение"_cp866, kEnter);
constexpr BarEntry kDone = Key("Enter — готово", "Enter - готово"_cp866, kEnter);
// Any key would do here, but a click must send a definite one, so it sends Enter.
constexpr BarEntry kGoOn = Key("любая клавиша — дальше", "любая клавиша - дальше"_cp866, kEnter);
// A click sends the letter, not Enter. Its code is the first byte of the CP866 literal; in UTF-8
// the letter takes two bytes and would not fit in `ascii`.
constexpr BarEntry kYes = Key("Д или Enter — да", "Д или Enter - да"_cp866, {static_cast<uint8_t>("Д"_cp866[0]), 0});
constexpr BarEntry kNo = Key("Н — нет", "Н - нет"_cp866, {static_cast<uint8_t>("Н"_cp866[0]), 0});
constexpr BarEntry kNoOrEsc = Key("Н или Esc — нет", "Н или Esc - нет"_cp866, {static_cast<uint8_t>("Н"_cp866[0]), 0});
constexpr BarEntry kGreek = Key("F3 и буква — греческая буква", "F3 и буква - греческая буква"_cp866, kF3);
constexpr BarEntry kSubscript = Key("↓ нижний индекс", "↓ нижний индекс"_cp866, kDown);
constexpr BarEntry kBack = Key("↑ обратно", "↑ обратно"_cp866, kUp);
constexpr BarEntry kLevels = Key("Ctrl-Enter — уровни", "Ctrl-Enter - уровни"_cp866, kCtrlEnter);
constexpr BarEntry kEscape = Key("Esc — назад", "Esc - назад"_cp866, kEsc);
constexpr BarEntry kFinish = Key("F10 — закончить ввод", "F10 - закончить ввод"_cp866, kF10);
constexpr BarEntry kCalculator = Key("F2 — калькулятор", "F2 - калькулятор"_cp866, kF2);
constexpr BarEntry kStatement = Key("F9 — условие задачи", "F9 - условие задачи"_cp866, kF9);
constexpr BarEntry kHelp = Key("F1 — помощь", "F1 - помощь"_cp866, kF1);
// The three host entries carry an empty key, so a host must look at the action before it uses the
// key.
constexpr BarEntry kSound{"звук", "звук"_cp866, BarAction::kSound, {}, BarGap::kSeparator};
constexpr BarEntry kPicture{"снимок", "снимок"_cp866, BarAction::kPicture, {}, BarGap::kSeparator};
constexpr BarEntry kKeyboard{"клавиатура", "клавиатура"_cp866, BarAction::kKeyboard, {}, BarGap::kSeparator};

bool IsLine(WaitKind kind) {
  return kind == WaitKind::kFormulaLine || kind == WaitKind::kNumber || kind == WaitKind::kName;
}

}  // namespace

// The keys of the wait's kind first, then Esc, F10, F2 and F9 where they
// act, and F1 last, as in every screen's own instructions.
std::vector<BarEntry> KeyBarEntries(const KeyWait& wait, HostEntries host) {
  std::vector<BarEntry> out;
  // The longest bars have 13 entries, so the vector never grows: an entry screen's six, five for
  // the flags, then sound and picture.
  out.reserve(16);
  // Set when the kind's own entries already account for Esc, so that kEscape is not added as well.
  // A yes/no wait with `escape` shows "Н или Esc — нет" and no "Esc — назад".
  bool escapeNamed = false;
  switch (wait.kind) {
    case WaitKind::kAnyKey:
      out.push_back(kGoOn);
      escapeNamed = true;  // Esc is one of the keys that go on
      break;
    case WaitKind::kMenu:
    case WaitKind::kEntryScreen:
      out.insert(out.end(), std::begin(kArrows), std::end(kArrows));
      out.push_back(wait.kind == WaitKind::kEntryScreen ? kEnterValue : kCarryOut);
      break;
    case WaitKind::kYesNo:
      out.push_back(kYes);
      out.push_back(wait.escape ? kNoOrEsc : kNo);
      escapeNamed = true;
      break;
    case WaitKind::kFormulaLine:
    case WaitKind::kNumber:
    case WaitKind::kName:
      if (wait.greek) out.push_back(kGreek);
      if (wait.kind == WaitKind::kFormulaLine) {
        out.push_back(kSubscript);
        out.push_back(kBack);
        out.push_back(kLevels);
      }
      out.push_back(kDone);
      break;
  }
  if (wait.escape && !escapeNamed) out.push_back(kEscape);
  if (wait.finish) out.push_back(kFinish);
  if (wait.calculator) out.push_back(kCalculator);
  if (wait.statement) out.push_back(kStatement);
  if (wait.help) out.push_back(kHelp);
  // A request for the keyboard has no effect at menus, questions and any-key waits, where no line
  // is typed.
  if (host.keyboard && IsLine(wait.kind)) out.push_back(kKeyboard);
  if (host.sound) out.push_back(kSound);
  if (host.picture) out.push_back(kPicture);
  return out;
}

// The last entry's gap is dropped, so no separator trails, and an empty list gives an empty
// string. kDone followed by kHelp gives "Enter — готово · F1 — помощь".
std::string KeyBarText(const std::vector<BarEntry>& entries) {
  std::string text;
  for (size_t i = 0; i < entries.size(); ++i) {
    text += entries[i].label;
    if (i + 1 == entries.size()) break;
    switch (entries[i].gap) {
      case BarGap::kSeparator: text += kBarSeparator; break;
      case BarGap::kBlank: text += ' '; break;
      case BarGap::kNone: break;
    }
  }
  return text;
}

// The default HostEntries asks for nothing, so this text depends on the wait alone.
std::string KeyBarText(const KeyWait& wait) { return KeyBarText(KeyBarEntries(wait)); }

}  // namespace talmo
