/*
 * Checks video memory against byte values worked out by hand, in both EGA and Hercules modes. The
 * write tests fill the planes directly, load the latches with a read, set the registers and then
 * write, so the stored byte mixes latches, registers and CPU data. The addressing tests fix where
 * a page, column and row land in memory, and the last group turns whole pages into 32-bit pixels
 * through the palette. Each test builds its own VideoMemory, so no register or latch carries over.
 */
#include "platform/video_memory.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/host.h"

namespace talmo {
namespace {

// --- EGA graphics-controller write path --------------------------------------

constexpr uint32_t kCell = 0x0123;
// Four different bytes, so a mix-up of planes shows wherever the latches reach the result.
constexpr uint8_t kLatched[4] = {0x0F, 0xF0, 0xAA, 0x55};

// One write: register values, the CPU byte and the byte expected in planes 0 to 3. dataRotate
// holds two settings: the low three bits are the rotate count, while 08h, 10h and 18h select AND,
// OR and XOR with the latch.
struct WriteCase {
  const char* name;
  uint8_t setReset, enableSetReset, dataRotate, bitMask, mapMask, cpu;
  uint8_t expected[4];
};

class EgaWritePath : public ::testing::TestWithParam<WriteCase> {};

TEST_P(EgaWritePath, CombinesLatchesRegistersAndCpuByte) {
  const WriteCase& c = GetParam();
  VideoMemory v(Adapter::Ega);
  for (int p = 0; p < 4; ++p) v.plane(p)[kCell] = kLatched[p];
  // Loads the four latches together; the returned byte is not needed. Without this read the write
  // would combine with whatever the latches held before.
  v.read(kCell);
  v.gc.setReset = c.setReset;
  v.gc.enableSetReset = c.enableSetReset;
  v.gc.dataRotate = c.dataRotate;
  v.gc.bitMask = c.bitMask;
  v.seq.mapMask = c.mapMask;
  v.write(kCell, c.cpu);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(v.plane(p)[kCell], c.expected[p]) << c.name << " plane " << p;
  }
}

// The last row traced for plane 0: colour 9 has bit 0 set, so the plane gets FFh; XOR with latch
// 0Fh gives F0h; mask 18h takes 10h from that and 07h from the latch, hence 17h. Tests are named
// by index because the case names contain spaces and slashes, which GoogleTest does not accept in
// test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, EgaWritePath,
    ::testing::Values(
        WriteCase{"replace", 0, 0, 0x00, 0xFF, 0x0F, 0x3C, {0x3C, 0x3C, 0x3C, 0x3C}},
        WriteCase{"set/reset on all planes", 0x05, 0x0F, 0x00, 0xFF, 0x0F, 0x3C, {0xFF, 0x00, 0xFF, 0x00}},
        WriteCase{"set/reset on planes 0 and 1 only", 0x01, 0x03, 0x00, 0xFF, 0x0F, 0x3C,
                  {0xFF, 0x00, 0x3C, 0x3C}},
        WriteCase{"AND", 0, 0, 0x08, 0xFF, 0x0F, 0x3C, {0x0C, 0x30, 0x28, 0x14}},
        WriteCase{"OR", 0, 0, 0x10, 0xFF, 0x0F, 0x3C, {0x3F, 0xFC, 0xBE, 0x7D}},
        WriteCase{"XOR", 0, 0, 0x18, 0xFF, 0x0F, 0x3C, {0x33, 0xCC, 0x96, 0x69}},
        WriteCase{"bit mask keeps the latch outside it", 0, 0, 0x00, 0x81, 0x0F, 0x00,
                  {0x0E, 0x70, 0x2A, 0x54}},
        WriteCase{"map mask 7 leaves plane 3", 0x0F, 0x0F, 0x00, 0xFF, 0x07, 0x00, {0xFF, 0xFF, 0xFF, 0x55}},
        WriteCase{"rotate right by 3", 0, 0, 0x03, 0xFF, 0x0F, 0x81, {0x30, 0x30, 0x30, 0x30}},
        // A pixel write of the direct primitives: colour 9, XOR, two pixels.
        WriteCase{"XOR colour 9 through bit mask 18h", 0x09, 0x0F, 0x18, 0x18, 0x0F, 0xFF,
                  {0x17, 0xF0, 0xAA, 0x4D}}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return "case" + std::to_string(info.index); });

// Copies a byte from page 0 to page 1 through the latches, four planes in one write. The 99h put
// in the target beforehand must vanish completely, which shows that the write does not fetch the
// target byte itself.
TEST(EgaLatches, WriteUsesTheLatchesOfTheLastReadNotTheTargetByte) {
  VideoMemory v(Adapter::Ega);
  for (int p = 0; p < 4; ++p) {
    v.plane(p)[0x10] = kLatched[p];
    v.plane(p)[0x8010] = 0x99;
  }
  v.read(0x10);
  EXPECT_EQ(v.latches()[2], 0xAA);
  v.gc.bitMask = 0x00;  // latch copy: every bit from the latches
  v.write(0x8010, 0x00);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(v.plane(p)[0x8010], kLatched[p]);
}

