#include "platform/cp866.h"

namespace talmo {

std::string Utf8ToCp866(std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    const int b = UnicodeToCp866(DecodeUtf8(utf8, i));
    if (b >= 0) out.push_back(static_cast<char>(b));
  }
  return out;
}

std::string Cp866ToUtf8(std::string_view cp866) {
  std::string out;
  for (unsigned char c : cp866) {
    const char32_t cp = Cp866ToUnicode(c);
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace talmo
