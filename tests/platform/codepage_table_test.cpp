// The code page's written-out upper half against glibc's own CP1256 converter.
#include <gtest/gtest.h>
#include <iconv.h>

#include "platform/text_codec.h"
#include "tests/support/upper_half_bytes.h"

namespace {

using upper_half_bytes::ByteCase;

// What glibc decodes a byte to, as UTF-32; fails the test when glibc cannot decode it.
char32_t GlibcDecode(unsigned char byte) {
    iconv_t converter = iconv_open("UTF-32LE", "CP1256");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1)) << "glibc has no CP1256 converter";
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return 0;
    }
    char input = static_cast<char>(byte);
    unsigned char output[8] = {};
    char* in = &input;
    char* out = reinterpret_cast<char*>(output);
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof output;
    const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    EXPECT_NE(result, static_cast<std::size_t>(-1));
    EXPECT_EQ(sizeof output - outLeft, 4u) << "not one character";
    return static_cast<char32_t>(output[0]) | (static_cast<char32_t>(output[1]) << 8) |
           (static_cast<char32_t>(output[2]) << 16) | (static_cast<char32_t>(output[3]) << 24);
}

class UpperHalfTest : public ::testing::TestWithParam<ByteCase> {};

TEST_P(UpperHalfTest, DecodesAsGlibcDoes) {
    const auto byte = static_cast<unsigned char>(GetParam().byte);
    const char32_t expected = byte == 0xED ? 0x06CC : GlibcDecode(byte);
    EXPECT_EQ(static_cast<unsigned>(NarrowByteToCodePoint(byte)), static_cast<unsigned>(expected));
}

// Byte 0xED is the Arabic yeh to glibc; this program shows it as the Persian yeh on purpose.
TEST(UpperHalfTest, YehByteIsThePersianYehWhereGlibcHasTheArabicOne) {
    EXPECT_EQ(static_cast<unsigned>(GlibcDecode(0xED)), 0x064Au);
    EXPECT_EQ(static_cast<unsigned>(NarrowByteToCodePoint(0xED)), 0x06CCu);
}

INSTANTIATE_TEST_SUITE_P(CodePage1256, UpperHalfTest,
                         ::testing::ValuesIn(upper_half_bytes::UpperBytes()),
                         upper_half_bytes::RowName);

}  // namespace
