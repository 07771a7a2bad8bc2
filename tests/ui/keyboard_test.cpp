/*
 * Checks the keyboard layer against a scripted host that hands out queued keys one at a time.
 * Tests queue typed keys on the host, put others on the program's own key stack with PushKey, and
 * read both back through the program's reading routines. The stack is consulted before the host,
 * so the host's read counter shows where a key came from. Keyboard options, colours and the help
 * routine are global state, which the fixture sets up again before each test.
 */
#include "ui/keyboard.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/machine.h"
#include "base/exit.h"
#include "ui/colour_roles.h"
#include "ui/help_entry.h"
#include "ui/ui_state.h"

namespace talmo {
namespace {

// A keyboard that types what the test queued and fails the test when the
// program reads more than that.
class ScriptedKeys : public Host {
 public:
  int DetectAdapter(Adapter& adapter) override { adapter = Adapter::Ega; return 0; }
  KeyPair ReadKey() override {
    // Counted before the empty check, so a read that fails is counted too.
    ++reads;
    // A routine that loops until it gets a key it accepts would hang on an empty queue; the
    // exception breaks the loop and fails the test.
    if (keys.empty()) throw std::runtime_error("read past the end of the keys");
    KeyPair k = keys.front();
    keys.pop_front();
    return k;
  }
  void Present() override {}
  void ToneOn(int) override {}
  void ToneOff() override {}
  void Delay(int) override {}
  long TimeOfDaySeconds() override { return 0; }
  void ConsoleClear() override {}
  void ConsoleWrite(const std::string&) override {}

  void Type(uint8_t ascii, uint8_t scan = 0) { keys.push_back({ascii, scan}); }
  void TypeText(const char* text) {
    for (; *text; ++text) Type(static_cast<uint8_t>(*text));
  }

  std::deque<KeyPair> keys;
  int reads = 0;
};

// Gets one entry for each opening of help, so its size counts the openings and its values give the
// light colour in force at each. It is global because RecordHelp is a plain function with no
// access to the fixture.
std::vector<int> helpLightColours;
void RecordHelp() { helpLightColours.push_back(colourRoles().lightColour); }

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests leave options such as cyrillicInput switched on, and the next test relies on the
    // defaults.
    ResetUiState();
    InstallMachine(&keys);
    helpLightColours.clear();
    SetHelpSystem(RecordHelp);
  }

  // Calls the program's ReadKey, not the host's, so the key stack, Ctrl-C, the Cyrillic layout and
  // served keys all take effect.
  KeyPair Read() {
    KeyPair k;
    ReadKey(k.ascii, k.scan);
    return k;
  }

  ScriptedKeys keys;
};

// Gives the first byte of a CP866 string, which is the whole of a one-letter string. The cast
// matters where char is signed: Cyrillic letters lie above 127 and would compare as negative
// numbers.
uint8_t Byte(const char* cp866) { return static_cast<uint8_t>(cp866[0]); }

TEST_F(KeyboardTest, PushedKeysAreReadMostRecentFirst) {
  PushKey(13, 0);
  PushKey(0, 77);
  // Declarators are evaluated from left to right, so a is certain to be the first key read.
  KeyPair a = Read(), b = Read();
  EXPECT_EQ(a.ascii, 0); EXPECT_EQ(a.scan, 77);
  EXPECT_EQ(b.ascii, 13); EXPECT_EQ(b.scan, 0);
  EXPECT_EQ(keys.reads, 0);
}

TEST_F(KeyboardTest, FullStackLosesItsBottomPair) {
  for (int i = 1; i <= 17; ++i) PushKey(static_cast<uint8_t>('a' + i), 0);
  // The count is in bytes, two to a key: 17 pushes would need 34, but 16 pairs fill the stack. The
  // first push, 'b', is lost, and 'r' down to 'c' come back before the host is asked for '!'.
  EXPECT_EQ(keyboard().keyStackCount, 32);
  keys.Type('!');
  for (int i = 17; i >= 2; --i) EXPECT_EQ(Read().ascii, 'a' + i);
  EXPECT_EQ(keys.reads, 0);
  EXPECT_EQ(Read().ascii, '!');
  EXPECT_EQ(keys.reads, 1);
}

TEST_F(KeyboardTest, PushedOrdinaryKeyDropsItsScanCode) {
  PushKey('x', 45);
  KeyPair k = Read();
  EXPECT_EQ(k.ascii, 'x');
  EXPECT_EQ(k.scan, 0);
}

TEST_F(KeyboardTest, CtrlCEndsTheProgramFromKeyboardAndStack) {
  keys.Type(3);
  try {
    Read();
    FAIL() << "Ctrl-C returned";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 5);
  }
  // Pushing the code does not end the program; the exception comes when the key is taken off the
  // stack.
  PushKey(3, 0);
  EXPECT_THROW(WaitKey(), ProgramExit);
}

