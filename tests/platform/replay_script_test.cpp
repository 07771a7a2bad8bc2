/*
 * Checks the parser of replay scripts, which turns text into a list of steps: key presses, sleeps,
 * clicks, wheel turns, break and quit. Good scripts are compared step by step with the expected
 * list; bad ones must throw a ScriptError whose text names the fault. The last tests cover reading
 * a script from disk, where only regular files of limited size are accepted, and parsing a time of
 * day.
 */
#include "platform/headless/replay_script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

#include <sys/stat.h>

namespace talmo {
namespace {

// A typed character has scan 0; the function and arrow keys are passed with ascii 0 and their scan
// code.
ScriptStep Key(uint8_t ascii, uint8_t scan = 0) { return ScriptStep::Press({ascii, scan}); }

TEST(ReplayScript, EveryKeyNameGivesItsPcPair) {
  // Function keys run in sequence, F1 to F10 from scan 59 and with Ctrl from 94, so F3 is 61 and
  // Ctrl-F3 is 96.
  const struct {
    const char* name;
    uint8_t ascii, scan;
  } cases[] = {
      {"Enter", 13, 0},    {"Esc", 27, 0},       {"Tab", 9, 0},          {"Backspace", 8, 0},
      {"Ctrl-Enter", 10, 0}, {"Ctrl-C", 3, 0},   {"Delete", 0, 83},      {"Home", 0, 71},
      {"End", 0, 79},      {"Left", 0, 75},      {"Right", 0, 77},       {"Up", 0, 72},
      {"Down", 0, 80},     {"F1", 0, 59},        {"F2", 0, 60},          {"F3", 0, 61},
      {"F4", 0, 62},       {"F5", 0, 63},        {"F6", 0, 64},          {"F7", 0, 65},
      {"F8", 0, 66},       {"F9", 0, 67},        {"F10", 0, 68},         {"Ctrl-F1", 0, 94},
      {"Ctrl-F2", 0, 95},  {"Ctrl-F3", 0, 96},   {"Ctrl-F4", 0, 97},     {"Ctrl-F5", 0, 98},
      {"Ctrl-F6", 0, 99},  {"Ctrl-F7", 0, 100},  {"Ctrl-F8", 0, 101},    {"Ctrl-F9", 0, 102},
      {"Ctrl-F10", 0, 103},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto steps = ParseReplayScript(c.name);
    // Must stop the test on a wrong count, since the next line indexes the first step.
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0], Key(c.ascii, c.scan));
  }
  // Break and Quit are kinds of step of their own, unlike Ctrl-C, which is an ordinary key pair.
  EXPECT_EQ(ParseReplayScript("Ctrl-Break"), std::vector{ScriptStep::Break()});
  EXPECT_EQ(ParseReplayScript("Quit"), std::vector{ScriptStep::Quit()});
}

TEST(ReplayScript, TokensQuotesCommentsAndSleep) {
  // Quoted text gives one key per character, so "a b" is three steps, and empty quotes give none.
  // Inside quotes a backslash escapes a quote or another backslash. A # outside quotes ends the
  // word before it and hides the rest of the line, so Bogus raises no error. Sleep:0 still counts
  // as a step.
  const auto steps = ParseReplayScript(
      "# a whole-line comment\n"
      "F2   \"a b\"\tEnter # trailing comment with \"quotes\" and Bogus\n"
      "\"д\\\"\\\\\" Sleep:90\n"
      "\"\" Sleep:0 Esc#glued comment\n");
  const std::vector<ScriptStep> expected = {
      Key(0, 60), Key('a'), Key(' '), Key('b'), Key(13),
      Key(164), Key('"'), Key('\\'), ScriptStep::Sleep(90),
      ScriptStep::Sleep(0), Key(27)};
  EXPECT_EQ(steps, expected);
  EXPECT_TRUE(ParseReplayScript("").empty());
  EXPECT_TRUE(ParseReplayScript("  # only a comment").empty());
}

TEST(ReplayScript, CyrillicAndSignsTypeAsCp866) {
  // А 128, я 239, Ё 240, ё 241, № 252
  EXPECT_EQ(ParseReplayScript("\"Ая\" \"Ёё№\""),
            (std::vector{Key(128), Key(239), Key(240), Key(241), Key(252)}));
}

