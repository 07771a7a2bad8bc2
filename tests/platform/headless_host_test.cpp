#include "platform/headless/headless_host.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <limits>
#include <sstream>

#include "platform/cp866.h"
#include "platform/graphics.h"
#include "tests/platform/run_log.h"

namespace talmo {
namespace {

// Thrown by OnBreak so that control leaves the host call that ran the handler; EXPECT_THROW then
// shows in which call the break arrived.
struct BreakTaken {};
int breaksTaken = 0;
void OnBreak() {
  ++breaksTaken;
  throw BreakTaken{};
}

struct QuitTaken {};
int quitsTaken = 0;
void OnQuit() {
  ++quitsTaken;
  throw QuitTaken{};
}

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  uint32_t at(int x, int y) const {
    // Rows are packed without padding, three bytes a pixel: in a 640-wide picture (100, 50) starts
    // at (50 * 640 + 100) * 3 = 96300. x and y must lie inside the picture.
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return (uint32_t{rgb[i]} << 16) | (uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
  }
};

Image ReadPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Image out;
  if (!png_image_begin_read_from_file(&image, path.string().c_str())) {
    ADD_FAILURE() << "cannot read " << path;
    return out;
  }
  // The header read fills in the file's own format, so the wanted one is set after it, and before
  // PNG_IMAGE_SIZE, which computes the buffer from it: 640 * 350 * 3 = 672000 bytes.
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr))
    ADD_FAILURE() << "cannot decode " << path;
  return out;
}

// Must be created inside a running test, since current_test_info() is null elsewhere. The
// destructor also clears up when an ASSERT leaves the test early.
class TempDir {
 public:
  TempDir() : path_(std::filesystem::temp_directory_path() /
                    ("talmo2_shots_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    // Shots left by an aborted run would otherwise upset the checks on which numbers exist.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Reads until the script runs out, the one exception it swallows; whatever a break handler throws
// goes on to the caller.
std::vector<std::pair<int, int>> ReadAll(HeadlessHost& host) {
  std::vector<std::pair<int, int>> keys;
  try {
    for (;;) {
      const KeyPair k = host.ReadKey();
      keys.emplace_back(k.ascii, k.scan);
    }
  } catch (const ScriptExhausted&) {
  }
  return keys;
}

// A host whose log the test keeps.
HeadlessOptions Logged(RunLog& log, HeadlessOptions options = {}) {
  // The host writes through this pointer, so log has to outlive the host.
  options.log = log.sink();
  return options;
}

TEST(HeadlessHost, DeliversTheScriptInOrderAndLogsEveryKeyWait) {
  RunLog log;
  HeadlessHost host("\"дa\" Enter F1 Ctrl-F10 Sleep:5", Logged(log));
  EXPECT_EQ(ReadAll(host), (std::vector<std::pair<int, int>>{{164, 0}, {'a', 0}, {13, 0}, {0, 59}, {0, 103}}));
  EXPECT_EQ(host.keysRead(), 5);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"key 1", "key 2", "key 3", "key 4", "key 5"}));
  // The trailing pause was spent waiting for a sixth key that never came.
  EXPECT_EQ(host.TimeOfDaySeconds(), 12 * 3600 + 5);
  EXPECT_THROW(host.ReadKey(), ScriptExhausted);
}

KeyWait MenuOfTwo() {
  KeyWait menu;
  menu.kind = WaitKind::kMenu;
  menu.help = true;
  menu.targets = {{20, 14, 100, 33, 1}, {200, 14, 300, 33, 2}};
  return menu;
}

