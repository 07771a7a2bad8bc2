// The emulated display adapter: EGA (four bit planes, two pages, graphics
// controller and sequencer) or Hercules (one bit per pixel, interleaved banks,
// two pages). Pure data and logic; no I/O.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace talmo {

enum class Adapter { Ega, Hercules };

// EGA graphics-controller registers the program programs (write mode 0 only).
struct GraphicsController {
  uint8_t setReset = 0;        // register 0
  uint8_t enableSetReset = 0;  // register 1
  uint8_t dataRotate = 0;      // register 3: bits 0-2 rotate count, bits 3-4 function (0 replace, 8 AND, 16 OR, 24 XOR)
  uint8_t readMapSelect = 0;   // register 4
  uint8_t bitMask = 0xFF;      // register 8
};

struct Sequencer {
  uint8_t mapMask = 0x0F;  // index 2
};

class VideoMemory {
 public:
  static constexpr int kEgaWidth = 640, kEgaHeight = 350, kEgaLineBytes = 80;
  static constexpr int kHercWidth = 720, kHercHeight = 348, kHercLineBytes = 90;
  static constexpr uint32_t kPageSize = 0x8000;  // page 1 starts at offset 8000h

  explicit VideoMemory(Adapter adapter = Adapter::Ega);

  Adapter adapter() const { return adapter_; }
  bool mono() const { return adapter_ == Adapter::Hercules; }
  int width() const { return mono() ? kHercWidth : kEgaWidth; }
  int height() const { return mono() ? kHercHeight : kEgaHeight; }
  int lineBytes() const { return mono() ? kHercLineBytes : kEgaLineBytes; }

  // Puts every register, the palette and both pages back to power-on state.
  void reset();

  GraphicsController gc;
  Sequencer seq;
  // 16 palette entries, EGA 6-bit colour values (rgbRGB). Hercules ignores it.
  std::array<uint8_t, 16> palette{};
  static constexpr std::array<uint8_t, 16> kDefaultPalette = {
      0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

  // --- CPU view: the byte at segment offset `offset` (A000:offset on the EGA,
  // B000:offset on the Hercules). Page 0 lies at 0, page 1 at 8000h.
  // EGA read: loads the four latches and returns the plane chosen by
  // readMapSelect. Hercules read: the byte itself.
  uint8_t read(uint32_t offset);
  // EGA write (write mode 0): for each plane enabled in the map mask, the
  // rotated CPU byte or, where enable set/reset is on, the set/reset bit
  // spread to a byte; combined with the latch by the function; then the bit
  // mask keeps the latch's bits where it is 0. Hercules write: stores the
  // byte. Offsets wrap at the 64 KiB segment.
  void write(uint32_t offset, uint8_t value);
  // Read then write, as an x86 read-modify-write instruction does.
  void modify(uint32_t offset, uint8_t value) { read(offset); write(offset, value); }

  // Byte offset of pixel (x, y) in `page` as the program addresses it
  // (EGA: page * 8000h + y * 80 + x / 8; Hercules: banked).
  uint32_t byteOffset(int page, int x, int y) const;

  // --- Pixel view, for the graphics layer and the host. Bypasses the
  // registers; coordinates must be on the screen.
  int pixel(int page, int x, int y) const;
  void setPixel(int page, int x, int y, int colour);

  // Raw storage: EGA plane p (0..3) of 64 KiB; Hercules the 64 KiB segment
  // (plane argument ignored).
  const uint8_t* plane(int p) const { return mem_[mono() ? 0 : p].data(); }
  uint8_t* plane(int p) { return mem_[mono() ? 0 : p].data(); }
  const std::array<uint8_t, 4>& latches() const { return latch_; }

 private:
  Adapter adapter_;
  std::array<std::vector<uint8_t>, 4> mem_;
  std::array<uint8_t, 4> latch_{};
};

// The 64 EGA colour values as 8-bit RGB levels (0x00, 0x55, 0xAA, 0xFF).
uint32_t EgaColourToRgb(uint8_t value);  // 0x00RRGGBB

}  // namespace talmo
