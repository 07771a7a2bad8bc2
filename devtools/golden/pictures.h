// The pictures of the golden screens: read from the replay's shots, hashed,
// kept in the store as small indexed PNGs, and shown side by side when a
// key wait's picture changed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace golden {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3
};

// Any PNG, as RGB; nothing when it cannot be read.
std::optional<Picture> ReadPicture(const std::string& path);

// FNV-1a (64 bits) of the width, the height and the RGB values, in 16 hex
// digits: the same for a picture however a PNG file packs it.
std::string Hash(const Picture& p);

// Writes the picture's store form to `path`; false on failure.
bool StorePicture(const Picture& p, const std::string& path);

// The recorded picture | the new one | the new one dimmed with the
// differing pixels marked; either may be missing. False on failure.
bool WriteSideBySide(const std::optional<Picture>& before, const std::optional<Picture>& now,
                     const std::string& path);

}  // namespace golden
