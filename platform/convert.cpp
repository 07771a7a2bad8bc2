#include <array>
#include <cstring>

#include "platform/host.h"

namespace talmo {

namespace {

// For a plane byte, its eight pixels as eight nibbles, the leftmost pixel
// (bit 7) in the top nibble, each nibble 1 where the pixel's bit is set. The
// four planes of a byte column, shifted by their plane number and ORed, give
// the eight colour numbers at once.
constexpr std::array<uint32_t, 256> MakeSpread() {
  std::array<uint32_t, 256> table{};
  for (unsigned b = 0; b < 256; ++b) {
    uint32_t nibbles = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if (b & (1u << bit)) nibbles |= 1u << (4 * bit);
    }
    table[b] = nibbles;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kSpread = MakeSpread();

constexpr uint32_t kOpaque = 0xFF000000;

// Two neighbouring pixels' colour numbers (left one in the high nibble) to
// their two output pixels.
using PairTable = std::array<std::array<uint32_t, 2>, 256>;

void StoreEight(uint32_t colours, const PairTable& pairs, uint32_t* out) {
  for (int k = 0; k < 4; ++k) {
    std::memcpy(out + 2 * k, pairs[(colours >> (24 - 8 * k)) & 0xFF].data(), 8);
  }
}

}  // namespace

void ConvertPage(const VideoMemory& video, int page, uint32_t* out) {
  std::array<uint32_t, 16> colours{};
  if (video.mono()) {
    colours[0] = kOpaque;
    colours[1] = 0xFFFFFFFF;
  } else {
    for (int i = 0; i < 16; ++i) colours[i] = kOpaque | EgaColourToRgb(video.palette[i] & 63);
  }
  PairTable pairs;
  for (int i = 0; i < 256; ++i) pairs[i] = {colours[i >> 4], colours[i & 15]};

  const int width = video.width(), height = video.height(), lineBytes = video.lineBytes();
  if (video.mono()) {
    // One bit per pixel: a byte's eight output pixels straight from a table.
    std::array<std::array<uint32_t, 8>, 256> octets;
    for (int b = 0; b < 256; ++b)
      for (int i = 0; i < 8; ++i) octets[b][i] = colours[(b >> (7 - i)) & 1];
    for (int y = 0; y < height; ++y) {
      const uint8_t* bits = video.plane(0) + video.byteOffset(page, 0, y);
      uint32_t* line = out + static_cast<size_t>(y) * width;
      for (int i = 0; i < lineBytes; ++i) std::memcpy(line + 8 * i, octets[bits[i]].data(), 32);
    }
    return;
  }
  for (int y = 0; y < height; ++y) {
    const uint32_t offset = video.byteOffset(page, 0, y);
    const uint8_t* p0 = video.plane(0) + offset;
    const uint8_t* p1 = video.plane(1) + offset;
    const uint8_t* p2 = video.plane(2) + offset;
    const uint8_t* p3 = video.plane(3) + offset;
    uint32_t* line = out + static_cast<size_t>(y) * width;
    for (int i = 0; i < lineBytes; ++i) {
      const uint32_t colour =
          kSpread[p0[i]] | (kSpread[p1[i]] << 1) | (kSpread[p2[i]] << 2) | (kSpread[p3[i]] << 3);
      StoreEight(colour, pairs, line + 8 * i);
    }
  }
}

}  // namespace talmo
