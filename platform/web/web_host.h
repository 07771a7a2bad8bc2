// The host of the browser build: the page's canvas shows the visual page
// (the page stretches it to the 4:3 of a monitor of the time), keystrokes
// and typed text on the page become PC pairs, Ctrl+Pause is Ctrl-Break, the
// speaker is a square wave of the page's audio, and the text screen after
// graphics close is a text block of the page. At every key wait the page
// learns what the program waits for: the key bar's entries, the targets that
// a click or a tap chooses, and the texts the screen shows, for its screen
// reader. Every wait hands the browser its turn (ASYNCIFY): the program
// stays modal and blocking as written.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/pointer.h"
#include "platform/web/screen_texts.h"

namespace talmo {

class WebHost : public Host {
 public:
  explicit WebHost(Adapter adapter = Adapter::Ega);
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  int DetectAdapter(Adapter& adapter) override;
  int OpenDisplay(const VideoMemory& video) override;
  void CloseDisplay() override;
  void DescribeWait(const KeyWait& wait) override { wait_ = wait; }
  KeyPair ReadKey() override;
  void Present() override;
  void ToneOn(int hertz) override;
  void ToneOff() override;
  void Delay(int milliseconds) override;
  long TimeOfDaySeconds() override;
  void ConsoleClear() override;
  void ConsoleWrite(const std::string& cp866Text) override;
  // The page asks the browser's own question before it is left or reloaded
  // while the student's work is not saved.
  void NoteUnsavedWork(bool unsaved) override;
  bool NotesTexts() const override { return displayOpen_; }
  void NoteText(int x, int y, std::string_view utf8) override;
  // The page downloads the file at once (it stays in the browser's storage).
  void DeliverFile(const std::string& path) override;
  // In the line of the page's messages under the key bar.
  void ShowBarNote(std::string_view cp866Text) override;

  // Tells the page that the program has ended with `code`.
  void Finish(int code);

  // Called by the page's key events and typed text.
  void TakeKey(KeyPair key);
  void TakeBreak();
  // A click or tap at (x, y) of the picture shown `width` x `height` (CSS
  // pixels from its top left corner): the key it chooses at this wait, if
  // any, goes to the program. Whether the point lies on the line being typed.
  bool TakePointer(PointerButton button, double x, double y, double width, double height);
  // A turn of the wheel by `notches` (positive: down).
  void TakeWheel(int notches);

 private:
  void Show();
  // Tells the page what the coming key wait expects.
  void Describe();
  // Hands the browser its turn for up to `milliseconds` (negative: until an
  // event for the program comes).
  void Wait(double milliseconds);

  Adapter adapter_;
  bool canvasReady_ = false;
  bool displayOpen_ = false;
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
  std::deque<KeyPair> keys_;
  KeyWait wait_;
  ScreenTexts texts_;
  int keyWaits_ = 0;
  double lastTurn_ = 0;  // when the browser last had its turn
};

}  // namespace talmo
