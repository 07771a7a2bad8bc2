/*
 * Follows the settings from text to use in three steps: ParseConfigurationText turns a file's text
 * into forty digits, DeriveConfiguration turns digits and a monochrome flag into values, and
 * ReadConfiguration does both for a file in the current directory. The first two are tested on
 * strings and digit arrays alone. The last changes program-wide state and the process's working
 * directory, so its fixture resets the one and restores the other around each test.
 */
#include "shell/config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include "platform/display.h"
#include "shell/startup.h"
#include "ui/colour_roles.h"

namespace talmo {
namespace {

std::string DigitsText(const ConfigDigits& d) {
  std::string s;
  for (auto v : d) s.push_back(static_cast<char>('0' + v));
  return s;
}

// Positions count from 0. Starting from the defaults keeps every digit not named in the list
// acceptable to the parser.
ConfigDigits WithDigits(std::initializer_list<std::pair<int, int>> changes) {
  ConfigDigits d = kDefaultConfigDigits;
  for (auto [pos, value] : changes) d[pos] = static_cast<uint8_t>(value);
  return d;
}

TEST(ConfigurationFile, DefaultsGiveTheDocumentedRecord) {
  const Configuration c = DeriveConfiguration(ParseConfigurationText(""), false);
  EXPECT_FALSE(c.answerPause);
  EXPECT_EQ(c.trainingProblemCount, 0);
  EXPECT_EQ(c.problemTimeLimit, 0);
  EXPECT_EQ(c.panelColour, 6);
  EXPECT_EQ(c.accentColour, 14);
}

TEST(ConfigurationFile, DigitsOverSeveralLinesWithCommentsAreAccepted) {
  const ConfigDigits want = WithDigits({{14, 0}, {15, 3}, {28, 5}});
  const std::string d = DigitsText(want);
  // The pieces of 10, 10, 5 and 15 digits make forty. The 2 in the first comment must not count as
  // a digit, or all later ones would shift by one.
  const std::string text = "// TALMO2 settings\r\n" + d.substr(0, 10) + " // first ten\n" +
                           d.substr(10, 10) + "//second\r\n" + d.substr(20, 5) + " " +
                           d.substr(25, 15) + "\n// trailing comment without end";
  EXPECT_EQ(ParseConfigurationText(text), want);
}

TEST(ConfigurationFile, InvalidFilesFallBackToAllDefaults) {
  // Differs from the defaults, so that a fallback can be told from a successful parse; the last
  // check proves it.
  const std::string good = DigitsText(WithDigits({{14, 0}, {15, 3}}));
  std::string badSignature = good;
  badSignature[12] = '3';
  std::string tabbed = good;
  tabbed.insert(20, "\t");
  std::string singleSlash = good;
  singleSlash.insert(5, "/x");
  std::string loneCr = good;
  loneCr.insert(5, "\r");
  for (const std::string& text : {good.substr(0, 39), badSignature, tabbed, singleSlash, loneCr})
    EXPECT_EQ(ParseConfigurationText(text), kDefaultConfigDigits) << text;
  EXPECT_NE(ParseConfigurationText(good), kDefaultConfigDigits);
}

TEST(ConfigurationFile, ReadingStopsAfterTheFortiethDigit) {
  const ConfigDigits want = WithDigits({{15, 2}});
  EXPECT_EQ(ParseConfigurationText(DigitsText(want) + "garbage\t//x"), want);
}

TEST(ConfigurationFile, DerivedValues) {
  struct Case {
    ConfigDigits digits;
    bool mono;
    bool pause;
    int limit, count, panel, accent;
  };
  // Digits 26 and 27 are minutes, 1 and 5 giving 15 * 60 = 900 seconds, but only while digit 21 is
  // 0. Colours are two decimal digits: 14 and 15 as 1, 5 give panel 15, while 1, 6 make 16, past
  // the range, and the default 6 returns. With the monochrome flag the same colour digits give 6
  // and 4.
  const Case cases[] = {
      {WithDigits({{4, 2}, {10, 2}, {31, 0}}), false, true, 0, 0, 6, 14},
      {WithDigits({{4, 2}, {10, 2}, {31, 1}}), false, false, 0, 0, 6, 14},
      {WithDigits({{21, 0}, {26, 0}, {27, 0}}), false, false, 0, 0, 6, 14},
      {WithDigits({{21, 0}, {26, 1}, {27, 5}}), false, false, 900, 0, 6, 14},
      {WithDigits({{21, 1}, {26, 9}, {27, 9}}), false, false, 0, 0, 6, 14},
      {WithDigits({{28, 0}}), false, false, 0, 0, 6, 14},
      {WithDigits({{28, 9}}), false, false, 0, 9, 6, 14},
      {WithDigits({{14, 1}, {15, 6}, {36, 9}, {37, 9}}), false, false, 0, 0, 6, 14},
      {WithDigits({{14, 1}, {15, 5}, {36, 0}, {37, 2}}), false, false, 0, 0, 15, 2},
      {WithDigits({{14, 1}, {15, 5}, {36, 0}, {37, 2}}), true, false, 0, 0, 6, 4},
  };
  for (const Case& c : cases) {
    const Configuration r = DeriveConfiguration(c.digits, c.mono);
    EXPECT_EQ(r.answerPause, c.pause);
    EXPECT_EQ(r.problemTimeLimit, c.limit);
    EXPECT_EQ(r.trainingProblemCount, c.count);
    EXPECT_EQ(r.panelColour, c.panel);
    EXPECT_EQ(r.accentColour, c.accent);
  }
}

// ReadConfiguration in a directory of the test's own.
class ConfigurationReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    saved_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("talmo2-config-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left, since the name is the same each time.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    // Leaves the directory before it is deleted.
    std::filesystem::current_path(saved_);
    std::filesystem::remove_all(dir_);
  }
  // A valid file whose panel colour is `panel`.
  static void Write(const char* name, int panel) {
    // Takes 0 to 99: 12 is written as digits 1 and 2. The temporary stream closes at the end of
    // the statement, so the file is complete before it is read.
    std::ofstream(name) << DigitsText(WithDigits({{14, panel / 10}, {15, panel % 10}})) << "\n";
  }
  static int PanelRead() {
    ReadConfiguration();
    EXPECT_EQ(colourRoles().panelColour, configuration().panelColour);
    return configuration().panelColour;
  }
  std::filesystem::path saved_, dir_;
};

TEST_F(ConfigurationReadTest, TheFileIsFoundWhateverTheCaseOfItsName) {
  EXPECT_EQ(PanelRead(), 6);  // none: the defaults
  Write("TALMO.CFG", 3);
  EXPECT_EQ(PanelRead(), 3);
  // Capitals sort before small letters, so TALMO.CFG still wins. This needs a file system that
  // tells case apart.
  Write("Talmo.Cfg", 4);
  EXPECT_EQ(PanelRead(), 3);  // of two foreign spellings, the first in name order
  Write("talmo.cfg", 5);
  EXPECT_EQ(PanelRead(), 5);  // its own spelling first
  Write("talmo.cfg.bak", 7);
  Write("xtalmo.cfg", 8);
  EXPECT_EQ(PanelRead(), 5);
}

TEST_F(ConfigurationReadTest, WhatIsNoRegularFileGivesTheDefaultsWithoutWaiting) {
  std::filesystem::create_directory("talmo.cfg");
  EXPECT_EQ(PanelRead(), 6);
  ASSERT_EQ(mkfifo("TALMO.CFG", 0600), 0);  // opening it would wait for a writer
  EXPECT_EQ(PanelRead(), 6);
  // The pipe's name sorts before this one, so the search has to pass over both it and the
  // directory.
  Write("TALMO.cfg", 12);  // a regular file of another spelling is still found
  EXPECT_EQ(PanelRead(), 12);
}

}  // namespace
}  // namespace talmo
