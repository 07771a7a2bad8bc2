/*
 * Builds a PNG file in a byte vector. EncodePng collects the colours to choose between palette
 * indices and RGB bytes, lays out the rows, filters them and compresses the result into a single
 * IDAT chunk. The Adler sum covers the filtered bytes before compression, while a chunk's CRC
 * covers its type and data as stored. Up to seven bits wait in BitWriter between calls, so the
 * whole deflate block goes through one writer, flushed once at the end. ScalePixels stands apart
 * and only enlarges a pixel array.
 */
#include "platform/png_encoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace talmo {

namespace {

// --- checksums ---------------------------------------------------------------

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    // Entry n is what byte n leaves after eight single-bit steps, so Crc can take a whole byte per
    // lookup.
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

// Returns the bare register: the caller must still invert it, as Chunk does.
uint32_t Crc(const uint8_t* data, size_t n, uint32_t crc = 0xFFFFFFFFu) {
  for (size_t i = 0; i < n; ++i) crc = kCrcTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

// `a` is one plus the sum of the bytes, `b` the sum of the successive values of `a`. The single
// byte 5 gives 0x00060006, empty data gives 1.
uint32_t Adler(const std::vector<uint8_t>& data) {
  constexpr uint32_t kModulus = 65521;
  uint32_t a = 1, b = 0;
  size_t i = 0;
  while (i < data.size()) {
    // 5552 bytes keep b within 32 bits before the reduction.
    const size_t end = std::min(data.size(), i + 5552);
    for (; i < end; ++i) {
      a += data[i];
      b += a;
    }
    a %= kModulus;
    b %= kModulus;
  }
  return b << 16 | a;
}

// --- deflate with the fixed codes ----------------------------------------------

class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  // `count` bits of `value`, its lowest first.
  void Bits(uint32_t value, int count) {
    // `value` must have no bits above `count`, or they would spill into the next field. Bits(1, 1)
    // followed by Bits(1, 2) leaves binary 011.
    buffer_ |= static_cast<uint64_t>(value) << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_.push_back(static_cast<uint8_t>(buffer_));
      buffer_ >>= 8;
      filled_ -= 8;
    }
  }
  // A Huffman code goes out from its highest bit.
  void Code(uint32_t code, int length) {
    uint32_t reversed = 0;
    // Bits sends the lowest bit first, so the code is mirrored: 1 in five bits becomes 16.
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1) << (length - 1 - i);
    Bits(reversed, length);
  }
  // Fills the last byte with zero bits. Anything written afterwards would start on a new byte, so
  // this belongs after the final symbol.
  void Flush() {
    if (filled_ > 0) out_.push_back(static_cast<uint8_t>(buffer_));
    buffer_ = 0;
    filled_ = 0;
  }

 private:
  std::vector<uint8_t>& out_;
  uint64_t buffer_ = 0;
  int filled_ = 0;
};

// Symbols below 256 are literal bytes, 256 ends the block, higher ones are match lengths. Literal
// 65 becomes 0x71 in eight bits; 256 is seven zero bits.
void Symbol(BitWriter& w, int symbol) {
  if (symbol < 144) w.Code(0x30 + symbol, 8);
  else if (symbol < 256) w.Code(0x190 + symbol - 144, 9);
  else if (symbol < 280) w.Code(symbol - 256, 7);
  else w.Code(0xC0 + symbol - 280, 8);
}

// The length codes 257 … 284 (285 is 258 alone) and the distance codes 0 …
// 29: their first values and extra bits.
struct CodeRange {
  int base, extra;
};
constexpr std::array<CodeRange, 28> MakeLengths() {
  std::array<CodeRange, 28> t{};
  int base = 3;
  for (int i = 0; i < 28; ++i) {
    // Eight codes stand for one length each, then the span doubles after every four. Code 8 starts
    // at 11 and covers two lengths; code 27 starts at 227 with five extra bits.
    const int extra = i < 8 ? 0 : i / 4 - 1;
    t[i] = {base, extra};
    base += 1 << extra;
  }
  return t;
}
constexpr std::array<CodeRange, 30> MakeDistances() {
  std::array<CodeRange, 30> t{};
  int base = 1;
  for (int i = 0; i < 30; ++i) {
    // Here the span doubles after every two codes: code 4 covers 5 and 6, and code 29 ends at
    // 32768, the window's size.
    const int extra = i < 4 ? 0 : i / 2 - 1;
    t[i] = {base, extra};
    base += 1 << extra;
  }
  return t;
}
constexpr std::array<CodeRange, 28> kLengths = MakeLengths();
constexpr std::array<CodeRange, 30> kDistances = MakeDistances();

