/*
 * Converts text at run time, one character at a time; a malformed UTF-8 byte decodes to no known
 * character and is dropped too.
 */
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
  for (unsigned char c : cp866) AppendUtf8(out, Cp866ToUnicode(c));
  return out;
}

}  // namespace talmo