// A click that sends nothing leaves the wait to the next step; a turn of
// the wheel answers as many waits as it has notches; the bar is logged when
// it says something new, before the wait's key line.
TEST(HeadlessHost, PointerStepsAnswerTheWaitAsThePointerWould) {
  VideoMemory video(Adapter::Ega);
  int visual = 0;
  RunLog log;
  HeadlessHost host(
      "Click:150,20 Click:640,20 RightClick:30,20 Click:300,33 "  // between the items, off the screen, no Esc
      "Wheel:2 Sleep:3 Wheel:-1 Click:5,5 RightClick:5,5 Click:639,349 Enter",
      Logged(log));
  host.Attach(&video, &visual);
  KeyWait anyKey;
  anyKey.escape = true;
  KeyWait line;
  line.kind = WaitKind::kNumber;

  host.DescribeWait(MenuOfTwo());
  const KeyPair chosen = host.ReadKey();
  EXPECT_EQ(chosen.ascii, 2);
  EXPECT_EQ(chosen.scan, kChooseItemScan);
  for (int notch = 0; notch < 2; ++notch) {
    const KeyPair down = host.ReadKey();
    EXPECT_EQ(down.ascii, 0);
    EXPECT_EQ(down.scan, 80);
  }
  EXPECT_EQ(host.TimeOfDaySeconds(), 12 * 3600);  // the pause comes after the turn
  EXPECT_EQ(host.ReadKey().scan, 72);
  EXPECT_EQ(host.TimeOfDaySeconds(), 12 * 3600 + 3);
  host.DescribeWait(anyKey);
  EXPECT_EQ(host.ReadKey().ascii, 13);  // a click anywhere goes on
  EXPECT_EQ(host.ReadKey().ascii, 27);  // the right button is Esc, which goes on too
  host.DescribeWait(line);
  EXPECT_EQ(host.ReadKey().ascii, 13);  // the click sent nothing; Enter answers
  EXPECT_EQ(host.keysRead(), 7);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "bar: ←→↑↓ выбор · Enter — выполнить · F1 — помощь", "key 1", "key 2", "key 3", "key 4",
                             "bar: любая клавиша — дальше", "key 5", "key 6", "bar: Enter — готово", "key 7"}));
}

// An entry of the key bar named by its first word sends its key; one that
// the bar does not show, or that sends none, leaves the wait waiting.
TEST(HeadlessHost, ABarClickSendsTheKeyOfTheEntryShown) {
  HeadlessHost host("Bar:Esc Bar:Н Bar:выбор Bar:← Bar:F1");
  KeyWait yesNo;
  yesNo.kind = WaitKind::kYesNo;
  host.DescribeWait(yesNo);
  EXPECT_EQ(host.ReadKey().ascii, 0x8D);  // Н: no Esc at this question
  host.DescribeWait(MenuOfTwo());
  const KeyPair left = host.ReadKey();
  EXPECT_EQ(left.ascii, 0);
  EXPECT_EQ(left.scan, 75);
  EXPECT_EQ(host.ReadKey().scan, 59);
  EXPECT_EQ(host.keysRead(), 3);
}

TEST(HeadlessHost, AClickThatSendsNothingAtTheLastStepEndsTheScript) {
  VideoMemory video(Adapter::Hercules);
  int visual = 0;
  HeadlessOptions options;
  options.adapter = Adapter::Hercules;
  HeadlessHost host("Click:719,347 Click:720,10", options);
  host.Attach(&video, &visual);
  KeyWait anyKey;
  host.DescribeWait(anyKey);
  EXPECT_EQ(host.ReadKey().ascii, 13);  // the Hercules screen's last pixel
  EXPECT_THROW(host.ReadKey(), ScriptExhausted);
  EXPECT_EQ(host.stepsLeft(), 0u);
}

TEST(HeadlessHost, KeyVectorConstructor) {
  HeadlessHost host(std::vector<KeyPair>{{0, 77}, {27, 0}});
  EXPECT_EQ(ReadAll(host), (std::vector<std::pair<int, int>>{{0, 77}, {27, 0}}));
}