TEST_F(KeyboardTest, ExtendedKeyIsNeverCtrlCNorTranslated) {
  keyboard().cyrillicInput = true;
  // Here 3 and 'c' are scan codes beside a zero ascii, so neither may be treated as the character
  // of the same value.
  keys.Type(0, 3);
  keys.Type(0, 'c');
  KeyPair a = Read(), b = Read();
  EXPECT_EQ(a.scan, 3);
  EXPECT_EQ(b.ascii, 0);
  EXPECT_EQ(b.scan, 'c');
}

TEST_F(KeyboardTest, CyrillicInputFollowsTheTypewriterLayout) {
  struct Case { char latin; const char* cyrillic; };
  const Case cases[] = {
      {'c', "с"_cp866}, {'j', "о"_cp866}, {'y', "н"_cp866}, {'q', "й"_cp866}, {'[', "х"_cp866},
      {']', "ъ"_cp866}, {';', "ж"_cp866}, {'\'', "э"_cp866}, {',', "б"_cp866}, {'.', "ю"_cp866},
      {'m', "ь"_cp866}, {'Q', "Й"_cp866}, {'{', "Х"_cp866}, {'}', "Ъ"_cp866}, {':', "Ж"_cp866},
      {'"', "Э"_cp866}, {'<', "Б"_cp866}, {'>', "Ю"_cp866}, {'M', "Ь"_cp866}, {'&', "."},
      {'/', "."}, {'?', ","}, {'^', ","}, {'7', "7"}, {'!', "!"}, {'@', "@"}, {'`', "`"},
      {'~', "~"}, {'\\', "\\"}, {'|', "|"}, {'_', "_"}, {'=', "="}, {'\x7f', "\x7f"},
      {' ', " "}, {13, "\r"}, {27, "\x1b"},
  };
  keyboard().cyrillicInput = true;
  for (const Case& c : cases) {
    keys.Type(static_cast<uint8_t>(c.latin));
    EXPECT_EQ(Read().ascii, Byte(c.cyrillic)) << "key " << c.latin;
  }
  keyboard().cyrillicInput = false;
  keys.Type('c');
  EXPECT_EQ(Read().ascii, 'c');
}

// Every key of the layout, row by row, unshifted and shifted; everything
// else from 33 to 127 but the four moved punctuation keys stays.
TEST_F(KeyboardTest, CyrillicInputCoversTheWholeLayout) {
  const char* latin = "qwertyuiop[]asdfghjkl;'zxcvbnm,.QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>&/?^";
  // The four characters at the end answer & / ? ^ in that order.
  const std::string cyrillic =
      "йцукенгшщзхъфывапролджэячсмитьбюЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ"_cp866 + std::string("..,,");
  keyboard().cyrillicInput = true;
  std::string typed;
  for (const char* k = latin; *k; ++k) {
    keys.Type(static_cast<uint8_t>(*k));
    typed += static_cast<char>(Read().ascii);
  }
  EXPECT_EQ(typed, cyrillic);
  const std::string moved = latin;
  for (int c = 33; c < 128; ++c) {
    // The 68 keys of the layout are skipped, which leaves 27 of the 95 codes to come back
    // unchanged.
    if (moved.find(static_cast<char>(c)) != std::string::npos) continue;
    keys.Type(static_cast<uint8_t>(c));
    EXPECT_EQ(Read().ascii, c) << "key " << c;
  }
}

TEST_F(KeyboardTest, CyrillicInputTypesAWord) {
  keyboard().cyrillicInput = true;
  keys.TypeText("cjy");
  std::string word;
  for (int i = 0; i < 3; ++i) word += static_cast<char>(Read().ascii);
  EXPECT_EQ(word, "сон"_cp866);
}

TEST_F(KeyboardTest, WaitKeyDoesNotTranslate) {
  keyboard().cyrillicInput = true;
  keys.Type('c');
  PushKey('q', 0);
  // Takes the pushed 'q' off the stack, leaving the queued 'c' for the translated read below.
  WaitKey();
  EXPECT_EQ(Read().ascii, Byte("с"_cp866));
}

TEST_F(KeyboardTest, AskYesNoAnswers) {
  struct Case { uint8_t ascii; bool escapeMeansNo; int answer; };
  const Case cases[] = {
      {'J', false, 1}, {'j', false, 1}, {'Y', false, 1}, {'y', false, 1}, {'O', false, 1},
      {'o', false, 1}, {13, false, 1}, {Byte("Д"_cp866), false, 1}, {Byte("д"_cp866), false, 1},
      {'N', false, 0}, {'n', false, 0}, {Byte("Н"_cp866), false, 0}, {Byte("н"_cp866), false, 0},
      {27, true, 0},
  };
  for (const Case& c : cases) {
    keyboard().escapeMeansNo = c.escapeMeansNo;
    keys.Type(c.ascii);
    EXPECT_EQ(AskYesNo(), c.answer) << int(c.ascii);
    // Nothing left over means the answer took exactly the one key.
    EXPECT_TRUE(keys.keys.empty());
  }
}

