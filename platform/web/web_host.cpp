/*
 * Runs a blocking program on a browser page that only moves on by events. Calls declared with
 * EM_JS carry pictures, tones, text and wait descriptions out to the page's script; the keydown
 * callback and the exported talmo_web_ functions bring input back. Input handlers queue keys or
 * raise a break and then wake the page's wait, while ReadKey and Delay loop over Wait until their
 * own condition holds. The last KeyWait given to DescribeWait is shared state: it is what the page
 * is told, and what clicks and wheel turns are translated by.
 */
#include "platform/web/web_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <ctime>
#include <optional>
#include <string>

#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/key_bar.h"
#include "platform/machine.h"
#include "platform/web/web_keys.h"

// The page's side of the host lives in talmo2_pre.js as Module.talmoHost;
// these are the calls into it.
EM_JS(int, talmo_web_canvas_ready, (), { return Module.talmoHost.canvasReady() ? 1 : 0; });
EM_JS(int, talmo_web_open, (int width, int height), { return Module.talmoHost.open(width, height) ? 1 : 0; });
EM_JS(void, talmo_web_close, (), { Module.talmoHost.close(); });
// `pixels` reaches the script as an address in the module's memory, not as an array; the words
// there must already be in canvas order.
EM_JS(void, talmo_web_put, (const uint32_t* pixels, int width, int height, double ms), {
  Module.talmoHost.put(pixels, width, height, ms);
});
EM_JS(void, talmo_web_tone, (int hertz), { Module.talmoHost.tone(hertz); });
EM_JS(void, talmo_web_console_clear, (), { Module.talmoHost.consoleClear(); });
EM_JS(void, talmo_web_console_write, (const char* utf8), { Module.talmoHost.consoleWrite(UTF8ToString(utf8)); });
EM_JS(void, talmo_web_key_wait, (int count, double describeMs), { Module.talmoHost.keyWait(count, describeMs); });
// The coming key wait, told piece by piece before talmo_web_key_wait.
EM_JS(void, talmo_web_wait_begin, (const char* kind, int keys, int x1, int y1, int x2, int y2, const char* bar), {
  Module.talmoHost.waitBegin(UTF8ToString(kind), keys, [x1, y1, x2, y2], UTF8ToString(bar));
});
EM_JS(void, talmo_web_wait_target, (int x1, int y1, int x2, int y2, int item, int current), {
  Module.talmoHost.waitTarget([x1, y1, x2, y2], item, current !== 0);
});
EM_JS(void, talmo_web_wait_entry, (const char* label, int action, int ascii, int scan, int gap), {
  Module.talmoHost.waitEntry(UTF8ToString(label), action, ascii, scan, gap);
});
EM_JS(void, talmo_web_wait_text, (int x, int y, const char* text, int current), {
  Module.talmoHost.waitText(x, y, UTF8ToString(text), current !== 0);
});
EM_JS(void, talmo_web_wake, (), { Module.talmoHost.wake(); });
EM_JS(int, talmo_web_keys_for_program, (), { return Module.talmoHost.keysForProgram() ? 1 : 0; });
EM_JS(void, talmo_web_toggle_full_screen, (), { Module.talmoHost.toggleFullScreen(); });
EM_JS(void, talmo_web_finish, (int code), { Module.talmoHost.finish(code); });
EM_JS(void, talmo_web_unsaved, (int unsaved), { Module.talmoHost.unsavedWork(unsaved !== 0); });
EM_JS(void, talmo_web_deliver, (const char* path), { Module.talmoFiles.deliver(UTF8ToString(path)); });
// Set as textContent, so that characters such as < in a note show as written instead of being read
// as markup.
EM_JS(void, talmo_web_note, (const char* utf8), {
  var status = document.getElementById('status');
  if (!status) return;
  status.textContent = UTF8ToString(utf8);
  status.className = 'error';
});
// The one call here that suspends the C++ stack until a promise settles. Page events run
// meanwhile, so queued keys and the break state may differ after it. The input handlers must not
// reach it themselves: ASYNCIFY cannot begin a second suspension while one is pending.
EM_ASYNC_JS(void, talmo_web_wait, (double ms), { await Module.talmoHost.wait(ms); });