TEST(HeadlessHost, VirtualClockMovesOnlyByDelaysAndSleeps) {
  HeadlessOptions options;
  options.startSeconds = 23 * 3600 + 59 * 60 + 58;
  RunLog log;
  HeadlessHost host("Sleep:1 Enter Sleep:1", Logged(log, options));
  EXPECT_EQ(host.TimeOfDaySeconds(), 86398);
  EXPECT_EQ(host.TimeOfDaySeconds(), 86398);
  host.Delay(999);
  EXPECT_EQ(host.TimeOfDaySeconds(), 86398);  // whole seconds only
  host.Delay(1);
  EXPECT_EQ(host.TimeOfDaySeconds(), 86399);
  host.ReadKey();  // the student waited a second before Enter: midnight
  EXPECT_EQ(host.TimeOfDaySeconds(), 0);
  host.Delay(-5);  // a negative delay does not turn the clock back
  // This count does not wrap at midnight as TimeOfDaySeconds does: 86398000 + 999 + 1 for the
  // delays + 1000 for the sleep = 86400000.
  EXPECT_EQ(host.clockMilliseconds(), 86400 * 1000LL);
  EXPECT_THROW(host.ReadKey(), ScriptExhausted);
  EXPECT_EQ(host.TimeOfDaySeconds(), 1);
  // Sleeps leave no line, the negative delay is logged as 0, and the wait that ran out of script
  // is not logged as a key.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"delay 999", "delay 1", "key 1", "delay 0"}));
}

TEST(HeadlessHost, AWaitOfAYearAtMostMovesTheClock) {
  // The longest sleep is cut to 365 days, 31536000 seconds, and the negative one counts as
  // nothing. With a 64-bit long, the uncut value times 1000 would overflow the millisecond count.
  HeadlessHost host(std::vector<ScriptStep>{ScriptStep::Sleep(std::numeric_limits<long>::max()),
                                            ScriptStep::Sleep(-7), ScriptStep::Press({13, 0})});
  host.ReadKey();
  EXPECT_EQ(host.clockMilliseconds(), 43200000LL + 31536000000LL);
  EXPECT_EQ(host.TimeOfDaySeconds(), 43200);  // a year of whole days later
}

// The calendar of the virtual clock: its days count from the start date,
// through a leap day and the turn of a year.
TEST(HeadlessHost, LocalTimeIsTheVirtualClockOnItsCalendar) {
  HeadlessOptions options;
  options.startSeconds = 23 * 3600 + 59 * 60 + 59;
  options.startMonth = 2;
  options.startDay = 28;
  HeadlessHost host("Sleep:1 Enter Sleep:86400 Enter Sleep:26438400 Enter", options);
  auto at = [](const LocalTime& t) {
    return std::vector<int>{t.year, t.month, t.day, t.hour, t.minute, t.second};
  };
  EXPECT_EQ(at(host.LocalNow()), (std::vector<int>{2000, 2, 28, 23, 59, 59}));
  host.ReadKey();
  EXPECT_EQ(at(host.LocalNow()), (std::vector<int>{2000, 2, 29, 0, 0, 0}));
  host.ReadKey();
  EXPECT_EQ(at(host.LocalNow()), (std::vector<int>{2000, 3, 1, 0, 0, 0}));
  host.ReadKey();  // 306 days on: the first of the next year
  EXPECT_EQ(at(host.LocalNow()), (std::vector<int>{2001, 1, 1, 0, 0, 0}));
}

TEST(HeadlessHost, CtrlBreakReachesTheHandlerAtTheKeyRead) {
  breaksTaken = 0;
  RunLog log;
  HeadlessHost host("\"x\" Ctrl-Break \"y\"", Logged(log));
  host.SetBreakHandler(OnBreak);
  EXPECT_EQ(host.ReadKey().ascii, 'x');
  // The handler's exception passes through ReadKey, so by then the break must already be off the
  // script and in the log, or the next read would meet it again.
  EXPECT_THROW(host.ReadKey(), BreakTaken);
  EXPECT_EQ(breaksTaken, 1);
  // The break was the second key; the handler ran before "y" was read.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"key 1", "key 2"}));
  EXPECT_EQ(host.stepsLeft(), 1u);
  // A break seen once is not delivered again.
  EXPECT_EQ(host.ReadKey().ascii, 'y');
  EXPECT_EQ(breaksTaken, 1);
}

