/*
 * Checks that an OffscreenPage gives drawing code a page of its own and puts the machine back when
 * its scope ends. The fixture installs a host that counts presents; the test then sets the active
 * page, map mask and pixels to values unlike those expected inside the scope, draws there, reads
 * the pixels back and compares the machine's state afterwards.
 */
#include "platform/offscreen.h"

#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/platform_state.h"

namespace talmo {
namespace {

class CountingHost : public Host {
 public:
  Adapter adapter = Adapter::Ega;
  int presents = 0;
  int DetectAdapter(Adapter& a) override {
    a = adapter;
    return 0;
  }
  KeyPair ReadKey() override { return {}; }
  void Present() override { ++presents; }
  void ToneOn(int) override {}
  void ToneOff() override {}
  void Delay(int) override {}
  long TimeOfDaySeconds() override { return 0; }
  void ConsoleClear() override {}
  void ConsoleWrite(const std::string&) override {}
  // True here, so that the false read inside the page's scope shows another host in its place.
  bool NotesTexts() const override { return true; }
};

class OffscreenTest : public ::testing::Test {
 protected:
  void Open(Adapter adapter) {
    ResetPlatformState();
    host.adapter = adapter;
    InstallMachine(&host);
    gfx().Init(host, kDetect, 0);
    ASSERT_EQ(gfx().Result(), grOk);
  }
  // The host is a member of the fixture and dies with it, so the global machine must drop its
  // address first.
  void TearDown() override {
    ResetPlatformState();
    machine().host = nullptr;
  }
  CountingHost host;
};

TEST_F(OffscreenTest, DrawsOnAPageOfItsOwnAndLeavesTheMachinesAsTheyWere) {
  for (Adapter adapter : {Adapter::Ega, Adapter::Hercules}) {
    SCOPED_TRACE(adapter == Adapter::Ega ? "EGA" : "Hercules");
    Open(adapter);
    const bool mono = adapter == Adapter::Hercules;
    // On EGA, ink 4 is the entry made white in the page's palette below, so a white pixel proves
    // that palette was used.
    const int ink = mono ? 1 : 4;
    gfx().PutPixel(20, 20, mono ? 1 : 3);  // page 0
    gfx().SetActivePage(1);
    display().activePage = 1;
    gfx().PutPixel(10, 10, mono ? 1 : 5);
    video().seq.mapMask = 7;
    const std::array<uint8_t, 16> shownPalette = video().palette;
    const int presentsBefore = host.presents;
    {
      std::array<uint8_t, 16> palette = VideoMemory::kDefaultPalette;
      palette[4] = 0x3F;  // white
      OffscreenPage page(palette);
      EXPECT_EQ(page.width(), mono ? 720 : 640);
      EXPECT_EQ(page.height(), mono ? 348 : 350);
      EXPECT_EQ(gfx().activePage(), 0);
      EXPECT_EQ(display().activePage, 0);
      EXPECT_EQ(video().seq.mapMask, 0x0F);
      EXPECT_FALSE(machine().host->NotesTexts());
      gfx().PutPixel(30, 31, ink);
      // Choosing the visual page inside the scope must not reach the fixture's host, whose present
      // count is compared below.
      gfx().SetVisualPage(0);
      const std::vector<uint32_t> pixels = page.Pixels();
      ASSERT_EQ(pixels.size(), static_cast<size_t>(page.width() * page.height()));
      // Row times width plus column, on EGA 31 * 640 + 30 = 19870; the mask keeps the 24 colour
      // bits.
      EXPECT_EQ(pixels[31 * page.width() + 30] & 0xFFFFFF, 0xFFFFFFu);
      // A fresh page: nothing of the machine's.
      EXPECT_EQ(pixels[20 * page.width() + 20] & 0xFFFFFF, 0u);
      EXPECT_EQ(pixels[10 * page.width() + 10] & 0xFFFFFF, 0u);
    }
    EXPECT_EQ(host.presents, presentsBefore);
    EXPECT_EQ(machine().host, &host);
    EXPECT_EQ(gfx().activePage(), 1);
    EXPECT_EQ(gfx().visualPage(), 0);
    EXPECT_EQ(display().activePage, 1);
    EXPECT_EQ(video().seq.mapMask, 7);
    EXPECT_EQ(video().palette, shownPalette);
    EXPECT_EQ(video().pixel(0, 20, 20), mono ? 1 : 3);
    EXPECT_EQ(video().pixel(1, 10, 10), mono ? 1 : 5);
    EXPECT_EQ(video().pixel(0, 30, 31), 0);
    EXPECT_EQ(video().pixel(1, 30, 31), 0);
  }
}

}  // namespace
}  // namespace talmo
