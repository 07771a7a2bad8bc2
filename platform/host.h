// The one interface to the outside world: keystrokes as PC pairs, the visual
// page shown, speaker, delays, time of day, the text console after graphics
// close, and the user's requests to close the program. Backends: the SDL
// window, the headless scripted host and the browser's page.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "platform/key_wait.h"
#include "platform/video_memory.h"

namespace talmo {

struct KeyPair {
  uint8_t ascii = 0;  // CP866; 0 for an extended key
  uint8_t scan = 0;   // PC scan code for an extended key, else 0
};

// A moment of the local calendar and clock.
struct LocalTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

class Host {
 public:
  virtual ~Host() = default;

  // The adapter this host emulates (answers the graphics layer's detection);
  // a negative value is a detection failure, reported as that result code.
  virtual int DetectAdapter(Adapter& adapter) = 0;
  // Called by the graphics layer's init; a negative result fails it.
  virtual int OpenDisplay(const VideoMemory& video) { (void)video; return 0; }
  virtual void CloseDisplay() {}

  // What the program waits for at the coming key wait (told before every
  // ReadKey of a wait): hosts with a key bar, a mouse or a screen reader use
  // it; the others need not.
  virtual void DescribeWait(const KeyWait& wait) { (void)wait; }
  // Blocks until a key comes; shows the visual page while waiting.
  virtual KeyPair ReadKey() = 0;
  // Shows the visual page now (called when the program switches it).
  virtual void Present() = 0;
  virtual void ToneOn(int hertz) = 0;
  virtual void ToneOff() = 0;
  virtual void Delay(int milliseconds) = 0;
  virtual long TimeOfDaySeconds() = 0;  // seconds since midnight
  // The local date and time, for what the program records outside its
  // screen (the journal); the program's own clock is TimeOfDaySeconds. By
  // default the system's.
  virtual LocalTime LocalNow();
  virtual void ConsoleClear() = 0;
  virtual void ConsoleWrite(const std::string& cp866Text) = 0;
  // Whether the host keeps a record of the texts on the screen (the log of a
  // scripted run); only then does the text engine spell its lines out.
  virtual bool NotesTexts() const { return false; }
  // One line that the text engine put on the screen: where it starts (the
  // top of its line strip) and what it shows, as plain UTF-8.
  virtual void NoteText(int x, int y, std::string_view utf8) {
    (void)x;
    (void)y;
    (void)utf8;
  }

  // The program's Ctrl-Break handler; it never returns (it ends the run).
  // Backends call CheckBreak() wherever the program reads a key, delays or
  // presents.
  using BreakHandler = void (*)();
  void SetBreakHandler(BreakHandler handler) { breakHandler_ = handler; }
  void RaiseBreak() { breakPending_ = true; }

  // A request to close the program (the window's close button or Alt+F4, a
  // script's Quit). The program's quit handler takes it at the same places
  // as a break, after a pending break, and never while the stack unwinds
  // (it stays pending until then); the handler does not return.
  using QuitHandler = void (*)();
  void SetQuitHandler(QuitHandler handler) { quitHandler_ = handler; }
  void RaiseQuit() {
    quitPending_ = true;
    ++quitRequests_;
  }
  // Every request so far, taken or not.
  int quitRequests() const { return quitRequests_; }

  // The program tells whether its student's work would be lost if it ended
  // now; a host that cannot wait for the program before it goes (the
  // browser's page) asks its user then.
  virtual void NoteUnsavedWork(bool unsaved) { (void)unsaved; }

  // A short note for the user beside the emulated screen, for a moment (a
  // file that could not be written): a host with a key bar shows it there
  // in place of the keys; the others need not. CP866, no markup.
  virtual void ShowBarNote(std::string_view cp866Text) { (void)cp866Text; }
  // A file the student takes away at once (the report of a run), written at
  // `path` in the program's folder: the browser's page downloads it; the
  // other hosts leave it where it stands.
  virtual void DeliverFile(const std::string& path) { (void)path; }

  // What the host shows: the visual page of this memory.
  void Attach(const VideoMemory* video, const int* visualPage) { video_ = video; visualPage_ = visualPage; }

 protected:
  void CheckBreak() {
    if (breakPending_ && breakHandler_) {
      breakPending_ = false;
      breakHandler_();
    }
    if (quitPending_ && quitHandler_ && std::uncaught_exceptions() == 0) {
      quitPending_ = false;
      quitHandler_();
    }
  }
  const VideoMemory* video() const { return video_; }
  int visualPage() const { return visualPage_ ? *visualPage_ : 0; }

 private:
  BreakHandler breakHandler_ = nullptr;
  bool breakPending_ = false;
  QuitHandler quitHandler_ = nullptr;
  bool quitPending_ = false;
  int quitRequests_ = 0;
  const VideoMemory* video_ = nullptr;
  const int* visualPage_ = nullptr;
};

// Converts the visual page to 0x00RRGGBB-style 32-bit pixels (in host byte
// order as 0xAARRGGBB with alpha 0xFF), `width` * `height` of them.
void ConvertPage(const VideoMemory& video, int page, uint32_t* out);

}  // namespace talmo