TEST(HeadlessHost, WithoutAHandlerCtrlBreakIsSkipped) {
  RunLog log;
  // A single ReadKey goes through both steps: the break is logged as key 1 though nothing is
  // returned for it, and Esc is key 2.
  HeadlessHost host("Ctrl-Break Esc", Logged(log));
  EXPECT_EQ(host.ReadKey().ascii, 27);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"key 1", "key 2"}));
}

TEST(HeadlessHost, ARaisedBreakRunsAtDelayAndPresent) {
  breaksTaken = 0;
  HeadlessHost host("");
  host.SetBreakHandler(OnBreak);
  host.Present();
  host.Delay(10);
  EXPECT_EQ(breaksTaken, 0);
  // RaiseBreak does not run the handler itself; the break stays pending until the next Delay or
  // Present.
  host.RaiseBreak();
  EXPECT_THROW(host.Delay(10), BreakTaken);
  host.RaiseBreak();
  EXPECT_THROW(host.Present(), BreakTaken);
  EXPECT_EQ(breaksTaken, 2);
}

// A script's Quit is the window closed: the program's quit handler runs at
// that key wait, after a break raised with it, once.
TEST(HeadlessHost, QuitReachesTheQuitHandlerAtTheKeyRead) {
  breaksTaken = quitsTaken = 0;
  RunLog log;
  HeadlessHost host("\"x\" Quit \"y\" Ctrl-Break Quit", Logged(log));
  host.SetBreakHandler(OnBreak);
  host.SetQuitHandler(OnQuit);
  EXPECT_EQ(host.ReadKey().ascii, 'x');
  EXPECT_THROW(host.ReadKey(), QuitTaken);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"key 1", "key 2"}));
  EXPECT_EQ(host.ReadKey().ascii, 'y');
  EXPECT_EQ(quitsTaken, 1);
  EXPECT_THROW(host.ReadKey(), BreakTaken);
  EXPECT_THROW(host.ReadKey(), QuitTaken);
  EXPECT_EQ(host.quitRequests(), 2);
}

// A request that comes while the stack unwinds (a screen's guard that
// presents as it goes) waits: a handler that throws then would end the
// process. The next present takes it.
TEST(HeadlessHost, AQuitRequestWaitsUntilTheStackHasUnwound) {
  quitsTaken = 0;
  HeadlessHost host("");
  host.SetQuitHandler(OnQuit);
  struct PresentsWhenLeft {
    HeadlessHost& host;
    ~PresentsWhenLeft() { host.Present(); }
  };
  host.RaiseQuit();
  try {
    PresentsWhenLeft guard{host};
    throw BreakTaken{};
  } catch (const BreakTaken&) {
  }
  EXPECT_EQ(quitsTaken, 0);
  EXPECT_THROW(host.Present(), QuitTaken);
  EXPECT_EQ(quitsTaken, 1);
}

TEST(HeadlessHost, LogsSpeakerTextsAndExit) {
  std::ostringstream log;
  HeadlessOptions options;
  options.log = &log;
  HeadlessHost host("Enter", options);
  host.ToneOn(2000);
  host.Delay(200);
  EXPECT_EQ(host.soundingTone(), 2000);
  host.ToneOn(500);
  host.ToneOff();
  EXPECT_EQ(host.soundingTone(), 0);
  EXPECT_TRUE(host.NotesTexts());
  EXPECT_FALSE(HeadlessHost("").NotesTexts());  // nobody reads the texts of a run without a log
  host.NoteText(-3, 40, "Вы уверены?");
  host.ReadKey();
  host.Finish(5);
  EXPECT_EQ(host.tones(), (std::vector<int>{2000, 500, 0}));
  EXPECT_EQ(log.str(), "tone 2000\ndelay 200\ntone 500\nnotone\ntext -3 40: Вы уверены?\nkey 1\nexit 5\n");
}

