/*
 * Diverts drawing to a private video memory while an OffscreenPage lives. The constructor notes
 * the pages and hosts in force, swaps the memories and installs a host that passes calls on but
 * shows nothing; the destructor puts them back. Pixels reads through the graphics layer, so it
 * gives this page only between the two.
 */
#include "platform/offscreen.h"

#include <utility>

#include "platform/display.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace talmo {

// The machine's host for everything but showing: no page is presented (the
// graphics layer's memory is the hidden page meanwhile) and no text noted.
class OffscreenPage::QuietHost : public Host {
 public:
  // NotesTexts is not overridden, so the base's false keeps the text engine from spelling out
  // lines drawn here.
  explicit QuietHost(Host& host) : host_(host) {}
  int DetectAdapter(Adapter& adapter) override { return host_.DetectAdapter(adapter); }
  KeyPair ReadKey() override { return host_.ReadKey(); }
  void Present() override {}
  void ToneOn(int hertz) override { host_.ToneOn(hertz); }
  void ToneOff() override { host_.ToneOff(); }
  void Delay(int milliseconds) override { host_.Delay(milliseconds); }
  long TimeOfDaySeconds() override { return host_.TimeOfDaySeconds(); }
  void ConsoleClear() override { host_.ConsoleClear(); }
  void ConsoleWrite(const std::string& cp866Text) override { host_.ConsoleWrite(cp866Text); }
  void NoteUnsavedWork(bool unsaved) override { host_.NoteUnsavedWork(unsaved); }

 private:
  Host& host_;
};

// The initialisers run before the body, so they record the state from before the swap.
OffscreenPage::OffscreenPage(const std::array<uint8_t, 16>& palette)
    : host_(machine().host),
      machineMemory_(gfx().video().adapter()),
      graphicsPage_(gfx().activePage()),
      visualPage_(gfx().visualPage()),
      displayPage_(display().activePage),
      width_(gfx().video().width()),
      height_(gfx().video().height()) {
  machineMemory_.palette = palette;
  // The contents trade places: the graphics layer now draws on the blank memory, and
  // machineMemory_ holds the machine's picture.
  std::swap(gfx().video(), machineMemory_);
  // Without a host, quiet_ stays empty and the graphics layer is given a null host.
  if (host_) {
    quiet_ = std::make_unique<QuietHost>(*host_);
    machine().host = quiet_.get();
  }
  graphicsHost_ = gfx().ReplaceHost(quiet_.get());
  gfx().SetActivePage(0);
  display().activePage = 0;
}

OffscreenPage::~OffscreenPage() {
  // Memory and hosts return first, so that the page calls below act on the machine's own.
  std::swap(gfx().video(), machineMemory_);
  machine().host = host_;
  gfx().ReplaceHost(graphicsHost_);
  gfx().SetActivePage(graphicsPage_);
  if (gfx().visualPage() != visualPage_) gfx().SetVisualPage(visualPage_);
  display().activePage = displayPage_;
}

std::vector<uint32_t> OffscreenPage::Pixels() const {
  std::vector<uint32_t> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  ConvertPage(gfx().video(), 0, pixels.data());
  return pixels;
}

}  // namespace talmo
