// A page that is never shown, for pictures the program draws to keep (the
// graphs of the typical calculation's report): while an OffscreenPage lives,
// the graphics layer and the direct-video primitives draw on page 0 of a
// video memory of its own, of the machine's adapter and with the palette
// given, and the host neither shows anything nor hears of the texts drawn.
// The machine's pages, registers and host are as they were when it goes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/video_memory.h"

namespace talmo {

class Host;

class OffscreenPage {
 public:
  explicit OffscreenPage(const std::array<uint8_t, 16>& palette);
  ~OffscreenPage();
  OffscreenPage(const OffscreenPage&) = delete;
  OffscreenPage& operator=(const OffscreenPage&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // What has been drawn on the page, width × height pixels 0xFFRRGGBB.
  std::vector<uint32_t> Pixels() const;

 private:
  class QuietHost;
  std::unique_ptr<QuietHost> quiet_;
  Host* host_;
  VideoMemory machineMemory_;  // the machine's own, kept while the page lives
  Host* graphicsHost_ = nullptr;
  int graphicsPage_, visualPage_, displayPage_;
  int width_, height_;
};

}  // namespace talmo
