#include <gtest/gtest.h>

#include <string>

#include "platform/cp866.h"

namespace talmo {
namespace {

// Every byte the system draws as itself survives UTF-8 and back, except the
// system's own arrows 246..249, which come back as the control pictures
// 26, 27, 25, 24 that show the same arrows.
TEST(Cp866Test, WholeRepertoireRoundTrips) {
  constexpr int kControlArrow[4] = {26, 27, 25, 24};
  for (int b = 1; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = Cp866ToUtf8(byte);
    const std::string back = Utf8ToCp866(utf8);
    ASSERT_EQ(back.size(), 1u) << b;
    int want = b;
    if (b >= 246 && b <= 249) want = kControlArrow[b - 246];
    EXPECT_EQ(static_cast<uint8_t>(back[0]), want) << b;
  }
}

TEST(Cp866Test, LiteralsGiveTheSystemsBytes) {
  const std::string title = "Обучающая^6система^7^bTALMO2"_cp866;
  const std::string want = "\x8E\xA1\xE3\xE7\xA0\xEE\xE9\xA0\xEF^6\xE1\xA8\xE1\xE2\xA5\xAC\xA0^7^bTALMO2";
  EXPECT_EQ(title, want);
  EXPECT_EQ(std::string("\t   Версия 1.1"_cp866), "\t   \x82\xA5\xE0\xE1\xA8\xEF 1.1");
  EXPECT_EQ(std::string("Ёё±÷№"_cp866), "\xF0\xF1\xFB\xFA\xFC");
  EXPECT_EQ(std::string("\n"_cp866), "\n");
}

}  // namespace
}  // namespace talmo
