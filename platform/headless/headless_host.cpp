#include "platform/headless/headless_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/cp866.h"
#include "platform/key_bar.h"
#include "platform/png.h"
#include "platform/pointer.h"

namespace talmo {

namespace {

constexpr long long kDayMs = 24LL * 3600 * 1000;

std::vector<ScriptStep> StepsFromKeys(const std::vector<KeyPair>& keys) {
  std::vector<ScriptStep> steps;
  steps.reserve(keys.size());
  for (const KeyPair& k : keys) steps.push_back(ScriptStep::Press(k));
  return steps;
}

}  // namespace

HeadlessHost::HeadlessHost(std::vector<ScriptStep> script, HeadlessOptions options)
    : script_(std::move(script)),
      options_(std::move(options)),
      clockMs_(static_cast<long long>(options_.startSeconds) * 1000) {}

HeadlessHost::HeadlessHost(const std::vector<KeyPair>& keys, HeadlessOptions options)
    : HeadlessHost(StepsFromKeys(keys), std::move(options)) {}

HeadlessHost::HeadlessHost(std::string_view script, HeadlessOptions options)
    : HeadlessHost(ParseReplayScript(script), std::move(options)) {}

int HeadlessHost::DetectAdapter(Adapter& adapter) {
  if (options_.detectResult < 0) return options_.detectResult;
  adapter = options_.adapter;
  return 0;
}

int HeadlessHost::OpenDisplay(const VideoMemory& video) {
  if (options_.openResult < 0) return options_.openResult;
  displayOpen_ = true;
  openedVideo_ = &video;
  lastVisualPage_ = 0;
  return 0;
}

// The graphics layer detaches the video memory before it closes the display;
// the page last on view is kept for the final shot.
void HeadlessHost::CloseDisplay() {
  if (displayOpen_ && openedVideo_ && !options_.shotsDir.empty())
    closingFrame_ = Capture(*openedVideo_, lastVisualPage_);
  displayOpen_ = false;
  openedVideo_ = nullptr;
}

void HeadlessHost::Present() {
  if (video()) lastVisualPage_ = visualPage();
  CheckBreak();
}

// As on the real host: the break raised by Ctrl-Break and the request to
// close reach the program's handlers at this read, before anything else is
// read.
KeyPair HeadlessHost::ReadKey() {
  for (;;) {
    CheckBreak();
    if (!wheelKeys_.empty()) {
      BeginWait();
      const KeyPair k = wheelKeys_.front();
      wheelKeys_.pop_front();
      return k;
    }
    while (next_ < script_.size() && script_[next_].kind == ScriptStep::Kind::Sleep)
      clockMs_ += std::clamp(script_[next_++].seconds, 0L, kMaxSleepSeconds) * 1000LL;
    if (next_ == script_.size()) Exhausted();
    BeginWait();
    bool raised = false;
    while (!raised) {
      if (next_ == script_.size()) Exhausted();
      const ScriptStep& step = script_[next_++];
      switch (step.kind) {
        case ScriptStep::Kind::Key:
          return step.key;
        case ScriptStep::Kind::CtrlBreak:
          RaiseBreak();
          raised = true;
          break;
        case ScriptStep::Kind::Quit:
          RaiseQuit();
          raised = true;
          break;
        case ScriptStep::Kind::Sleep:
          clockMs_ += std::clamp(step.seconds, 0L, kMaxSleepSeconds) * 1000LL;
          break;
        case ScriptStep::Kind::Click:
        case ScriptStep::Kind::RightClick:
        case ScriptStep::Kind::Wheel:
        case ScriptStep::Kind::BarClick:
          if (const std::optional<KeyPair> k = PointerKey(step)) return *k;
          break;
      }
    }
  }
}

// The shot and the log of the wait; the bar only when it says something new.
void HeadlessHost::BeginWait() {
  ++keyWaits_;
  Shoot(keyWaits_);
  if (options_.log && described_) {
    std::string bar = KeyBarText(wait_);
    if (!barLogged_ || bar != bar_) {
      Log("bar: " + bar);
      bar_ = std::move(bar);
      barLogged_ = true;
    }
  }
  Log("key " + std::to_string(keyWaits_));
}

// The last shot is the screen the student would be looking at while the
// program waits, taken before the run unwinds (boxes put their saved
// screens back as it does).
void HeadlessHost::Exhausted() {
  Shoot(keyWaits_ + 1);
  exhaustedShot_ = true;
  throw ScriptExhausted{};
}

// What the pointer sends at the wait as the program described it: a click
// off the screen sends nothing, a turn of the wheel its first key now and
// the others at the next waits.
std::optional<KeyPair> HeadlessHost::PointerKey(const ScriptStep& step) {
  if (step.kind == ScriptStep::Kind::BarClick) {
    for (const BarEntry& e : KeyBarEntries(wait_)) {
      const std::string_view word = e.label.substr(0, e.label.find(' '));
      if (word == step.entry && e.action == BarAction::kKey) return e.key;
    }
    return std::nullopt;
  }
  if (step.kind == ScriptStep::Kind::Wheel) {
    const std::vector<KeyPair> keys = KeysForWheel(wait_, step.notches);
    if (keys.empty()) return std::nullopt;
    wheelKeys_.insert(wheelKeys_.end(), keys.begin() + 1, keys.end());
    return keys.front();
  }
  if (!video() || step.x >= video()->width() || step.y >= video()->height()) return std::nullopt;
  return KeyForClick(wait_, step.kind == ScriptStep::Kind::RightClick ? PointerButton::kRight : PointerButton::kLeft,
                     step.x, step.y);
}

void HeadlessHost::ToneOn(int hertz) {
  sounding_ = hertz;
  tones_.push_back(hertz);
  Log("tone " + std::to_string(hertz));
}

void HeadlessHost::ToneOff() {
  sounding_ = 0;
  tones_.push_back(0);
  Log("notone");
}

void HeadlessHost::Delay(int milliseconds) {
  const int ms = milliseconds > 0 ? milliseconds : 0;
  clockMs_ += ms;
  Log("delay " + std::to_string(ms));
  CheckBreak();
}

long HeadlessHost::TimeOfDaySeconds() { return static_cast<long>((clockMs_ % kDayMs) / 1000); }

LocalTime HeadlessHost::LocalNow() {
  using namespace std::chrono;
  const sys_days first{year{options_.startYear} / options_.startMonth / options_.startDay};
  const year_month_day date{first + days{clockMs_ / kDayMs}};
  const long second = TimeOfDaySeconds();
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(second / 3600),
          static_cast<int>(second / 60 % 60), static_cast<int>(second % 60)};
}

