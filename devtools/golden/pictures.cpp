/*
 * Turns PNG screens into plain RGB pixels, names them by hash, keeps them as compact PNGs and
 * draws before-and-after sheets. A run's shot is read and hashed, and the hash becomes the file
 * name under which a recording stores it. A later check reads the stored picture and the new shot
 * back through the same reader and, where they differ, hands both to the sheet writer. The
 * functions share no state between calls, so worker threads can use them at once; they meet only
 * in the files they write.
 */
#include "devtools/golden/pictures.h"

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include "platform/png.h"

namespace fs = std::filesystem;

namespace golden {

namespace {

// Packs pixel i, counted row by row from the top left, as 0xRRGGBB: bytes 255, 0, 128 give
// 0xFF0080. The index is not checked, so callers keep it below width * height.
uint32_t ColourAt(const Picture& p, size_t i) {
  return static_cast<uint32_t>(p.rgb[i * 3]) << 16 | static_cast<uint32_t>(p.rgb[i * 3 + 1]) << 8 | p.rgb[i * 3 + 2];
}

// libpng reports errors by longjmp: nothing with a destructor lives between
// setjmp and the calls that can jump.
bool EncodeIndexed(std::FILE* file, int width, int height, int depth, const png_color* palette, int colours,
                   png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // An error in a later libpng call comes back here with a nonzero value. Only libpng's structures
  // are freed; the file stays the caller's to close.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, 9);
  png_set_compression_mem_level(png, 9);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), depth,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, colours);
  png_write_info(png, info);
  // The rows must already be packed at the given depth, since libpng is not asked to pack them.
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::optional<Picture> ReadPicture(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // The format must be set before the buffer is sized, as PNG_IMAGE_SIZE depends on it. It also
  // makes libpng expand palettes, so an indexed stored file and a true-colour shot of the same
  // screen give the same bytes.
  image.format = PNG_FORMAT_RGB;
  Picture p;
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  p.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return p;
}

std::string Hash(const Picture& p) {
  uint64_t h = 14695981039346656037ULL;
  auto add = [&h](uint8_t byte) {
    h ^= byte;
    h *= 1099511628211ULL;
  };
  // Each dimension goes in as four bytes, lowest first: 320 gives 64, 1, 0, 0. Without them, a 2
  // by 8 and a 4 by 4 picture of one colour would hash alike.
  for (int v : {p.width, p.height})
    for (int shift = 0; shift < 32; shift += 8) add(static_cast<uint8_t>(static_cast<uint32_t>(v) >> shift));
  for (uint8_t byte : p.rgb) add(byte);
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// The store's form of a picture: its colours as a palette in the order of
// their values, at the fewest bits a pixel that holds them, written under a
// temporary name and renamed, so that two runs storing the same picture at
// once leave one whole file. A picture of more than 256 colours (no adapter
// shows one) is stored as the replay's shots are.
bool StorePicture(const Picture& p, const std::string& path) {
  const size_t n = static_cast<size_t>(p.width) * p.height;
  std::set<uint32_t> seen;
  // Stops at the 257th colour, which is enough to rule a palette out.
  for (size_t i = 0; i < n && seen.size() <= 256; ++i) seen.insert(ColourAt(p, i));
  // The process number alone would not do, because the worker threads of one process share it.
  const std::string temporary = path + ".part" + std::to_string(getpid()) + "-" +
                                std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
  bool written;
  if (seen.size() > 256) {
    std::vector<uint32_t> pixels(n);
    for (size_t i = 0; i < n; ++i) pixels[i] = ColourAt(p, i);
    written = talmo::WritePng(temporary, p.width, p.height, pixels.data());
  } else {
    const std::vector<uint32_t> colours(seen.begin(), seen.end());
    std::map<uint32_t, uint8_t> index;
    std::vector<png_color> palette;
    for (uint32_t c : colours) {
      index[c] = static_cast<uint8_t>(palette.size());
      palette.push_back({static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)});
    }
    // PNG allows palette indices of 1, 2, 4 or 8 bits only, so 3 colours take 2 bits and 5 take 4.
    const int depth = colours.size() <= 2 ? 1 : colours.size() <= 4 ? 2 : colours.size() <= 16 ? 4 : 8;
    // Rows start on whole bytes: 321 pixels at 4 bits are 1284 bits, rounded up to 161 bytes.
    const size_t stride = (static_cast<size_t>(p.width) * depth + 7) / 8;
    std::vector<png_byte> packed(stride * p.height, 0);
    std::vector<png_bytep> rows(p.height);
    for (int y = 0; y < p.height; ++y) {
      rows[y] = &packed[y * stride];
      for (int x = 0; x < p.width; ++x) {
        const int value = index[ColourAt(p, static_cast<size_t>(y) * p.width + x)];
        const int bit = x * depth;
        // The leftmost pixel takes the highest bits. At depth 4, x = 2 lands in byte 1 shifted by
        // 4, and x = 3 in the same byte shifted by 0. The OR relies on the buffer starting as
        // zeros.
        rows[y][bit / 8] |= static_cast<png_byte>(value << (8 - depth - bit % 8));
      }
    }
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    written = file && EncodeIndexed(file, p.width, p.height, depth, palette.data(), static_cast<int>(palette.size()),
                                    rows.data());
    // fclose comes first in the test so that the file is closed even after a failed encoding; it
    // also flushes, so a full disk may show only here.
    if (file) written = std::fclose(file) == 0 && written;
  }
  std::error_code ec;
  if (written) fs::rename(temporary, path, ec);
  if (!written || ec) {
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

// The recorded picture, the new one, and the new one dimmed with the pixels
// that differ marked in magenta, side by side with grey gaps.
bool WriteSideBySide(const std::optional<Picture>& before, const std::optional<Picture>& now,
                     const std::string& path) {
  constexpr int kGap = 8, kRing = 3;
  constexpr uint32_t kGrey = 0x808080, kMark = 0xFF00FF;
  // A missing picture counts as 0 by 0, so one alone still gives a sheet; with neither there is
  // nothing to draw.
  const int w = std::max(before ? before->width : 0, now ? now->width : 0);
  const int h = std::max(before ? before->height : 0, now ? now->height : 0);
  if (w == 0 || h == 0) return false;
  const int total = 3 * w + 2 * kGap;
  std::vector<uint32_t> out(static_cast<size_t>(total) * h, kGrey);
  auto at = [](const std::optional<Picture>& p, int x, int y) -> std::optional<uint32_t> {
    if (!p || x >= p->width || y >= p->height) return std::nullopt;
    return ColourAt(*p, static_cast<size_t>(y) * p->width + x);
  };
  std::vector<std::pair<int, int>> differing;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::optional<uint32_t> a = at(before, x, y), b = at(now, x, y);
      uint32_t* row = &out[static_cast<size_t>(y) * total];
      if (a) row[x] = *a;
      if (b) row[w + kGap + x] = *b;
      // A quarter of each channel's brightness: the mask drops the bits shifted in from the
      // neighbouring channel, so 0xFFAA00 becomes 0x3F2A00.
      row[2 * (w + kGap) + x] = b ? (*b >> 2) & 0x3F3F3F : 0;
      // A pixel that only one picture covers counts as differing; one outside both does not.
      if (a != b) differing.push_back({x, y});
    }
  }
  // A ring around every differing pixel, so that a single one shows.
  for (const auto& [x, y] : differing) {
    for (int dy = -kRing; dy <= kRing; ++dy) {
      for (int dx = -kRing; dx <= kRing; ++dx) {
        const bool edge = dx == -kRing || dx == kRing || dy == -kRing || dy == kRing;
        // Clipped to the third panel, or rings near its edges would run into the gap, a
        // neighbouring row or past the buffer. The marks wait until the whole panel is filled,
        // since dimmed pixels drawn later would cover them.
        if ((edge || (dx == 0 && dy == 0)) && x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h)
          out[static_cast<size_t>(y + dy) * total + 2 * (w + kGap) + x + dx] = kMark;
      }
    }
  }
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  return talmo::WritePng(path, total, h, out.data());
}

}  // namespace golden