// Needs a length of 3 to 258 and a distance of at least 1; below that the downward searches would
// run off the tables. Length 14 at distance 6 gives symbol 266 with extra bit 1, then distance
// code 4 with extra bit 1.
void Match(BitWriter& w, int length, int distance) {
  if (length == 258) {
    Symbol(w, 285);
  } else {
    int i = 27;
    while (kLengths[i].base > length) --i;
    Symbol(w, 257 + i);
    w.Bits(static_cast<uint32_t>(length - kLengths[i].base), kLengths[i].extra);
  }
  int d = 29;
  while (kDistances[d].base > distance) --d;
  w.Code(static_cast<uint32_t>(d), 5);
  w.Bits(static_cast<uint32_t>(distance - kDistances[d].base), kDistances[d].extra);
}

// One final block of fixed codes; matches found greedily along chains of
// earlier places of the same three bytes.
void Deflate(const std::vector<uint8_t>& data, std::vector<uint8_t>& out) {
  constexpr int kWindow = 32768, kHashBits = 15, kLongest = 258, kChain = 24;
  const int n = static_cast<int>(data.size());
  // `head` holds the latest position for each hash, `previous` the one before it, in a ring
  // indexed by position modulo the window; -1 ends a chain.
  std::vector<int32_t> head(1 << kHashBits, -1), previous(kWindow, -1);
  auto hash = [&](int i) {
    return ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & ((1 << kHashBits) - 1);
  };
  auto insert = [&](int i) {
    if (i + 3 > n) return;
    const int h = hash(i);
    // The old head must be saved as the link before it is replaced.
    previous[i % kWindow] = head[h];
    head[h] = i;
  };
  BitWriter w(out);
  w.Bits(1, 1);  // the last block
  w.Bits(1, 2);  // fixed codes
  int i = 0;
  while (i < n) {
    int bestLength = 0, bestDistance = 0;
    if (i + 3 <= n) {
      const int limit = std::min(kLongest, n - i);
      int candidate = head[hash(i)];
      // A slot of `previous` is reused once a position 32768 further on is inserted, so the
      // distance test must pass before the candidate's link is read. The chain limit bounds the
      // time and may miss a longer match.
      for (int chain = 0; candidate >= 0 && i - candidate <= kWindow && chain < kChain; ++chain) {
        // Comparing the bytes themselves makes hash collisions harmless. The match may run past i
        // into its own output: ten equal bytes become one literal and a match of length 9 at
        // distance 1.
        int length = 0;
        while (length < limit && data[candidate + length] == data[i + length]) ++length;
        // Chains run from newest to oldest, so a strict comparison keeps the nearest of equally
        // long matches.
        if (length > bestLength) {
          bestLength = length;
          bestDistance = i - candidate;
          if (length == limit) break;
        }
        candidate = previous[candidate % kWindow];
      }
    }
    if (bestLength >= 3) {
      Match(w, bestLength, bestDistance);
      // Positions inside the match are entered too, so that later matches can begin there.
      for (int k = 0; k < bestLength; ++k) insert(i + k);
      i += bestLength;
    } else {
      Symbol(w, data[i]);
      insert(i);
      ++i;
    }
  }
  Symbol(w, 256);
  w.Flush();
}

// --- the file ---------------------------------------------------------------------

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  // Highest byte first, as PNG and the Adler trailer need.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The length field lies before `start` and stays out of the CRC.
  Put32(out, Crc(out.data() + start, out.size() - start) ^ 0xFFFFFFFFu);
}

// Each row filtered by the one of None, Sub and Up whose bytes, read as
// signed, add up to the least: runs of a colour and rows like the one above
// become runs of zeros.
std::vector<uint8_t> FilterRows(const std::vector<uint8_t>& raw, size_t rowBytes, size_t pixelBytes, int height) {
  std::vector<uint8_t> out;
  out.reserve((rowBytes + 1) * static_cast<size_t>(height));
  std::vector<uint8_t> sub(rowBytes), up(rowBytes);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = raw.data() + rowBytes * static_cast<size_t>(y);
    // The unfiltered row above, since a decoder has already restored it when it adds the
    // difference back.
    const uint8_t* above = y > 0 ? row - rowBytes : nullptr;
    long costNone = 0, costSub = 0, costUp = 0;
    for (size_t i = 0; i < rowBytes; ++i) {
      // Differences wrap modulo 256: 2 - 5 is stored as 253 and costs 3 as a signed byte.
      sub[i] = static_cast<uint8_t>(row[i] - (i >= pixelBytes ? row[i - pixelBytes] : 0));
      up[i] = static_cast<uint8_t>(row[i] - (above ? above[i] : 0));
      costNone += std::abs(static_cast<int8_t>(row[i]));
      costSub += std::abs(static_cast<int8_t>(sub[i]));
      costUp += std::abs(static_cast<int8_t>(up[i]));
    }
    // Ties go to Up, then Sub. The filter's number precedes the row, making it rowBytes + 1 long.
    if (costUp <= costSub && costUp <= costNone) {
      out.push_back(2);
      out.insert(out.end(), up.begin(), up.end());
    } else if (costSub <= costNone) {
      out.push_back(1);
      out.insert(out.end(), sub.begin(), sub.end());
    } else {
      out.push_back(0);
      out.insert(out.end(), row, row + rowBytes);
    }
  }
  return out;
}

}  // namespace

