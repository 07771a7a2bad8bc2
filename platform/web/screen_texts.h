// The texts the screen shows now, for the page's screen reader: the lines the
// text engine reported as it drew them (Host::NoteText), kept while the
// screen still shows them. The host learns no more than a line's start, its
// page and its text, so the pixels tell the rest: right after a line is drawn
// its glyphs' rows are fingerprinted over the width the line at least covers,
// and the line counts as shown while its page is the visual one and those
// pixels are as they were. A line covered by a box thus disappears and comes
// back when the box is taken away; one written over by a newer line on the
// same row goes. Kept free of the browser, so that it can be checked on any
// machine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/video_memory.h"

namespace talmo {

struct ShownLine {
  int x = 0, y = 0;  // where its first glyph starts, the top of its strip
  std::string text;
};

class ScreenTexts {
 public:
  // The lines kept at most, shown or not; the oldest go first beyond it.
  static constexpr size_t kMaxLines = 400;

  // A line the text engine has just put on `page` of `video`: (x, y) its
  // left end and the top of its 22-row strip, `utf8` what it shows.
  void Note(const VideoMemory& video, int page, int x, int y, std::string_view utf8);

  // The lines `visualPage` shows now, without their outer blanks, top to
  // bottom and, on one row, left to right.
  std::vector<ShownLine> Shown(const VideoMemory& video, int visualPage) const;

  // Forgets every line (the display closed).
  void Clear() { lines_.clear(); }

  size_t size() const { return lines_.size(); }

 private:
  struct Line {
    int page = 0;
    int x = 0, y = 0;
    int width = 0;  // the pixels from x the line covers at least
    std::string text;
    uint64_t fingerprint = 0;
  };
  static uint64_t Fingerprint(const VideoMemory& video, const Line& line);

  std::vector<Line> lines_;  // in the order they were drawn
};

}  // namespace talmo