void HeadlessHost::ConsoleWrite(const std::string& cp866Text) {
  console_ += cp866Text;
  if (options_.console) *options_.console << Cp866ToUtf8(cp866Text) << std::flush;
}

void HeadlessHost::NoteText(int x, int y, std::string_view utf8) {
  std::string line = "text " + std::to_string(x) + " " + std::to_string(y) + ": ";
  line += utf8;
  Log(line);
}

void HeadlessHost::Finish(int exitCode) {
  if (!exhaustedShot_) {
    if (video() == nullptr && !closingFrame_.pixels.empty())
      Write(closingFrame_, keyWaits_ + 1);
    else
      Shoot(keyWaits_ + 1);
  }
  Log("exit " + std::to_string(exitCode));
}

// Each line is on its way out before the program goes on: the log of a run
// that hangs or dies shows how far it got, and a long run keeps no log of its
// own in memory.
void HeadlessHost::Log(const std::string& line) {
  if (options_.log) *options_.log << line << '\n' << std::flush;
}

HeadlessHost::Frame HeadlessHost::Capture(const VideoMemory& video, int page) const {
  Frame frame{video.width(), video.height(), {}};
  frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
  ConvertPage(video, page, frame.pixels.data());
  return frame;
}

void HeadlessHost::Shoot(int number) {
  if (options_.shotsDir.empty() || video() == nullptr) return;
  Write(Capture(*video(), visualPage()), number);
}

void HeadlessHost::Write(const Frame& frame, int number) const {
  char name[16];
  std::snprintf(name, sizeof name, "%04d.png", number);
  const std::string path = options_.shotsDir + "/" + name;
  if (!WritePng(path, frame.width, frame.height, frame.pixels.data()))
    throw ShotError("cannot write shot " + path);
}

}  // namespace talmo