namespace {

// The picture's colours in their first order, if there are 256 at most.
bool Palette(const uint32_t* pixels, size_t count, std::vector<uint32_t>& palette) {
  for (size_t i = 0; i < count; ++i) {
    const uint32_t c = pixels[i] & 0xFFFFFF;
    if (std::find(palette.begin(), palette.end(), c) != palette.end()) continue;
    // Tested after the lookup, so exactly 256 colours still pass. On false the palette is left
    // full and the caller has to clear it.
    if (palette.size() == 256) return false;
    palette.push_back(c);
  }
  return true;
}

// The rows as the format stores them: indices of `depth` bits into the
// palette (none: RGB bytes), each row's last byte filled with zero bits.
std::vector<uint8_t> RawRows(const uint32_t* pixels, size_t w, size_t h, const std::vector<uint32_t>& palette,
                             int depth, size_t rowBytes) {
  std::vector<uint8_t> raw(rowBytes * h, 0);
  // The first pixel's colour is always entry 0, so this pair starts out matched; it spares a
  // search while the colour repeats.
  uint32_t lastColour = pixels[0] & 0xFFFFFF;
  uint8_t lastIndex = 0;
  for (size_t y = 0; y < h; ++y) {
    uint8_t* row = raw.data() + rowBytes * y;
    for (size_t x = 0; x < w; ++x) {
      const uint32_t c = pixels[y * w + x] & 0xFFFFFF;
      if (palette.empty()) {
        row[3 * x] = static_cast<uint8_t>(c >> 16);
        row[3 * x + 1] = static_cast<uint8_t>(c >> 8);
        row[3 * x + 2] = static_cast<uint8_t>(c);
        continue;
      }
      if (c != lastColour) {
        lastColour = c;
        lastIndex = static_cast<uint8_t>(std::find(palette.begin(), palette.end(), c) - palette.begin());
      }
      // At four bits the left pixel takes the high half: indices 3 and 10 give 0x3A. The OR relies
      // on the zero-filled buffer.
      if (depth == 8) row[x] = lastIndex;
      else row[x / 2] |= static_cast<uint8_t>(x % 2 ? lastIndex : lastIndex << 4);
    }
  }
  return raw;
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const uint32_t* pixels) {
  // Rows and the whole image stay far within the format's 31-bit sizes.
  constexpr int kLargest = 16384;
  if (width <= 0 || height <= 0 || width > kLargest || height > kLargest || !pixels) return {};
  const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
  std::vector<uint32_t> palette;
  // An empty palette means RGB from here on, in RawRows too.
  if (!Palette(pixels, w * h, palette)) palette.clear();
  const bool indexed = !palette.empty();
  const int depth = indexed && palette.size() <= 16 ? 4 : 8;
  // Rounded up to whole bytes: five 4-bit pixels take 3.
  const size_t rowBytes = indexed ? (w * static_cast<size_t>(depth) + 7) / 8 : w * 3;

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  Put32(header, static_cast<uint32_t>(width));
  Put32(header, static_cast<uint32_t>(height));
  // Colour type 3 is palette, 2 is RGB; the zeros select the standard compression and filter
  // methods and no interlacing.
  header.insert(header.end(), {static_cast<uint8_t>(depth), static_cast<uint8_t>(indexed ? 3 : 2), 0, 0, 0});
  Chunk(png, "IHDR", header);
  if (indexed) {
    std::vector<uint8_t> entries;
    for (uint32_t c : palette)
      entries.insert(entries.end(),
                     {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
    Chunk(png, "PLTE", entries);
  }
  const std::vector<uint8_t> filtered =
      FilterRows(RawRows(pixels, w, h, palette, depth, rowBytes), rowBytes, indexed ? 1 : 3, height);
  std::vector<uint8_t> stream = {0x78, 0x01};  // deflate, 32 KiB window
  Deflate(filtered, stream);
  Put32(stream, Adler(filtered));
  Chunk(png, "IDAT", stream);
  Chunk(png, "IEND", {});
  return png;
}

std::vector<uint32_t> ScalePixels(const uint32_t* pixels, int width, int height, int scale) {
  if (width <= 0 || height <= 0 || scale <= 0 || !pixels) return {};
  const size_t w = static_cast<size_t>(width), s = static_cast<size_t>(scale);
  std::vector<uint32_t> out(w * s * static_cast<size_t>(height) * s);
  for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
    uint32_t* first = out.data() + y * s * w * s;
    // Widens one source row into the first of its `scale` output rows; the others are copies of
    // it. A 2 × 1 picture at scale 3 becomes 6 × 3.
    for (size_t x = 0; x < w; ++x) std::fill_n(first + x * s, s, pixels[y * w + x]);
    for (size_t k = 1; k < s; ++k) std::memcpy(first + k * w * s, first, w * s * sizeof(uint32_t));
  }
  return out;
}

}  // namespace talmo
