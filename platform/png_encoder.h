// PNG files of the program's own pictures (the report's graphs), made in
// memory by an encoder of the program's own, so that the browser build,
// which has no libpng, writes the same files: a palette image where the
// picture has few colours (the emulated adapters have 16 at most), rows
// filtered and compressed with fixed-code deflate.
#pragma once

#include <cstdint>
#include <vector>

namespace talmo {

// `pixels`: width × height values 0x??RRGGBB (the top byte is ignored), row
// by row. Up to 16 colours give a 4-bit palette image, up to 256 an 8-bit
// one, more an RGB image. Empty for a size that is not positive or too
// large for the format.
std::vector<uint8_t> EncodePng(int width, int height, const uint32_t* pixels);

// Each pixel `scale` × `scale` times: the crisp enlargement of a picture.
std::vector<uint32_t> ScalePixels(const uint32_t* pixels, int width, int height, int scale);

}  // namespace talmo