TEST(EgaLatches, ReadReturnsThePlaneOfReadMapSelect) {
  VideoMemory v(Adapter::Ega);
  for (int p = 0; p < 4; ++p) v.plane(p)[7] = kLatched[p];
  for (uint8_t p = 0; p < 4; ++p) {
    v.gc.readMapSelect = p;
    EXPECT_EQ(v.read(7), kLatched[p]);
  }
}

// The test makes no read of its own, so the expected bytes come out only if modify loads the
// latches first. In plane 2, AAh XOR FFh is 55h; the low half of that joined to the latch's high
// half gives A5h.
TEST(EgaLatches, ModifyIsReadThenWrite) {
  VideoMemory v(Adapter::Ega);
  for (int p = 0; p < 4; ++p) v.plane(p)[kCell] = kLatched[p];
  v.gc.dataRotate = 0x18;
  v.gc.setReset = 0x0F;
  v.gc.enableSetReset = 0x0F;
  v.gc.bitMask = 0x0F;
  v.modify(kCell, 0xFF);  // invert the right half of the byte in every plane
  const uint8_t expected[4] = {0x00, 0xFF, 0xA5, 0x5A};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(v.plane(p)[kCell], expected[p]);
}

// The bit mask and map mask return to all ones, not zero: that is the state in which a plain write
// reaches every bit of every plane.
TEST(EgaLatches, ResetRestoresRegistersPaletteAndMemory) {
  VideoMemory v(Adapter::Ega);
  v.gc.setReset = 3;
  v.gc.bitMask = 1;
  v.seq.mapMask = 7;
  v.palette[3] = 60;
  v.plane(2)[100] = 0xFF;
  v.reset();
  EXPECT_EQ(v.gc.bitMask, 0xFF);
  EXPECT_EQ(v.gc.setReset, 0);
  EXPECT_EQ(v.seq.mapMask, 0x0F);
  EXPECT_EQ(v.palette[3], 3);
  EXPECT_EQ(v.plane(2)[100], 0);
}

// --- Addressing -------------------------------------------------------------

TEST(Addressing, EgaRowsOf80BytesAndPageOneAt8000h) {
  VideoMemory v(Adapter::Ega);
  EXPECT_EQ(v.byteOffset(0, 0, 0), 0u);
  EXPECT_EQ(v.byteOffset(0, 639, 349), 349u * 80 + 79);
  // Page 1 starts at 8000h; row 3 adds 240 (F0h) and column 17 adds 17 / 8 = 2.
  EXPECT_EQ(v.byteOffset(1, 17, 3), 0x80F2u);
}

// The bank is y % 4, each 2000h long, and the row within it is y / 4, at 90 bytes a row. So (719,
// 5) lies in bank 1, row 1, byte 89: 2000h + 90 + 89 = 20B3h.
TEST(Addressing, HerculesRowsInterleaveOverFourBanks) {
  VideoMemory v(Adapter::Hercules);
  EXPECT_EQ(v.byteOffset(0, 0, 0), 0x0000u);
  EXPECT_EQ(v.byteOffset(0, 8, 1), 0x2001u);
  EXPECT_EQ(v.byteOffset(0, 0, 2), 0x4000u);
  EXPECT_EQ(v.byteOffset(0, 0, 3), 0x6000u);
  EXPECT_EQ(v.byteOffset(0, 16, 4), 92u);
  EXPECT_EQ(v.byteOffset(0, 719, 5), 0x20B3u);
  EXPECT_EQ(v.byteOffset(1, 0, 0), 0x8000u);
  EXPECT_EQ(v.byteOffset(1, 0, 347), 0xFE3Cu);  // bank E000h, row 86
}

TEST(Addressing, HerculesPixelsAreBitsWithBit7Leftmost) {
  VideoMemory v(Adapter::Hercules);
  v.setPixel(0, 9, 6, 1);
  // y = 6 is bank 2, row 1; x = 9 is byte 1, second bit from the left, hence 40h.
  EXPECT_EQ(v.plane(0)[0x4000 + 90 + 1], 0x40);
  v.setPixel(1, 0, 0, 1);
  EXPECT_EQ(v.plane(0)[0x8000], 0x80);
  EXPECT_EQ(v.pixel(1, 0, 0), 1);
  EXPECT_EQ(v.pixel(0, 0, 0), 0);
  v.setPixel(0, 9, 6, 0);
  EXPECT_EQ(v.plane(0)[0x4000 + 90 + 1], 0x00);
}

// On EGA these registers would change the stored byte. The pixel checks confirm the address too:
// 5Ah is 01011010, so pixel 8 is clear and pixel 9 is set.
TEST(Addressing, HerculesCpuWritesStoreTheByteWhateverTheRegisters) {
  VideoMemory v(Adapter::Hercules);
  v.gc.enableSetReset = 0x0F;
  v.gc.dataRotate = 0x18;
  v.gc.bitMask = 0x01;
  v.write(0x2001, 0x5A);
  EXPECT_EQ(v.read(0x2001), 0x5A);
  EXPECT_EQ(v.pixel(0, 9, 1), 1);
  EXPECT_EQ(v.pixel(0, 8, 1), 0);
}

