// libFuzzer target: marked-up text drawn by the text engine on the headless
// host. The first bytes choose the adapter, the pen, the text window, the
// line height, the colour, the stretch of the line in view, arrow mode and
// the mode (draw, or draw and record); the rest, up to a NUL, is the text.
// Over a background of noise on both pages, the drawing may change only
// pixels of the active page inside the text window, and, for a text of one
// line, only inside the 22 rows of its strip and the width the text engine
// gives for it (from the pen, or from the window's left edge when the pen
// lies left of it), which measuring gives too; the pen ends where that width
// says; recorded positions run in order and end at the width; and the host
// is told, in order, what PlainText spells of each line that reached the
// screen (and of every line that changed it and shows something), and of
// no line the text window kept off it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/display.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "text/draw_state.h"
#include "text/font.h"
#include "text/text_engine.h"
#include "ui/drawing.h"

namespace {

using namespace talmo;

constexpr uint32_t kSegment = 0x10000;

using fuzzing::Finding;

// One started program per adapter; switching starts graphics again.
struct Screen {
  std::ostringstream log;
  HeadlessHost host;
  // For each byte of the segment: the page, row and byte column it shows,
  // or page -1 for a byte no pixel of either page lies in.
  struct Place {
    int8_t page = -1;
    int16_t row = 0, column = 0;
  };
  std::vector<Place> places;
  std::vector<uint8_t> noise;  // every plane's bytes, plane after plane
  int planes = 1;

  static HeadlessOptions Options(Adapter a, std::ostream* log) {
    HeadlessOptions o;
    o.adapter = a;
    o.log = log;
    return o;
  }
  explicit Screen(Adapter a) : host(std::vector<ScriptStep>{}, Options(a, &log)) {}