TEST(ReplayScript, ClicksAndTheWheel) {
  // The third argument of Click marks the right button. Coordinates are held only to 0 to 9999,
  // not to a screen size, so 9999,0 parses.
  EXPECT_EQ(ParseReplayScript("Click:0,0 Click:639,349 RightClick:12,7\nWheel:3 Wheel:-2 Wheel:0 Click:9999,0"),
            (std::vector{ScriptStep::Click(0, 0), ScriptStep::Click(639, 349), ScriptStep::Click(12, 7, true),
                         ScriptStep::Wheel(3), ScriptStep::Wheel(-2), ScriptStep::Wheel(0),
                         ScriptStep::Click(9999, 0)}));
  // A turn of more notches than the host counts is a turn of that many.
  EXPECT_EQ(ParseReplayScript("Wheel:65 Wheel:-99999999999999999999"),
            (std::vector{ScriptStep::Wheel(64), ScriptStep::Wheel(-64)}));
  // The word after Bar: stays text even when it is also a key name: Bar:F1 holds "F1", not scan
  // 59.
  EXPECT_EQ(ParseReplayScript("Bar:Д Bar:F1 Bar:Ctrl-Enter Bar:←"),
            (std::vector{ScriptStep::BarClick("Д"), ScriptStep::BarClick("F1"), ScriptStep::BarClick("Ctrl-Enter"),
                         ScriptStep::BarClick("←")}));
}

TEST(ReplayScript, BadScriptsNameTheLineAndTheFault) {
  // Each message is looked for inside the error text, so a case can leave out the line number or
  // the quoted word where another case covers it. Key names are case-sensitive: "enter" is
  // unknown.
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"Enter\nBogus", "line 2: unknown key name \"Bogus\""},
      {"enter", "unknown key name \"enter\""},
      {"F11", "unknown key name \"F11\""},
      {"Ctrl-F11", "unknown key name \"Ctrl-F11\""},
      {"\"abc", "line 1: unterminated quoted text"},
      {"\"ab\nc\"", "unterminated quoted text"},
      {"\"a\\n\"", "unknown escape"},
      {"\"a\"Enter", "white space expected"},
      {"Sleep:", "Sleep needs a whole number"},
      {"Sleep:-3", "Sleep needs a whole number"},
      {"Sleep:2x", "Sleep needs a whole number"},
      {"Sleep:+3", "Sleep needs a whole number"},
      {"\"€\"", "cannot be typed in CP866"},
      // What a terminal would act on is shown escaped, and a long word cut.
      {"Bo\x01gus\x1B[2J", "unknown key name \"Bo\\x01gus\\x1B[2J\""},
      {"F\xFF\xC2\x9B\x7F", "unknown key name \"F\\xFF\\xC2\\x9B\\x7F\""},
      {"Ключ", "unknown key name \"Ключ\""},
      {"Sleep:1\x07", "\"Sleep:1\\x07\""},
      {"\"\xC2\x85\"", "character \"\\xC2\\x85\" cannot be typed"},
      {"Enter\nClick:", "line 2: Click needs a pixel X,Y (0 to 9999): \"Click:\""},
      {"Click:5", "Click needs a pixel X,Y"},
      {"Click:5,", "Click needs a pixel X,Y"},
      {"Click:,5", "Click needs a pixel X,Y"},
      {"Click:-1,2", "Click needs a pixel X,Y"},
      {"Click:1,2,3", "Click needs a pixel X,Y"},
      {"Click:10000,1", "Click needs a pixel X,Y"},
      {"Click:1,99999999999999999999", "Click needs a pixel X,Y"},
      {"RightClick:3", "RightClick needs a pixel X,Y"},
      {"Wheel:", "Wheel needs a whole number of notches"},
      {"Wheel:+1", "Wheel needs a whole number of notches"},
      {"Wheel:--1", "Wheel needs a whole number of notches"},
      {"Wheel:1.5", "Wheel needs a whole number of notches"},
      {"Bar:", "Bar needs the first word of an entry of the key bar: \"Bar:\""},
      {"Bar:F\x1B[2J", "Bar needs the first word of an entry of the key bar: \"Bar:F\\x1B[2J\""},
      {"Bar:\xFF", "Bar needs the first word"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    try {
      ParseReplayScript(c.script);
      // Reached only if the parser accepted the script; the failure is recorded and the loop goes
      // on to the next case.
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // A NUL in a word, and a word too long to show whole.
  for (const auto& [script, shown] : {std::pair{std::string("Ent\0er", 6), std::string("\"Ent\\x00er\"")},
                                      std::pair{std::string(500, 'q'), "\"" + std::string(60, 'q') + "...\""}}) {
    // The explicit length of 6 keeps the NUL in the first word, which a plain C string would cut
    // to "Ent". The second word has 500 letters, of which the error shows 60 and three dots.
    try {
      ParseReplayScript(script);
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(shown), std::string::npos) << e.what();
    }
  }
}

