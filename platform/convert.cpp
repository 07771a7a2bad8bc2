#include <array>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// their two output pixels, the left one first in memory.
using PairTable = std::array<uint64_t, 256>;

// The eight pixels of one byte column. The page is written once and then
// handed to the window as a whole, so on x86 the stores bypass the cache:
// this keeps a 900 KB page from evicting everything else on every present.
inline void StoreEight(uint32_t colours, const PairTable& pairs, uint32_t* out, bool stream) {
#if defined(__SSE2__)
  if (!stream) {
    for (int k = 0; k < 4; ++k) std::memcpy(out + 2 * k, &pairs[(colours >> (24 - 8 * k)) & 0xFF], 8);
    return;
  }
  const __m128i left = _mm_set_epi64x(static_cast<long long>(pairs[(colours >> 16) & 0xFF]),
                                      static_cast<long long>(pairs[colours >> 24]));
  const __m128i right = _mm_set_epi64x(static_cast<long long>(pairs[colours & 0xFF]),
                                       static_cast<long long>(pairs[(colours >> 8) & 0xFF]));
  _mm_stream_si128(reinterpret_cast<__m128i*>(out), left);
  _mm_stream_si128(reinterpret_cast<__m128i*>(out + 4), right);
#else
  (void)stream;
  for (int k = 0; k < 4; ++k) std::memcpy(out + 2 * k, &pairs[(colours >> (24 - 8 * k)) & 0xFF], 8);
#endif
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
  for (int i = 0; i < 256; ++i) {
    uint32_t two[2] = {colours[i >> 4], colours[i & 15]};
    std::memcpy(&pairs[i], two, 8);
  }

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
  // Streaming stores need 16-byte aligned rows (a row is 2560 bytes).
  const bool stream = reinterpret_cast<uintptr_t>(out) % 16 == 0;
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
      StoreEight(colour, pairs, line + 8 * i, stream);
    }
  }
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

}  // namespace talmo