  void Start() {
    InstallMachine(&host);
    ResetShellState();
    StartGraphics();
    if (!places.empty()) return;
    VideoMemory& v = video();
    planes = v.mono() ? 1 : 4;
    places.assign(kSegment, Place{});
    for (int page = 0; page < 2; ++page)
      for (int y = 0; y < v.height(); ++y)
        for (int xb = 0; xb < v.lineBytes(); ++xb)
          places[v.byteOffset(page, xb * 8, y)] = {static_cast<int8_t>(page), static_cast<int16_t>(y),
                                                   static_cast<int16_t>(xb)};
    noise.resize(static_cast<size_t>(planes) * kSegment);
    uint32_t s = 12345;
    for (uint8_t& b : noise) {
      s = s * 1103515245u + 12345u;
      b = static_cast<uint8_t>(s >> 16);
    }
  }
};

Screen* current = nullptr;

Screen& Started(Adapter a) {
  static Screen ega(Adapter::Ega), herc(Adapter::Hercules);
  Screen& s = a == Adapter::Ega ? ega : herc;
  if (current != &s) {
    s.Start();
    current = &s;
  }
  return s;
}

// Line ends the markup makes: a line-end byte, unless a "#" escape takes it
// as a picture; a "^" before it is dropped.
int LineEnds(const char* text) {
  enum { kPlain, kCaret, kHash } state = kPlain;
  int ends = 0;
  for (const char* p = text; *p; ++p) {
    const char c = *p;
    if (state == kHash) {
      state = kPlain;
    } else if (c == '\n') {
      ++ends;
      state = kPlain;
    } else if (c == '#') {
      state = kHash;
    } else if (c == '^') {
      state = kCaret;
    } else {
      state = kPlain;
    }
  }
  return ends;
}

// More than any width the text can reach: every byte its widest glyph, a
// tab's gap, and every run of digits read as a gap.
long WidthBound(const char* text) {
  static const int widest = [] {
    int w = 0;
    for (int g = 0; g < kGlyphCount; ++g) w = std::max<int>(w, fontWidth[g]);
    return w;
  }();
  long bound = 0, run = 0;
  for (const char* p = text;; ++p) {
    if (*p >= '0' && *p <= '9') {
      run = std::min(run * 10 + (*p - '0'), 32767L);
      continue;
    }
    bound += run;
    run = 0;
    if (!*p) break;
    bound += widest + (*p == '\t' ? 32 : 0);
  }
  return bound;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kSetup = 12;
  if (size < kSetup) return 0;
  Screen& screen = Started(data[0] & 1 ? Adapter::Hercules : Adapter::Ega);
  VideoMemory& v = video();
  const DisplayContext& d = display();

  const bool record = data[0] & 2;
  EditorDrawing editor;
  editor.arrowMode = data[0] & 4;
  const bool viewed = data[0] & 8;
  const int page = (data[0] >> 4) & 1;
  int16_t x = static_cast<int16_t>((data[1] | data[2] << 8) % 1000 - 150);
  int16_t y = static_cast<int16_t>(data[3] * 2 - 60);
  // A window mostly on the screen, now and then beyond its edges.
  const int left = data[4] * 3 - 20, top = data[5] * 2 - 20;
  const int right = left + data[6] * 3, bottom = top + data[7] * 2;
  SetTextWindow(left, top, right, bottom);
  SetLineHeight(data[8] % 40);
  SetActivePage(page);
  SetColour(data[9] & 15);
  if (viewed) editor.view = TextView{static_cast<int16_t>(data[10]), static_cast<int16_t>(data[10] + data[11] * 2)};

  const char* const bytes = reinterpret_cast<const char*>(data + kSetup);
  const std::string text(bytes, strnlen(bytes, size - kSetup));
  const int ends = LineEnds(text.c_str());

  const int capacity = 1 + data[11] % 160;
  DrawRecord tables(capacity);
  if (record) editor.record = &tables;
  const std::vector<uint16_t>& index = tables.charIndex;
  const std::vector<int16_t>& xs = tables.charX;

  for (int p = 0; p < screen.planes; ++p)
    std::memcpy(v.plane(p), screen.noise.data() + p * kSegment, kSegment);
  screen.log.str("");
  const int16_t x0 = x, y0 = y;
  const int16_t width = DrawText(x, y, text.c_str(), record ? kRecordText : kDrawText, editor);
  const std::string noted = screen.log.str();

  // Where the drawing changed the screen.
  const TextWindow w = textWindow();
  const bool oneLine = ends == 0 && WidthBound(text.c_str()) < 32767;
  const int viewTo = std::min<int>(width, editor.view.to) - editor.view.from;
  // A line that would begin left of the window begins at its edge.
  const int lineLeft = std::max<int>(x0, w.left);
  bool changed = false;
  for (int p = 0; p < screen.planes; ++p) {
    const uint8_t* now = v.plane(p);
    const uint8_t* was = screen.noise.data() + p * kSegment;
    for (uint32_t off = 0; off < kSegment; ++off) {
      if (off % 8 == 0 && std::memcmp(now + off, was + off, 8) == 0) {
        off += 7;
        continue;
      }
      const uint8_t bits = now[off] ^ was[off];
      if (!bits) continue;
      changed = true;
      const Screen::Place at = screen.places[off];
      if (at.page < 0) Finding("a write outside both pages at offset " + std::to_string(off));
      for (int bit = 0; bit < 8; ++bit) {
        if (!(bits & (0x80 >> bit))) continue;
        const int px = at.column * 8 + bit, py = at.row;
        const std::string where = "(" + std::to_string(px) + ", " + std::to_string(py) + ") of page " +
                                  std::to_string(at.page);
        if (at.page != page) Finding("a pixel changed on the other page at " + where);
        if (px < w.left || px > w.right || py < w.top || py > w.bottom)
          Finding("a pixel changed outside the text window at " + where);
        if (oneLine && (py < y0 || py >= y0 + 22 || px < lineLeft || px >= lineLeft + viewTo))
          Finding("a pixel changed outside the line's strip and width (" + std::to_string(width) + ") at " + where);
      }
    }
  }

  // The pen, the measure and the records.
  const int16_t expectX = static_cast<int16_t>((ends == 0 ? x0 : w.left) + width);
  if (x != expectX)
    Finding("the pen ends at x " + std::to_string(x) + ", not " + std::to_string(expectX));
  if (y != static_cast<int16_t>(y0 + ends * lineHeight()))
    Finding("the pen ends at y " + std::to_string(y) + " after " + std::to_string(ends) + " line ends");
  const int16_t measured = TextWidth(text.c_str(), editor);
  if (measured != static_cast<int16_t>((ends == 0 ? 0 : w.left) + width))
    Finding("measuring gives " + std::to_string(measured) + ", drawing " + std::to_string(width));
  if (record) {
    const int charCount = tables.charCount;
    if (charCount < 0 || charCount > capacity - 1) Finding("the end entry lies outside the tables");
    if (xs[charCount] != width || index[charCount] != text.size())
      Finding("the end entry is not the text's end and width");
    for (int e = 1; e <= charCount; ++e)
      if (index[e] <= index[e - 1]) Finding("recorded characters out of order");
  }

  // What the host was told: lines as PlainText spells them, in order, each
  // only when some of it reached the screen; a line that changed the screen
  // and shows something is told.
  std::vector<std::string> shown;
  for (const std::string& line : LinesOf(PlainText(text.c_str(), editor)))
    if (!line.empty()) shown.push_back(line);
  size_t next = 0;
  const std::vector<std::string> log = LinesOf(noted);
  for (const std::string& line : log) {
    int lx = 0, ly = 0;
    const size_t colon = line.find(": ");
    if (std::sscanf(line.c_str(), "text %d %d:", &lx, &ly) != 2 || colon == std::string::npos)
      Finding("a log line not of the form \"text X Y: T\": " + line);
    while (next < shown.size() && shown[next] != line.substr(colon + 2)) ++next;
    if (next++ == shown.size()) Finding("noted \"" + line + "\", which PlainText does not spell");
    if (ends == 0 && (lx != lineLeft || ly != y0))
      Finding("the line is noted at " + std::to_string(lx) + ", " + std::to_string(ly));
    const bool windowOnScreen = w.left >= 0 && w.top >= 0 && w.right <= d.maxX && w.bottom <= d.maxY &&
                                w.left <= w.right && w.top <= w.bottom;
    if (ends == 0 && (!windowOnScreen || lx > w.right || ly > w.bottom || ly + 21 < w.top))
      Finding("noted, but the line lies outside the text window: " + line);
  }
  if (ends == 0 && changed && !shown.empty() && log.empty()) Finding("the line changed the screen but was not noted");
  return 0;
}
