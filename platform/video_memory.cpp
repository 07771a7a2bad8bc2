/*
 * Emulates display memory as four 64 KB planes, of which a mono adapter uses only the first. read
 * and write follow the controller registers and share the latches: a colour read fills them and
 * later writes mix them in, so a write that keeps some bits needs a read of that offset first.
 * pixel and setPixel go straight to the planes through byteOffset, touching neither registers nor
 * latches.
 */
#include "platform/video_memory.h"

#include <algorithm>

namespace talmo {

namespace {

constexpr uint32_t kSegmentSize = 0x10000;

// Bits leaving on the right return on the left: 0x01 rotated by 1 is 0x80.
uint8_t Rotate(uint8_t value, int count) {
  count &= 7;
  if (count == 0) return value;
  return static_cast<uint8_t>((value >> count) | (value << (8 - count)));
}

}  // namespace

VideoMemory::VideoMemory(Adapter adapter) : adapter_(adapter) {
  for (auto& plane : mem_) plane.assign(kSegmentSize, 0);
  reset();
}

void VideoMemory::reset() {
  gc = GraphicsController{};
  seq = Sequencer{};
  palette = kDefaultPalette;
  latch_ = {};
  for (auto& plane : mem_) std::fill(plane.begin(), plane.end(), uint8_t{0});
}

uint8_t VideoMemory::read(uint32_t offset) {
  // Offsets wrap at 64 KB, so 0x10005 reaches byte 5.
  offset &= kSegmentSize - 1;
  if (mono()) return mem_[0][offset];
  for (int p = 0; p < 4; ++p) latch_[p] = mem_[p][offset];
  return latch_[gc.readMapSelect & 3];
}

void VideoMemory::write(uint32_t offset, uint8_t value) {
  offset &= kSegmentSize - 1;
  if (mono()) {
    mem_[0][offset] = value;
    return;
  }
  const uint8_t cpu = Rotate(value, gc.dataRotate & 7);
  const int function = (gc.dataRotate >> 3) & 3;
  for (int p = 0; p < 4; ++p) {
    if (!(seq.mapMask & (1 << p))) continue;
    uint8_t data = cpu;
    if (gc.enableSetReset & (1 << p)) data = (gc.setReset & (1 << p)) ? 0xFF : 0x00;
    const uint8_t latch = latch_[p];
    switch (function) {
      case 1: data &= latch; break;
      case 2: data |= latch; break;
      case 3: data ^= latch; break;
      default: break;
    }
    // Bits set in bitMask come from the new data, the others from the latch, not from memory.
    mem_[p][offset] = static_cast<uint8_t>((data & gc.bitMask) | (latch & ~gc.bitMask));
  }
}

uint32_t VideoMemory::byteOffset(int page, int x, int y) const {
  const uint32_t base = page ? kPageSize : 0;
  if (mono()) {
    // Lines are interleaved over four banks of 0x2000 bytes: y = 5 is the second line of bank 1.
    return base + static_cast<uint32_t>((y & 3) * 0x2000 + (y >> 2) * kHercLineBytes + (x >> 3));
  }
  return base + static_cast<uint32_t>(y * kEgaLineBytes + (x >> 3));
}

int VideoMemory::pixel(int page, int x, int y) const {
  const uint32_t offset = byteOffset(page, x, y);
  const int shift = 7 - (x & 7);
  if (mono()) return (mem_[0][offset] >> shift) & 1;
  int colour = 0;
  for (int p = 0; p < 4; ++p) colour |= ((mem_[p][offset] >> shift) & 1) << p;
  return colour;
}

void VideoMemory::setPixel(int page, int x, int y, int colour) {
  const uint32_t offset = byteOffset(page, x, y);
  const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
  const int planes = mono() ? 1 : 4;
  for (int p = 0; p < planes; ++p) {
    if (colour & (1 << p)) {
      mem_[p][offset] |= bit;
    } else {
      mem_[p][offset] &= static_cast<uint8_t>(~bit);
    }
  }
}

uint32_t EgaColourToRgb(uint8_t value) {
  // Each gun has a high-intensity bit (2, 1, 0 for R, G, B) and a
  // low-intensity bit (5, 4, 3); together they give four levels.
  auto level = [value](int high, int low) -> uint32_t {
    return 0x55u * (2u * ((value >> high) & 1u) + ((value >> low) & 1u));
  };
  // For 0x14, bit 2 gives red 0xAA and bit 4 gives green 0x55, hence 0xAA5500.
  return (level(2, 5) << 16) | (level(1, 4) << 8) | level(0, 3);
}

}  // namespace talmo