TEST_F(KeyboardTest, AskYesNoIgnoresOtherKeysAndEscByDefault) {
  keys.Type(27);
  keys.Type('x');
  keys.Type(0, 72);
  keys.Type(0, 60);
  keys.Type('n');
  EXPECT_EQ(AskYesNo(), 0);
  // Esc, 'x' and the two extended keys are read and dropped before 'n' answers.
  EXPECT_EQ(keys.reads, 5);
}

TEST_F(KeyboardTest, AskYesNoOpensHelpOnF1OnlyWhenAllowed) {
  keys.Type(0, 59);
  keys.Type('y');
  EXPECT_EQ(AskYesNo(), 1);
  EXPECT_EQ(helpLightColours.size(), 1u);
  // F1 is still read and dropped from here on, but the count of openings stays at 1.
  keyboard().helpInYesNo = false;
  keys.Type(0, 59);
  keys.Type('y');
  EXPECT_EQ(AskYesNo(), 1);
  EXPECT_EQ(helpLightColours.size(), 1u);
}

TEST_F(KeyboardTest, ReadKeyWithHelpServesEveryF1) {
  keys.Type(0, 59);
  keys.Type(0, 59);
  keys.Type(0, 60);
  KeyPair k;
  ReadKeyWithHelp(k.ascii, k.scan);
  EXPECT_EQ(k.scan, 60);
  EXPECT_EQ(helpLightColours.size(), 2u);
}

TEST_F(KeyboardTest, HelpOrPushBackShowsHelpInWhiteLightAndPushesTheOtherKey) {
  colourRoles().lightColour = 14;
  keys.Type(0, 59);
  keys.Type('z');
  // One call takes both keys: F1 opens help with the light colour at 15 and 14 is put back
  // afterwards, then 'z' goes on the stack as one pair, hence a count of 2.
  HelpOrPushBack(false);
  EXPECT_EQ(helpLightColours, std::vector<int>{15});
  EXPECT_EQ(colourRoles().lightColour, 14);
  EXPECT_EQ(keyboard().keyStackCount, 2);
  EXPECT_EQ(Read().ascii, 'z');

  // With true, help opens at once without reading a key; the queue is empty, so a read would
  // throw.
  HelpOrPushBack(true);
  EXPECT_EQ(helpLightColours, (std::vector<int>{15, 15}));
  EXPECT_EQ(colourRoles().lightColour, 14);
  EXPECT_EQ(keys.reads, 2);
}

TEST_F(KeyboardTest, KeyPushedBackByTheHelpIsTranslatedOnce) {
  // While a name is typed, "?" gives "," and "/" gives "." (which, read a
  // second time through the layout, would be "б" and "ю"); "c" gives "с".
  keyboard().cyrillicInput = true;
  const struct {
    uint8_t typed;
    uint8_t read;
  } cases[] = {{'?', ','}, {'/', '.'}, {'c', Byte("с"_cp866)}};
  for (const auto& c : cases) {
    keys.Type(0, 59);
    keys.Type(c.typed);
    HelpOrPushBack(false);
    EXPECT_EQ(Read().ascii, c.read) << c.typed;
  }
  EXPECT_EQ(helpLightColours.size(), 3u);
}

TEST_F(KeyboardTest, WithoutAHelpSystemF1DoesNothing) {
  // F1 must still be swallowed when there is no routine to call, so the caller gets the next key,
  // 60.
  SetHelpSystem(nullptr);
  keys.Type(0, 59);
  keys.Type(0, 60);
  KeyPair k;
  ReadKeyWithHelp(k.ascii, k.scan);
  EXPECT_EQ(k.scan, 60);
}

// The served key goes to its screen at every read while its scope lasts,
// even from the stack; what that screen reads is its own (a second F9
// there is an ordinary key), and after the scope F9 is a key again.
TEST_F(KeyboardTest, AServedKeyIsServedAtEveryReadOfItsScope) {
  // Declared outside the scope because the handler holds a reference to it and the result is
  // checked after the scope ends.
  std::vector<int> served;
  {
    ServedKeyScope scope({key::kF9, [&served] {
                            KeyPair k;
                            ReadKey(k.ascii, k.scan);
                            served.push_back(k.ascii ? k.ascii : k.scan);
                          }});
    keys.Type('a');
    keys.Type(0, key::kF9);
    keys.Type('b');
    keys.Type(0, key::kF9);
    keys.Type(0, key::kF9);
    keys.Type('c');
    EXPECT_EQ(Read().ascii, 'a');
    // This one read passes two F9s. The first handler call takes 'b'; the second takes the F9
    // queued behind it as a plain key and records its scan code, since its ascii is 0. Then 'c' is
    // returned.
    EXPECT_EQ(Read().ascii, 'c');
    PushKey(0, key::kF9);
    keys.Type('d');
    keys.Type(13);
    WaitKey();
    // Six host reads up to 'c', then 'd' for the handler and 13 for WaitKey; the F9 from the stack
    // is not counted.
    EXPECT_EQ(keys.reads, 8);
  }
  EXPECT_EQ(served, (std::vector<int>{'b', key::kF9, 'd'}));
  keys.Type(0, key::kF9);
  EXPECT_EQ(Read().scan, key::kF9);
}

}  // namespace
}  // namespace talmo
