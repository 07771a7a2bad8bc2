// The host of tests and scripted runs: keystrokes from a script, a virtual
// clock that only delays and the script's pauses advance, the speaker
// recorded, PNG shots of the visual page at every key wait, and a log of
// events. The program cannot tell it from the window host.
//
// The log: UTF-8, one event per line, in the order the program caused them.
//   bar: B         the key bar changed: B is what it now says (the keys
//                  that act at the coming wait, as KeyBarText joins them);
//                  written before the key line of that wait
//   key N          the program waits for its N-th key (N from 1); shot N is
//                  the screen at that moment
//   text X Y: T    the text engine put a line on the screen: X the pixel
//                  column of its left end, Y the top row of its 22-row strip
//                  (the letters' base line is row Y + 14), T what it shows:
//                  the marked-up CP866 decoded to UTF-8 with the markup
//                  removed (Greek letters, signs, arrows and the extra
//                  letters as their Unicode characters; gaps and colours
//                  dropped; a tab as one blank; subscripts and superscripts
//                  in place in reading order, "#w#<1z#=" as "ω1z"; the root
//                  sign as "√"). A text of several lines gives one such line
//                  each; the line being edited is logged at every redraw;
//                  measuring draws nothing and logs nothing.
//   tone HZ        the speaker starts sounding HZ hertz
//   notone         the speaker falls silent
//   delay MS       the program pauses MS milliseconds (virtual clock)
//   exit CODE      the run ended with this exit code (the last line)
#pragma once

#include <deque>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/replay_script.h"
#include "platform/host.h"

namespace talmo {

// Thrown by ReadKey when the program waits for a key and the script has none
// left; only main and test fixtures catch it.
struct ScriptExhausted {};

// A shot that could not be written.
struct ShotError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct HeadlessOptions {
  Adapter adapter = Adapter::Ega;
  long startSeconds = 12 * 3600;  // the time of day the run starts at
  // The date of the run's first day; LocalNow counts the days the virtual
  // clock passes from it.
  int startYear = 2000, startMonth = 1, startDay = 1;
  std::string shotsDir;           // empty: no shots
  std::ostream* log = nullptr;    // the log, written line by line as the run goes
  std::ostream* console = nullptr;  // console text, as UTF-8
  int detectResult = 0;           // negative: DetectAdapter fails with it
  int openResult = 0;             // negative: OpenDisplay fails with it
};

class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(std::vector<ScriptStep> script, HeadlessOptions options = {});
  explicit HeadlessHost(const std::vector<KeyPair>& keys, HeadlessOptions options = {});
  // Parses the script text; a ScriptError for a bad one.
  explicit HeadlessHost(std::string_view script, HeadlessOptions options = {});

  int DetectAdapter(Adapter& adapter) override;
  int OpenDisplay(const VideoMemory& video) override;
  void CloseDisplay() override;
  void DescribeWait(const KeyWait& wait) override {
    wait_ = wait;
    described_ = true;
  }
  // The script's next steps answer the wait: a key, a click or the wheel
  // that sends one (a click that sends nothing leaves the wait to the next
  // step), Ctrl-Break or Quit.
  KeyPair ReadKey() override;
  void Present() override;
  void ToneOn(int hertz) override;
  void ToneOff() override;
  void Delay(int milliseconds) override;
  long TimeOfDaySeconds() override;
  LocalTime LocalNow() override;
  void ConsoleClear() override {}
  void ConsoleWrite(const std::string& cp866Text) override;
  bool NotesTexts() const override { return options_.log != nullptr; }
  void NoteText(int x, int y, std::string_view utf8) override;

  // The end of the run: the last shot and the "exit CODE" line. Once the
  // program has closed graphics, the last shot is the screen as it was then;
  // when the script ran out, it was taken at the wait it could not answer.
  void Finish(int exitCode);

  // Every ToneOn's frequency in order, 0 for every ToneOff.
  const std::vector<int>& tones() const { return tones_; }
  int soundingTone() const { return sounding_; }
  long long clockMilliseconds() const { return clockMs_; }
  int keysRead() const { return keyWaits_; }
  size_t stepsLeft() const { return script_.size() - next_; }
  bool displayOpen() const { return displayOpen_; }
  const std::string& consoleText() const { return console_; }  // CP866
  const KeyWait& lastWait() const { return wait_; }  // as the program last described it

 private:
  struct Frame {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
  };
  Frame Capture(const VideoMemory& video, int page) const;
  void BeginWait();
  [[noreturn]] void Exhausted();
  std::optional<KeyPair> PointerKey(const ScriptStep& step);
  void Log(const std::string& line);
  void Shoot(int number);
  void Write(const Frame& frame, int number) const;

  std::vector<ScriptStep> script_;
  size_t next_ = 0;
  HeadlessOptions options_;
  long long clockMs_;
  int keyWaits_ = 0;
  int sounding_ = 0;
  bool displayOpen_ = false;
  const VideoMemory* openedVideo_ = nullptr;
  int lastVisualPage_ = 0;
  Frame closingFrame_;
  bool exhaustedShot_ = false;  // the last shot was taken at the wait the script could not answer
  std::vector<int> tones_;
  std::string console_;
  KeyWait wait_;
  bool described_ = false;  // a bar is logged once the program has described a wait
  std::string bar_;         // what the log last said the bar says
  bool barLogged_ = false;
  std::deque<KeyPair> wheelKeys_;  // a turn's further notches, for the next waits
};

}  // namespace talmo
