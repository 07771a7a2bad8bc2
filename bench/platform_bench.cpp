// Speed of the graphics layer's drawing and of showing a page. Compare
// BM_ConvertPage_Ega with BM_ConvertPage_Baseline_Memcpy: the same 640 x 350
// RGBA buffer, once converted from the planes and once merely copied.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/headless_host.h"
#include "platform/host.h"

namespace talmo {
namespace {

// A fresh screen for each benchmark, built before the timed loop, so that colours, line styles and
// fills set by one do not reach the next. The host is declared before the graphics object because
// Init is handed the host: members are built in this order and destroyed in reverse, so the host
// outlives its user.
struct Screen {
  explicit Screen(Adapter adapter = Adapter::Ega) : host(std::vector<KeyPair>{}, Options(adapter)) {
    g.Init(host, kDetect, 0);
  }
  // Static because it is called while the host member is still being built.
  static HeadlessOptions Options(Adapter adapter) {
    HeadlessOptions o;
    o.adapter = adapter;
    return o;
  }
  HeadlessHost host;
  Graphics g;
};

void BM_PutPixel(benchmark::State& state) {
  Screen s;
  int i = 0;
  for (auto _ : state) {
    // Walks the screen row by row: i = 641 is x 1, y 1. After 640 * 350 = 224000 pixels it starts
    // again at the top.
    s.g.PutPixel(i % 640, (i / 640) % 350, i & 15);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PutPixel);

void BM_Line_Diagonal640(benchmark::State& state) {
  Screen s;
  s.g.SetColour(14);
  for (auto _ : state) s.g.Line(0, 0, 639, 349);
}
BENCHMARK(BM_Line_Diagonal640);

void BM_Line_Thick3Dashed(benchmark::State& state) {
  Screen s;
  s.g.SetColour(14);
  s.g.SetLineStyle(kDashedLine, 0, 3);
  for (auto _ : state) s.g.Line(0, 349, 639, 0);
}
BENCHMARK(BM_Line_Thick3Dashed);

void BM_Bar_FullScreen(benchmark::State& state) {
  Screen s;
  s.g.SetFillStyle(kSolidFill, 6);
  for (auto _ : state) s.g.Bar(0, 0, 639, 349);
}
BENCHMARK(BM_Bar_FullScreen);

void BM_Bar_Pattern200x100(benchmark::State& state) {
  Screen s;
  s.g.SetFillStyle(kXHatchFill, 6);
  // 200 x 100 pixels with both ends inside a byte of eight pixels: 13 is not a multiple of 8, and
  // neither is 213, the first column after the bar.
  for (auto _ : state) s.g.Bar(13, 20, 212, 119);
}
BENCHMARK(BM_Bar_Pattern200x100);

void BM_FillEllipse_70x31(benchmark::State& state) {
  Screen s;
  s.g.SetColour(3);
  s.g.SetFillStyle(kSolidFill, 9);
  for (auto _ : state) s.g.FillEllipse(320, 260, 70, 31);
}
BENCHMARK(BM_FillEllipse_70x31);

void BM_Circle_R42(benchmark::State& state) {
  Screen s;
  // A ratio of about 0.71, by which a radius of 42 in one direction corresponds to about 30 in the
  // other.
  s.g.SetAspectRatio(7142, 10000);
  for (auto _ : state) s.g.Circle(220, 110, 42);
}
BENCHMARK(BM_Circle_R42);

// A text line's strip: 640 x 22 pixels, once byte-aligned, once not.
void ImageRoundTrip(benchmark::State& state, int x, int width, int height) {
  Screen s;
  // Only the extent matters for the size, so row 0 can stand in for the rows used below;
  // allocating here keeps it out of the timing.
  std::vector<uint8_t> buffer(s.g.ImageSize(x, 0, x + width - 1, height - 1));
  for (auto _ : state) {
    s.g.GetImage(x, 40, x + width - 1, 40 + height - 1, buffer.data());
    s.g.PutImage(x, 100, buffer.data());
    benchmark::DoNotOptimize(buffer.data());
  }
  // Twice the buffer, since each pass moves it once out of the screen and once back.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(buffer.size()) * 2);
}
void BM_GetPutImage_Strip640x22_Aligned(benchmark::State& state) { ImageRoundTrip(state, 0, 640, 22); }
// Columns 3 to 602 are 75 bytes' worth of pixels but touch 76 bytes, 0 to 75, so neither end falls
// on a byte boundary.
void BM_GetPutImage_Strip600x22_Unaligned(benchmark::State& state) { ImageRoundTrip(state, 3, 600, 22); }
void BM_GetPutImage_FullScreen(benchmark::State& state) { ImageRoundTrip(state, 0, 640, 350); }
BENCHMARK(BM_GetPutImage_Strip640x22_Aligned);
BENCHMARK(BM_GetPutImage_Strip600x22_Unaligned);
BENCHMARK(BM_GetPutImage_FullScreen);

// Colours change every three pixels and shift by one on each row: row 0 starts 0, 0, 0, 1 and row
// 1 starts 1, 1, 1, 2. Neighbouring pixels within a byte thus differ, unlike on a blank page. The
// limits come from the graphics object, so the function serves both adapters.
void FillScreenWithColours(Graphics& g) {
  for (int y = 0; y <= g.MaxY(); ++y)
    for (int x = 0; x <= g.MaxX(); ++x) g.PutPixel(x, y, (x / 3 + y) & 15);
}

void BM_ConvertPage_Ega(benchmark::State& state) {
  Screen s;
  FillScreenWithColours(s.g);
  std::vector<uint32_t> out(640 * 350);
  for (auto _ : state) {
    ConvertPage(s.g.video(), 0, out.data());
    benchmark::DoNotOptimize(out.data());
    // Makes the compiler treat the written pixels as observed, so that the work cannot be
    // optimised away.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(out.size() * 4));
}
BENCHMARK(BM_ConvertPage_Ega);

void BM_ConvertPage_Baseline_Memcpy(benchmark::State& state) {
  std::vector<uint32_t> in(640 * 350, 0xFF123456u), out(640 * 350);
  for (auto _ : state) {
    std::memcpy(out.data(), in.data(), in.size() * 4);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(out.size() * 4));
}
BENCHMARK(BM_ConvertPage_Baseline_Memcpy);

void BM_ConvertPage_Hercules(benchmark::State& state) {
  Screen s(Adapter::Hercules);
  FillScreenWithColours(s.g);
  // One 32-bit value for each pixel of this adapter's page, 250560 against 224000 on the EGA, so
  // the two conversions are better compared by bytes per second than by time per pass.
  std::vector<uint32_t> out(720 * 348);
  for (auto _ : state) {
    ConvertPage(s.g.video(), 0, out.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(out.size() * 4));
}
BENCHMARK(BM_ConvertPage_Hercules);

}  // namespace
}  // namespace talmo