namespace talmo {

namespace {

// A long stretch of drawing without a wait still lets the browser show the
// picture and take keys this often.
constexpr double kTurnEveryMs = 100;

// EM_TRUE keeps the browser from its default action, EM_FALSE leaves the key to it. The action is
// worked out within the callback, while the event's strings that the views point into still exist.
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
      // A held key repeats its event, which would flip the screen to and fro; repeats are
      // swallowed without toggling.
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

// These words are what the page's script receives as the kind of wait, so a change here needs the
// same change there.
const char* KindName(WaitKind kind) {
  switch (kind) {
    case WaitKind::kAnyKey: return "any";
    case WaitKind::kMenu: return "menu";
    case WaitKind::kEntryScreen: return "entry";
    case WaitKind::kYesNo: return "yesno";
    case WaitKind::kFormulaLine: return "formula";
    case WaitKind::kNumber: return "number";
    case WaitKind::kName: return "name";
  }
  return "any";
}

// The keys that act at a wait, as the page reads them: bit 0 F1, 1 F2, 2 F3,
// 3 Esc, 4 F10, 5 F9.
int KeyBits(const KeyWait& w) {
  // Help and escape alone, for instance, give 1 + 8 = 9.
  return (w.help ? 1 : 0) | (w.calculator ? 2 : 0) | (w.greek ? 4 : 0) | (w.escape ? 8 : 0) | (w.finish ? 16 : 0) |
         (w.statement ? 32 : 0);
}

bool IsLineEntry(WaitKind kind) {
  return kind == WaitKind::kFormulaLine || kind == WaitKind::kNumber || kind == WaitKind::kName;
}

// Both edges belong to the target: x1 = 10, x2 = 20 takes in 11 columns.
bool Inside(const WaitTarget& t, int x, int y) { return x >= t.x1 && x <= t.x2 && y >= t.y1 && y <= t.y2; }

// The page conversion gives 0xAARRGGBB words; the canvas takes bytes in the
// order R, G, B, A.
void ToCanvasOrder(std::vector<uint32_t>& pixels) {
  // Swaps red and blue and leaves alpha and green: 0xFF112233 becomes 0xFF332211, which
  // little-endian memory holds as 11 22 33 FF. A second pass would undo the first, so it runs once
  // after each conversion.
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

// A key of the page's own (an entry of the key bar).
extern "C" EMSCRIPTEN_KEEPALIVE void talmo_web_key(int ascii, int scan) {
  if (!typingHost || !talmo_web_keys_for_program()) return;
  typingHost->TakeKey({static_cast<uint8_t>(ascii), static_cast<uint8_t>(scan)});
}

// A click (button 0), a right click (2) or a tap on the picture; 1 when it
// fell on the line being typed.
extern "C" EMSCRIPTEN_KEEPALIVE int talmo_web_pointer(int button, double x, double y, double width, double height) {
  if (!typingHost || !talmo_web_keys_for_program()) return 0;
  // Any button but 2 counts as the left one, taps included.
  const PointerButton which = button == 2 ? PointerButton::kRight : PointerButton::kLeft;
  return typingHost->TakePointer(which, x, y, width, height) ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void talmo_web_wheel(int notches) {
  if (typingHost && talmo_web_keys_for_program()) typingHost->TakeWheel(notches);
}

WebHost::WebHost(Adapter adapter) : adapter_(adapter) {
  // The exported functions have no object argument and find the host through this pointer; they do
  // nothing while it is null.
  typingHost = this;
  canvasReady_ = talmo_web_canvas_ready() != 0;
  // On the document, so that a key still counts while the focus strays from
  // the program's field; the page says when a control of its own should
  // have it.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &OnKeyDown);
  lastTurn_ = emscripten_get_now();
}

WebHost::~WebHost() {
  // A host built later has already put itself here and must not be cleared away.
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
  // Opaque black, one word a pixel: 640 x 350 makes 224000. Show relies on this size matching
  // width_ and height_.
  pixels_.assign(static_cast<size_t>(width_) * height_, 0xFF000000u);
  displayOpen_ = true;
  return 0;
}

void WebHost::CloseDisplay() {
  displayOpen_ = false;
  // Keys typed ahead for the graphics screen are dropped, so that no later ReadKey takes them.
  keys_.clear();
  texts_.Clear();
  talmo_web_close();
}

// Must follow the drawing at once, since the pixels are fingerprinted here. The line is filed
// under the active page, where drawing goes; Describe later asks for the visual one.
void WebHost::NoteText(int x, int y, std::string_view utf8) {
  const VideoMemory* shown = video();
  if (displayOpen_ && shown) texts_.Note(*shown, gfx().activePage(), x, y, utf8);
}

bool WebHost::TakePointer(PointerButton button, double x, double y, double width, double height) {
  if (!displayOpen_) return false;
  const std::optional<AdapterPixel> at = ToAdapterPixel(x, y, {0, 0, width, height}, width_, height_);
  if (!at) return false;
  if (const std::optional<KeyPair> key = KeyForClick(wait_, button, at->x, at->y)) TakeKey(*key);
  // Independent of the key above: a left click on the line being typed may both send a key and
  // return true. A right click gives false wherever it falls.
  return button == PointerButton::kLeft && IsLineEntry(wait_.kind) && Inside(wait_.line, at->x, at->y);
}

void WebHost::TakeWheel(int notches) {
  for (const KeyPair key : KeysForWheel(wait_, notches)) TakeKey(key);
}

// The order matters to the page: the wait is begun first, then come its targets, bar entries and
// texts, and talmo_web_key_wait in ReadKey closes the description.
void WebHost::Describe() {
  const WaitTarget& l = wait_.line;
  talmo_web_wait_begin(KindName(wait_.kind), KeyBits(wait_), l.x1, l.y1, l.x2, l.y2, KeyBarText(wait_).c_str());
  const WaitTarget* current = nullptr;
  for (const WaitTarget& t : wait_.targets) {
    talmo_web_wait_target(t.x1, t.y1, t.x2, t.y2, t.item, t.item == wait_.current ? 1 : 0);
    if (t.item == wait_.current) current = &t;
  }
  for (const BarEntry& e : KeyBarEntries(wait_, {.sound = true, .picture = true, .keyboard = true})) {
    const std::string label(e.label);
    talmo_web_wait_entry(label.c_str(), static_cast<int>(e.action), e.key.ascii, e.key.scan, static_cast<int>(e.gap));
  }
  // Testing the middle row and not the top: a line with its strip at y = 100 is tested at row 111,
  // so it belongs to a target spanning rows 105 to 115 although it starts above it.
  if (const VideoMemory* shown = video()) {
    // A line of the highlighted item or field starts inside its rectangle,
    // on its glyphs' middle row.
    for (const ShownLine& line : texts_.Shown(*shown, visualPage()))
      talmo_web_wait_text(line.x, line.y, line.text.c_str(), current && Inside(*current, line.x, line.y + 11) ? 1 : 0);
  }
}

void WebHost::TakeKey(KeyPair key) {
  keys_.push_back(key);
  talmo_web_wake();
}

void WebHost::TakeBreak() {
  RaiseBreak();
  // Wakes a suspended ReadKey or Delay, so that it comes round to its next CheckBreak now and not
  // when its wait would have ended.
  talmo_web_wake();
}

void WebHost::Wait(double milliseconds) {
  talmo_web_wait(milliseconds);
  // Taken after the wait, so that time spent suspended does not count towards the next forced
  // turn.
  lastTurn_ = emscripten_get_now();
}

void WebHost::Show() {
  const VideoMemory* shown = video();
  // The buffer was sized in OpenDisplay; converting an adapter of other dimensions into it could
  // write past its end.
  if (!displayOpen_ || !shown || shown->width() != width_ || shown->height() != height_) return;
  const double start = emscripten_get_now();
  ConvertPage(*shown, visualPage(), pixels_.data());
  ToCanvasOrder(pixels_);
  talmo_web_put(pixels_.data(), width_, height_, emscripten_get_now() - start);
}

// Shows the picture before describing the wait. The queue is looked at before each suspension, so
// a key typed ahead returns at once, and a wake that brought no key just goes round again. A
// pending break is checked ahead of queued keys.
KeyPair WebHost::ReadKey() {
  Present();
  const double start = emscripten_get_now();
  Describe();
  talmo_web_key_wait(++keyWaits_, emscripten_get_now() - start);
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
  // With the last turn at 1000 ms, a call at 1099 goes straight on and one at 1100 yields. The
  // second CheckBreak catches a break that arrived during that turn.
  if (emscripten_get_now() - lastTurn_ >= kTurnEveryMs) {
    Wait(0);
    CheckBreak();
  }
}

void WebHost::Delay(int milliseconds) {
  Present();
  // A fixed end, because a key wakes the wait early: Delay(200) woken after 80 ms waits the
  // remaining 120, and the key stays queued. Zero or less still presents the picture and checks
  // for a break.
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
  // Seconds since local midnight: 14:05:09 gives 50400 + 300 + 9 = 50709.
  return local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
}

void WebHost::ConsoleClear() { talmo_web_console_clear(); }

void WebHost::ConsoleWrite(const std::string& cp866Text) {
  talmo_web_console_write(Cp866ToUtf8(cp866Text).c_str());
}

void WebHost::NoteUnsavedWork(bool unsaved) { talmo_web_unsaved(unsaved ? 1 : 0); }

void WebHost::DeliverFile(const std::string& path) { talmo_web_deliver(path.c_str()); }

void WebHost::Finish(int code) {
  // A tone has no length of its own, so it is silenced before the page hears of the end.
  talmo_web_tone(0);
  talmo_web_finish(code);
}

void WebHost::ShowBarNote(std::string_view cp866Text) { talmo_web_note(Cp866ToUtf8(cp866Text).c_str()); }

}  // namespace talmo