// Both masks are set to block a CPU write to planes 1 and 3, yet colour 1010b must still arrive
// there. Byte 161 is 2 * 80 + 10 / 8, and x % 8 = 2 gives bit 20h.
TEST(Addressing, EgaPixelViewBypassesTheRegisters) {
  VideoMemory v(Adapter::Ega);
  v.seq.mapMask = 0x01;
  v.gc.bitMask = 0x00;
  v.setPixel(0, 10, 2, 0b1010);
  EXPECT_EQ(v.plane(0)[161], 0x00);
  EXPECT_EQ(v.plane(1)[161], 0x20);
  EXPECT_EQ(v.plane(2)[161], 0x00);
  EXPECT_EQ(v.plane(3)[161], 0x20);
  EXPECT_EQ(v.pixel(0, 10, 2), 10);
  EXPECT_EQ(v.pixel(1, 10, 2), 0);
}

// --- Palette and page conversion --------------------------------------------

TEST(Palette, EgaColourValuesGiveFourLevelsPerGun) {
  // Bits 0 to 2 add AAh to blue, green and red, bits 3 to 5 add 55h to the same guns. Value 20 is
  // bits 2 and 4: red AAh, green 55h.
  EXPECT_EQ(EgaColourToRgb(0), 0x000000u);
  EXPECT_EQ(EgaColourToRgb(1), 0x0000AAu);
  EXPECT_EQ(EgaColourToRgb(7), 0xAAAAAAu);
  EXPECT_EQ(EgaColourToRgb(20), 0xAA5500u);  // brown, default entry 6
  EXPECT_EQ(EgaColourToRgb(56), 0x555555u);
  EXPECT_EQ(EgaColourToRgb(57), 0x5555FFu);
  EXPECT_EQ(EgaColourToRgb(31), 0xAAFFFFu);
  EXPECT_EQ(EgaColourToRgb(63), 0xFFFFFFu);
}

TEST(ConvertPage, EgaUsesThePaletteOfEachPixel) {
  VideoMemory v(Adapter::Ega);
  v.setPixel(1, 0, 0, 6);
  v.setPixel(1, 9, 0, 15);
  v.setPixel(1, 639, 349, 1);
  v.setPixel(0, 1, 0, 14);
  // Changed after the pixel was drawn: the palette applies at conversion, so the last pixel comes
  // out as value 31.
  v.palette[1] = 31;
  std::vector<uint32_t> out(640 * 350, 0);
  ConvertPage(v, 1, out.data());
  EXPECT_EQ(out[0], 0xFFAA5500u);
  EXPECT_EQ(out[1], 0xFF000000u);  // page 0's pixel does not show
  EXPECT_EQ(out[8], 0xFF000000u);
  EXPECT_EQ(out[9], 0xFFFFFFFFu);
  EXPECT_EQ(out[640 * 350 - 1], 0xFFAAFFFFu);
  ConvertPage(v, 0, out.data());
  EXPECT_EQ(out[1], 0xFFFFFF55u);
  EXPECT_EQ(out[0], 0xFF000000u);
}

TEST(ConvertPage, EveryColourAtEveryBitPosition) {
  VideoMemory v(Adapter::Ega);
  // Adding x / 8 shifts the colours by one more in each byte. With x alone a bit position would
  // meet just two colours; this way 16 bytes show all 16 colours at all 8 positions.
  for (int x = 0; x < 128; ++x) v.setPixel(0, x, 3, (x / 8 + x) & 15);
  // An aligned buffer and one a pixel off the 16-byte grid give the same page.
  std::vector<uint32_t> storage(640 * 350 + 4, 0);
  for (uint32_t* out : {storage.data(), storage.data() + 1}) {
    ConvertPage(v, 0, out);
    for (int x = 0; x < 128; ++x) {
      EXPECT_EQ(out[3 * 640 + x], 0xFF000000u | EgaColourToRgb(v.kDefaultPalette[(x / 8 + x) & 15])) << x;
    }
  }
}

TEST(ConvertPage, HerculesIsBlackAndWhiteInBankOrder) {
  VideoMemory v(Adapter::Hercules);
  v.plane(0)[0x2000] = 0x81;      // row 1, pixels 0 and 7
  v.plane(0)[0x8000 + 89] = 0x01;  // page 1, row 0, pixel 719
  std::vector<uint32_t> out(720 * 348, 0);
  ConvertPage(v, 0, out.data());
  EXPECT_EQ(out[720 + 0], 0xFFFFFFFFu);
  EXPECT_EQ(out[720 + 1], 0xFF000000u);
  EXPECT_EQ(out[720 + 7], 0xFFFFFFFFu);
  EXPECT_EQ(out[0], 0xFF000000u);
  EXPECT_EQ(out[719], 0xFF000000u);
  ConvertPage(v, 1, out.data());
  EXPECT_EQ(out[719], 0xFFFFFFFFu);
  // This pixel was white after page 0, so black pixels must be written out too, not skipped.
  EXPECT_EQ(out[720], 0xFF000000u);
}

}  // namespace
}  // namespace talmo