TEST(ReplayScript, HugeSleepsCountAsAYear) {
  // 31536000 seconds: one less is kept as written and one more is lowered to the limit. The last
  // number does not fit in 64 bits and must still give the limit, not an error, whereas a click
  // coordinate that large is refused.
  constexpr long kYear = 365L * 24 * 3600;
  EXPECT_EQ(ParseReplayScript("Sleep:31535999 Sleep:31536001 Sleep:9223372036854775807 Sleep:99999999999999999999999"),
            (std::vector{ScriptStep::Sleep(kYear - 1), ScriptStep::Sleep(kYear), ScriptStep::Sleep(kYear),
                         ScriptStep::Sleep(kYear)}));
}

// Returns the error text, or "read" if the file was accepted, which equals none of the expected
// messages.
std::string ReadError(const std::filesystem::path& path) {
  try {
    ReadReplayScript(path.string());
  } catch (const ScriptError& e) {
    return e.what();
  }
  return "read";
}

TEST(ReplayScript, ReadsARegularFileAndRefusesWhatIsNone) {
  const auto dir = std::filesystem::temp_directory_path() / "talmo2_replay_script_test";
  // Clears what an interrupted run left behind; mkfifo below would fail on a path that already
  // exists.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto path = dir / "keys.script";
  // The temporary stream closes at the end of the statement, so the text is on file before it is
  // read back.
  std::ofstream(path) << "Up \"1\"\n";
  EXPECT_EQ(ReadReplayScript(path.string()), (std::vector{Key(0, 72), Key('1')}));

  const auto fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const auto big = dir / "big.script";
  std::ofstream(big).close();
  // One byte over the limit, 67108865 in all, reached by setting the length instead of writing the
  // data.
  std::filesystem::resize_file(big, (64 << 20) + 1);
  // The size limit alone would not do for the device and the pipe: /dev/zero never ends, and
  // opening a pipe for reading can block until a writer comes.
  const struct {
    std::filesystem::path path;
    const char* message;
  } cases[] = {
      {dir / "missing", "an unreadable script (no such file)"},
      {dir, "an unreadable script (not a regular file)"},
      {"/dev/zero", "an unreadable script (not a regular file)"},
      {fifo, "an unreadable script (not a regular file)"},  // refused without waiting for a writer
      {big, "an unreadable script (larger than 64 MiB)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadError(c.path), c.message) << c.path;
  std::filesystem::remove_all(dir);
}

TEST(ReplayScript, ClockOption) {
  // The result is seconds since midnight: 23:59:59 is 82800 + 3540 + 59 = 86399. Each field needs
  // two digits within its range, and even a trailing space is refused.
  EXPECT_EQ(ParseClock("12:00:00"), 43200);
  EXPECT_EQ(ParseClock("00:00:00"), 0);
  EXPECT_EQ(ParseClock("23:59:59"), 86399);
  for (const char* bad : {"24:00:00", "12:60:00", "12:00:60", "1:00:00", "12:00", "-1:00:00",
                          "12-00-00", "ab:cd:ef", "12:00:00 "})
    EXPECT_FALSE(ParseClock(bad).has_value()) << bad;
}

}  // namespace
}  // namespace talmo
