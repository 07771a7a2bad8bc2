#include "shell/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"
#include "base/exit.h"
#include "shell/shell_state.h"
#include "tests/platform/run_log.h"
#include "text/text_engine.h"

namespace talmo {
namespace {

// The alarm: three rounds of 2000, 1000, 500, 1000 Hz for 200 ms each, then
// silence for 400 ms; then a pause of 1000 ms.
std::vector<std::string> AlarmLines() {
  std::vector<std::string> lines;
  for (int round = 0; round < 3; ++round) {
    for (const char* hz : {"2000", "1000", "500", "1000"}) {
      lines.push_back(std::string("tone ") + hz);
      lines.push_back("delay 200");
    }
    lines.push_back("notone");
    lines.push_back("delay 400");
  }
  lines.push_back("delay 1000");
  return lines;
}

std::vector<std::string> SoundAndDelays(const RunLog& log) {
  std::vector<std::string> out;
  for (const std::string& line : log.lines())
    if (line.rfind("tone", 0) == 0 || line == "notone" || line.rfind("delay", 0) == 0)
      out.push_back(line);
  return out;
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Left then Enter in the main menu: "Завершение работы".
const std::vector<KeyPair> kEndOfWork = {{0, 75}, {13, 0}};

HeadlessOptions LoggedTo(RunLog& log) {
  HeadlessOptions options;
  options.log = log.sink();
  return options;
}

TEST(StartUp, EgaRunSetsTheDisplayContextAndEndsQuietly) {
  RunLog log;
  HeadlessHost host(kEndOfWork, LoggedTo(log));
  EXPECT_EQ(RunTalmo(host), 0);
  const DisplayContext& d = display();
  EXPECT_EQ(d.maxX, 639);
  EXPECT_EQ(d.maxY, 349);
  EXPECT_EQ(d.centreX, 319);
  EXPECT_EQ(d.centreY, 174);
  EXPECT_FALSE(d.monoDisplay);
  EXPECT_EQ(d.colourCount, 16);
  EXPECT_EQ(d.lineBytes, 80);
  EXPECT_DOUBLE_EQ(d.aspectFactor, 0.7142);
  EXPECT_EQ(textWindow().right, 634);
  EXPECT_EQ(textWindow().bottom, 349);
  // The pressed button stays flat for 250 ms; the farewell picture stays
  // 200 ms, then graphics close; no tone.
  EXPECT_EQ(SoundAndDelays(log), (std::vector<std::string>{"delay 250", "delay 200"}));
  EXPECT_FALSE(gfx().open());
  EXPECT_EQ(exitState().closeGraphicsHook, nullptr);
  // Colour mode: palette entry 11 is EGA colour 31, entry 6 is 6.
  EXPECT_EQ(gfx().GetPalette()[11], 31);
  EXPECT_EQ(gfx().GetPalette()[6], 6);
}

TEST(StartUp, HerculesDisplayContext) {
  HeadlessOptions options;
  options.adapter = Adapter::Hercules;
  HeadlessHost host(kEndOfWork, options);
  EXPECT_EQ(RunTalmo(host), 0);
  const DisplayContext& d = display();
  EXPECT_EQ(d.maxX, 719);
  EXPECT_EQ(d.maxY, 347);
  EXPECT_TRUE(d.monoDisplay);
  EXPECT_EQ(d.colourCount, 2);
  EXPECT_EQ(d.lineBytes, 90);
  EXPECT_DOUBLE_EQ(d.aspectFactor, 0.6428);
}

TEST(StartUp, GraphicsFailuresPrintTheMessageAndEndWithCodeOne) {
  for (bool failDetect : {true, false}) {
    RunLog log;
    HeadlessOptions options = LoggedTo(log);
    (failDetect ? options.detectResult : options.openResult) = -2;
    HeadlessHost host(std::vector<KeyPair>{{13, 0}}, options);
    EXPECT_EQ(RunTalmo(host), 1);
    EXPECT_EQ(host.consoleText(),
              " Eraro de Grafika Sistemo: " + Graphics::ErrorText(-2) + "\n");
    EXPECT_TRUE(SoundAndDelays(log).empty());
  }
}

TEST(StartUp, CtrlBreakShowsThePictureClosesGraphicsThenSoundsTheAlarm) {
  RunLog log;
  HeadlessHost host(std::vector<ScriptStep>{ScriptStep::Break()}, LoggedTo(log));
  EXPECT_EQ(RunTalmo(host), 5);
  EXPECT_EQ(SoundAndDelays(log), Concat({"delay 200"}, AlarmLines()));
  EXPECT_FALSE(gfx().open());
}

TEST(StartUp, CtrlCAtAKeyPromptSoundsTheAlarmBeforeThePicture) {
  RunLog log;
  HeadlessHost host(std::vector<KeyPair>{{3, 0}}, LoggedTo(log));
  EXPECT_EQ(RunTalmo(host), 5);
  EXPECT_EQ(SoundAndDelays(log), Concat(AlarmLines(), {"delay 200"}));
}

// The window host ends the program when its window is closed, at whatever
// wait the program is in; here the window closes at the n-th delay.
class ClosedWindowHost : public HeadlessHost {
 public:
  ClosedWindowHost(std::vector<KeyPair> keys, int closeAtDelay, HeadlessOptions options)
      : HeadlessHost(keys, options), closeAt_(closeAtDelay) {}
  ClosedWindowHost(std::vector<ScriptStep> steps, int closeAtDelay, HeadlessOptions options)
      : HeadlessHost(std::move(steps), options), closeAt_(closeAtDelay) {}
  void Delay(int milliseconds) override {
    HeadlessHost::Delay(milliseconds);
    if (++delays_ == closeAt_) ExitProgram(0);
  }

 private:
  int closeAt_;
  int delays_ = 0;
};

TEST(StartUp, ClosingTheWindowDuringTheAlarmStillEndsWithCodeFive) {
  RunLog log;
  ClosedWindowHost host(std::vector<KeyPair>{{3, 0}}, 2, LoggedTo(log));
  EXPECT_EQ(RunTalmo(host), 5);
  // The alarm stops where the window closed; graphics are closed.
  EXPECT_EQ(SoundAndDelays(log),
            (std::vector<std::string>{"tone 2000", "delay 200", "tone 1000", "delay 200", "notone"}));
  EXPECT_FALSE(gfx().open());
}

TEST(StartUp, ClosingTheWindowDuringTheBreaksPictureStillEndsWithCodeFive) {
  RunLog log;
  ClosedWindowHost host(std::vector<ScriptStep>{ScriptStep::Break()}, 1, LoggedTo(log));
  EXPECT_EQ(RunTalmo(host), 5);
  EXPECT_FALSE(gfx().open());
}

TEST(StartUp, FarewellPicture) {
  HeadlessHost host(std::vector<KeyPair>{});
  InstallMachine(&host);
  ResetShellState();
  StartGraphics();
  DrawFarewellPicture(320, 190);
  // Eyes: filled circles of radius 42 (vertical radius 42 * 0.7142 = 29) in
  // colour 9 with outline 3, pupils of radius 12 in colour 0 with outline 7.
  EXPECT_EQ(gfx().GetPixel(220, 110 - 20), 9);
  EXPECT_EQ(gfx().GetPixel(420, 110 + 20), 9);
  EXPECT_EQ(gfx().GetPixel(178, 110), 3);
  EXPECT_EQ(gfx().GetPixel(220, 116), 0);
  EXPECT_EQ(gfx().GetPixel(208, 116), 7);
  // Mouth: a 70 x 31 ellipse at (320, 260) with a 50 x 11 dark one at 275.
  EXPECT_EQ(gfx().GetPixel(320, 240), 9);
  EXPECT_EQ(gfx().GetPixel(320, 275), 0);
  EXPECT_EQ(gfx().GetPixel(250, 260), 3);
  // Outside everything: the cleared screen.
  EXPECT_EQ(gfx().GetPixel(320, 20), 0);
}

// On the monochrome adapter the outlines (3 and 7) come out white and the
// fills (9 and 0) black, at the same place on the wider screen.
TEST(StartUp, FarewellPictureOnTheMonochromeAdapter) {
  HeadlessOptions options;
  options.adapter = Adapter::Hercules;
  HeadlessHost host(std::vector<KeyPair>{}, options);
  InstallMachine(&host);
  ResetShellState();
  StartGraphics();
  DrawFarewellPicture(320, 190);
  for (auto [x, y] : {std::pair{178, 110}, {462, 110}, {208, 116}, {250, 260}})
    EXPECT_EQ(gfx().GetPixel(x, y), 1) << x << ", " << y;
  for (auto [x, y] : {std::pair{220, 95}, {420, 125}, {220, 116}, {320, 240}, {320, 275}})
    EXPECT_EQ(gfx().GetPixel(x, y), 0) << x << ", " << y;
}

}  // namespace
}  // namespace talmo
