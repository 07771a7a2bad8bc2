#include "platform/png_encoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace talmo {
namespace {

// What libpng reads back from the bytes: RGB pixels as 0x00RRGGBB.
struct Decoded {
  bool ok = false;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};
Decoded Decode(const std::vector<uint8_t>& png) {
  Decoded d;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return d;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return d;
  d.ok = true;
  d.width = static_cast<int>(image.width);
  d.height = static_cast<int>(image.height);
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    d.pixels.push_back(uint32_t{rgb[i]} << 16 | uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
  png_image_free(&image);
  return d;
}

// A repeatable picture of `colours` colours: runs, repeated rows and noise,
// the colours spread over the 24 bits.
std::vector<uint32_t> Picture(int width, int height, int colours, uint32_t seed) {
  std::vector<uint32_t> p(static_cast<size_t>(width) * height);
  uint32_t s = seed;
  auto next = [&] { return s = s * 1103515245u + 12345u, (s >> 16) & 0x7FFF; };
  auto colour = [](uint32_t c) { return 0xFF000000u | (c * 2654435761u & 0xFFFFFF); };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint32_t& pixel = p[static_cast<size_t>(y) * width + x];
      if (y % 5 == 1) pixel = p[static_cast<size_t>(y - 1) * width + x];                // a row as above
      else if (x % 17 < 9) pixel = colour(static_cast<uint32_t>((y / 3) % colours));  // runs
      else pixel = colour(next() % static_cast<uint32_t>(colours));                    // noise
    }
  // Every colour at least once.
  for (int c = 0; c < colours && c < width * height; ++c) p[static_cast<size_t>(c)] = colour(static_cast<uint32_t>(c));
  return p;
}

TEST(PngEncoderTest, LibpngReadsBackEveryPixelAtTheDepthTheColoursNeed) {
  struct Case {
    int width, height, colours;
    int depth, colourType;  // IHDR bytes 24 and 25
  } cases[] = {
      {37, 23, 16, 4, 3},   // an odd width: the last byte of a row half full
      {640, 350, 16, 4, 3},
      {1, 1, 1, 4, 3},
      {64, 48, 17, 8, 3},
      {300, 200, 256, 8, 3},
      {300, 200, 257, 8, 2},
      {1280, 700, 2, 4, 3},  // a long picture: matches reach across the window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", " + std::to_string(c.colours));
    const std::vector<uint32_t> picture = Picture(c.width, c.height, c.colours, 7);
    const std::vector<uint8_t> png = EncodePng(c.width, c.height, picture.data());
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png[24], c.depth);
    EXPECT_EQ(png[25], c.colourType);
    const Decoded d = Decode(png);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.width, c.width);
    EXPECT_EQ(d.height, c.height);
    ASSERT_EQ(d.pixels.size(), picture.size());
    for (size_t i = 0; i < picture.size(); ++i) ASSERT_EQ(d.pixels[i], picture[i] & 0xFFFFFF) << i;
  }
}

TEST(PngEncoderTest, AScreenOfFewColoursShrinks) {
  // A page of the emulated screen: a frame and a few lines on black.
  std::vector<uint32_t> page(1280 * 700, 0);
  for (int x = 0; x < 1280; ++x) page[100 * 1280 + x] = page[600 * 1280 + x] = 0xFFFF55;
  for (int y = 0; y < 700; ++y) page[y * 1280 + 260] = 0x555555;
  const std::vector<uint8_t> png = EncodePng(1280, 700, page.data());
  EXPECT_LT(png.size(), 8000u);
  EXPECT_TRUE(Decode(png).ok);
}

TEST(PngEncoderTest, NoPictureGivesNoFile) {
  const uint32_t pixel = 0;
  EXPECT_TRUE(EncodePng(0, 5, &pixel).empty());
  EXPECT_TRUE(EncodePng(5, -1, &pixel).empty());
  EXPECT_TRUE(EncodePng(1, 1, nullptr).empty());
  EXPECT_TRUE(EncodePng(20000, 1, &pixel).empty());
}

TEST(PngEncoderTest, ScalingRepeatsEachPixelInASquare) {
  const uint32_t pixels[6] = {1, 2, 3, 4, 5, 6};  // 3 × 2
  const std::vector<uint32_t> twice = ScalePixels(pixels, 3, 2, 2);
  const std::vector<uint32_t> expected = {1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3,
                                          4, 4, 5, 5, 6, 6, 4, 4, 5, 5, 6, 6};
  EXPECT_EQ(twice, expected);
  EXPECT_TRUE(ScalePixels(pixels, 3, 2, 0).empty());
}

}  // namespace
}  // namespace talmo
