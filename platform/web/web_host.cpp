#include "platform/web/web_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <ctime>

#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/web/web_keys.h"

// The page's side of the host lives in talmo2_pre.js as Module.talmoHost;
// these are the calls into it.
EM_JS(int, talmo_web_canvas_ready, (), { return Module.talmoHost.canvasReady() ? 1 : 0; });
EM_JS(int, talmo_web_open, (int width, int height), { return Module.talmoHost.open(width, height) ? 1 : 0; });
EM_JS(void, talmo_web_close, (), { Module.talmoHost.close(); });
EM_JS(void, talmo_web_put, (const uint32_t* pixels, int width, int height, double ms), {
  Module.talmoHost.put(pixels, width, height, ms);
});
EM_JS(void, talmo_web_tone, (int hertz), { Module.talmoHost.tone(hertz); });
EM_JS(void, talmo_web_console_clear, (), { Module.talmoHost.consoleClear(); });
EM_JS(void, talmo_web_console_write, (const char* utf8), { Module.talmoHost.consoleWrite(UTF8ToString(utf8)); });
EM_JS(void, talmo_web_key_wait, (int count), { Module.talmoHost.keyWait(count); });
EM_JS(void, talmo_web_wake, (), { Module.talmoHost.wake(); });
EM_JS(int, talmo_web_keys_for_program, (), { return Module.talmoHost.keysForProgram() ? 1 : 0; });
EM_JS(void, talmo_web_toggle_full_screen, (), { Module.talmoHost.toggleFullScreen(); });
EM_JS(void, talmo_web_finish, (int code), { Module.talmoHost.finish(code); });
EM_JS(void, talmo_web_unsaved, (int unsaved), { Module.talmoHost.unsavedWork(unsaved !== 0); });
EM_JS(void, talmo_web_deliver, (const char* path), { Module.talmoFiles.deliver(UTF8ToString(path)); });
EM_ASYNC_JS(void, talmo_web_wait, (double ms), { await Module.talmoHost.wait(ms); });

namespace talmo {

namespace {

// A long stretch of drawing without a wait still lets the browser show the
// picture and take keys this often.
constexpr double kTurnEveryMs = 100;

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void* self) {
  if (!talmo_web_keys_for_program()) return EM_FALSE;
  const WebKeyAction action =
      TranslateWebKey({e->code, e->key, e->ctrlKey != 0, e->shiftKey != 0, e->altKey != 0, e->metaKey != 0});
  auto& host = *static_cast<WebHost*>(self);
  switch (action.kind) {
    case WebKeyAction::Kind::Key:
      host.TakeKey(action.key);
      return EM_TRUE;
    case WebKeyAction::Kind::FullScreen:
      if (!e->repeat) talmo_web_toggle_full_screen();
      return EM_TRUE;
    case WebKeyAction::Kind::Break:
      host.TakeBreak();
      return EM_TRUE;
    case WebKeyAction::Kind::Kept:
      return EM_TRUE;
    case WebKeyAction::Kind::None:
      break;
  }
  return EM_FALSE;
}

// The host that takes the page's typed text (there is one program a page).
WebHost* typingHost = nullptr;

// The page conversion gives 0xAARRGGBB words; the canvas takes bytes in the
// order R, G, B, A.
void ToCanvasOrder(std::vector<uint32_t>& pixels) {
  for (uint32_t& p : pixels) p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

}  // namespace

// Text that came without a key event of its own (an input method's, an
// on-screen keyboard's), one character at a time, from the page.
extern "C" EMSCRIPTEN_KEEPALIVE void talmo_web_typed(int character) {
  if (!typingHost || !talmo_web_keys_for_program()) return;
  const WebKeyAction action = TranslateTypedCharacter(static_cast<char32_t>(character));
  if (action.kind == WebKeyAction::Kind::Key) typingHost->TakeKey(action.key);
}

WebHost::WebHost(Adapter adapter) : adapter_(adapter) {
  typingHost = this;
  canvasReady_ = talmo_web_canvas_ready() != 0;
  // On the document, so that a key still counts while the focus strays from
  // the program's field; the page says when a control of its own should
  // have it.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &OnKeyDown);
  lastTurn_ = emscripten_get_now();
}

WebHost::~WebHost() {
  if (typingHost == this) typingHost = nullptr;
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
  talmo_web_tone(0);
}

int WebHost::DetectAdapter(Adapter& adapter) {
  if (!canvasReady_) return grNotDetected;
  adapter = adapter_;
  return 0;
}

int WebHost::OpenDisplay(const VideoMemory& video) {
  if (!canvasReady_) return grNotDetected;
  if (!talmo_web_open(video.width(), video.height())) return grError;
  width_ = video.width();
  height_ = video.height();
  pixels_.assign(static_cast<size_t>(width_) * height_, 0xFF000000u);
  displayOpen_ = true;
  return 0;
}

void WebHost::CloseDisplay() {
  displayOpen_ = false;
  keys_.clear();
  talmo_web_close();
}

void WebHost::TakeKey(KeyPair key) {
  keys_.push_back(key);
  talmo_web_wake();
}

void WebHost::TakeBreak() {
  RaiseBreak();
  talmo_web_wake();
}

void WebHost::Wait(double milliseconds) {
  talmo_web_wait(milliseconds);
  lastTurn_ = emscripten_get_now();
}

void WebHost::Show() {
  const VideoMemory* shown = video();
  if (!displayOpen_ || !shown || shown->width() != width_ || shown->height() != height_) return;
  const double start = emscripten_get_now();
  ConvertPage(*shown, visualPage(), pixels_.data());
  ToCanvasOrder(pixels_);
  talmo_web_put(pixels_.data(), width_, height_, emscripten_get_now() - start);
}

KeyPair WebHost::ReadKey() {
  Present();
  talmo_web_key_wait(++keyWaits_);
  for (;;) {
    CheckBreak();
    if (!keys_.empty()) {
      const KeyPair key = keys_.front();
      keys_.pop_front();
      return key;
    }
    Wait(-1);
  }
}

void WebHost::Present() {
  Show();
  CheckBreak();
  if (emscripten_get_now() - lastTurn_ >= kTurnEveryMs) {
    Wait(0);
    CheckBreak();
  }
}

void WebHost::Delay(int milliseconds) {
  Present();
  const double until = emscripten_get_now() + (milliseconds > 0 ? milliseconds : 0);
  for (;;) {
    CheckBreak();
    const double left = until - emscripten_get_now();
    if (left <= 0) return;
    Wait(left);
  }
}

void WebHost::ToneOn(int hertz) { talmo_web_tone(hertz > 0 ? hertz : 0); }
void WebHost::ToneOff() { talmo_web_tone(0); }

long WebHost::TimeOfDaySeconds() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
}

void WebHost::ConsoleClear() { talmo_web_console_clear(); }

void WebHost::ConsoleWrite(const std::string& cp866Text) {
  talmo_web_console_write(Cp866ToUtf8(cp866Text).c_str());
}

void WebHost::NoteUnsavedWork(bool unsaved) { talmo_web_unsaved(unsaved ? 1 : 0); }

void WebHost::DeliverFile(const std::string& path) { talmo_web_deliver(path.c_str()); }

void WebHost::Finish(int code) {
  talmo_web_tone(0);
  talmo_web_finish(code);
}

}  // namespace talmo
