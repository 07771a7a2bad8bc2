// Writing 24-bit PNG images (shots of the emulated screen, glyph sheets).
#pragma once

#include <cstdint>
#include <string>

namespace talmo {

// `pixels`: width * height values 0x00RRGGBB, row by row. False on failure.
bool WritePng(const std::string& path, int width, int height, const uint32_t* pixels);

}  // namespace talmo