TEST(HeadlessHost, ConsoleTextArrivesAsUtf8) {
  std::ostringstream console;
  HeadlessOptions options;
  options.console = &console;
  HeadlessHost host("", options);
  host.ConsoleClear();
  // The stream gets UTF-8, while consoleText() keeps the CP866 bytes, where д is 0xA4.
  // ConsoleClear adds nothing to either.
  host.ConsoleWrite(" Eraro de Grafika Sistemo: д\n"_cp866);
  EXPECT_EQ(console.str(), " Eraro de Grafika Sistemo: д\n");
  EXPECT_EQ(host.consoleText(), " Eraro de Grafika Sistemo: \xA4\n");
}

TEST(HeadlessHost, DetectionAndOpeningAsConfigured) {
  Adapter adapter = Adapter::Ega;
  EXPECT_EQ(HeadlessHost("").DetectAdapter(adapter), 0);
  EXPECT_EQ(adapter, Adapter::Ega);

  HeadlessOptions herc;
  herc.adapter = Adapter::Hercules;
  EXPECT_EQ(HeadlessHost("", herc).DetectAdapter(adapter), 0);
  EXPECT_EQ(adapter, Adapter::Hercules);

  HeadlessOptions failing;
  failing.detectResult = -2;
  failing.openResult = -5;
  HeadlessHost host("", failing);
  adapter = Adapter::Ega;
  EXPECT_EQ(host.DetectAdapter(adapter), -2);
  EXPECT_EQ(host.OpenDisplay(VideoMemory(Adapter::Ega)), -5);
  EXPECT_FALSE(host.displayOpen());

  HeadlessHost good("");
  EXPECT_EQ(good.OpenDisplay(VideoMemory(Adapter::Ega)), 0);
  EXPECT_TRUE(good.displayOpen());
  good.CloseDisplay();
  EXPECT_FALSE(good.displayOpen());
}

TEST(HeadlessHost, ShotsShowTheVisualPageInThePaletteOfTheMoment) {
  TempDir dir;
  VideoMemory video(Adapter::Ega);
  int visual = 1;
  video.setPixel(1, 0, 0, 1);      // blue
  video.setPixel(1, 639, 349, 6);  // brown (palette value 20)
  video.setPixel(1, 100, 50, 14);  // yellow
  video.setPixel(0, 100, 50, 4);   // page 0 is not on view
  HeadlessOptions options;
  options.shotsDir = dir.path().string();
  HeadlessHost host("Enter Esc", options);
  // The host is given addresses, so a shot reads the palette and page number as they are at that
  // moment; later changes to video and visual need no further call.
  host.Attach(&video, &visual);

  host.ReadKey();
  video.palette[1] = 63;  // the program reprograms entry 1 as white
  host.ReadKey();
  visual = 0;
  host.Finish(0);

  const Image first = ReadPng(dir.path() / "0001.png");
  ASSERT_EQ(first.width, 640);
  ASSERT_EQ(first.height, 350);
  EXPECT_EQ(first.at(0, 0), 0x0000AAu);
  // EGA palette values hold two bits a colour: 20 is binary 010100, strong red (AA) plus weak
  // green (55), hence AA5500.
  EXPECT_EQ(first.at(639, 349), 0xAA5500u);
  EXPECT_EQ(first.at(100, 50), 0xFFFF55u);
  EXPECT_EQ(first.at(1, 0), 0x000000u);

  const Image second = ReadPng(dir.path() / "0002.png");
  EXPECT_EQ(second.at(0, 0), 0xFFFFFFu);

  const Image last = ReadPng(dir.path() / "0003.png");
  EXPECT_EQ(last.at(100, 50), 0xAA0000u);  // page 0, red
  EXPECT_EQ(last.at(0, 0), 0x000000u);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "0004.png"));
}

TEST(HeadlessHost, HerculesShotsAreNativeSizeBlackAndLit) {
  TempDir dir;
  VideoMemory video(Adapter::Hercules);
  int visual = 0;
  video.setPixel(0, 719, 347, 1);
  HeadlessOptions options;
  options.adapter = Adapter::Hercules;
  options.shotsDir = dir.path().string();
  RunLog log;
  HeadlessHost host("", Logged(log, options));
  host.Attach(&video, &visual);
  // The shot is taken before the throw, yet the unanswered wait gets no key line.
  EXPECT_THROW(host.ReadKey(), ScriptExhausted);
  host.Finish(100);  // the run ended waiting for a key: the first shot is the last
  EXPECT_EQ(log.lines(), std::vector<std::string>{"exit 100"});
  const Image shot = ReadPng(dir.path() / "0001.png");
  ASSERT_EQ(shot.width, 720);
  ASSERT_EQ(shot.height, 348);
  EXPECT_EQ(shot.at(0, 0), 0x000000u);
  EXPECT_NE(shot.at(719, 347), 0x000000u);
}

TEST(HeadlessHost, AScriptThatRunsOutIsShotAtTheUnansweredWait) {
  TempDir dir;
  VideoMemory video(Adapter::Ega);
  int visual = 0;
  HeadlessOptions options;
  options.shotsDir = dir.path().string();
  HeadlessHost host("Enter", options);
  host.Attach(&video, &visual);
  host.ReadKey();
  video.setPixel(0, 10, 10, 14);  // a box the program draws, then waits over
  EXPECT_THROW(host.ReadKey(), ScriptExhausted);
  video.setPixel(0, 10, 10, 0);  // the run unwinds: the box puts back what it covered
  host.Finish(100);
  // Yellow proves that shot 2 was made at the wait, before the pixel was cleared. Finish adds no
  // third shot, which would show the unwound screen.
  EXPECT_EQ(ReadPng(dir.path() / "0002.png").at(10, 10), 0xFFFF55u);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "0003.png"));
}

TEST(HeadlessHost, TheLastShotAfterGraphicsClosedIsThePageLastOnView) {
  TempDir dir;
  HeadlessOptions options;
  options.shotsDir = dir.path().string();
  HeadlessHost host("", options);
  Graphics graphics;
  graphics.Init(host, kEgaDriver, kEgaHi);
  ASSERT_EQ(graphics.Result(), grOk);
  EXPECT_TRUE(host.displayOpen());
  graphics.SetActivePage(1);
  graphics.PutPixel(5, 5, 14);
  graphics.SetVisualPage(1);
  graphics.Close();
  EXPECT_FALSE(host.displayOpen());
  // The display is already closed, so the picture has to come from what was on view before Close:
  // page 1, since page 0 has no pixel at (5, 5).
  host.Finish(0);
  const Image shot = ReadPng(dir.path() / "0001.png");
  ASSERT_EQ(shot.width, 640);
  EXPECT_EQ(shot.at(5, 5), 0xFFFF55u);
}

TEST(HeadlessHost, AShotThatCannotBeWrittenIsAnError) {
  VideoMemory video(Adapter::Ega);
  int visual = 0;
  HeadlessOptions options;
  // Two directory levels are missing, so the PNG cannot be created; the error surfaces from
  // ReadKey, where the shot is due.
  options.shotsDir = (std::filesystem::temp_directory_path() / "talmo2_no_such_dir" / "deeper").string();
  HeadlessHost host("Enter", options);
  host.Attach(&video, &visual);
  EXPECT_THROW(host.ReadKey(), ShotError);
}

}  // namespace
}  // namespace talmo
