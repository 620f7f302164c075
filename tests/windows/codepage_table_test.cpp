// The code page's written-out upper half against the system's own code page 1256.
#include <gtest/gtest.h>

#include <string>

#include "platform/text_codec.h"
#include "platform/win32.h"
#include "tests/support/upper_half_bytes.h"

namespace {

using upper_half_bytes::ByteCase;

// What the system decodes a byte to; fails the test when it is not one UTF-16 unit.
char32_t SystemDecode(unsigned char byte) {
    const char input = static_cast<char>(byte);
    wchar_t output[2] = {};
    const int written = MultiByteToWideChar(1256, MB_ERR_INVALID_CHARS, &input, 1, output, 2);
    EXPECT_EQ(written, 1) << "the system does not decode the byte to one character";
    return static_cast<char32_t>(static_cast<char16_t>(output[0]));
}

class UpperHalfTest : public ::testing::TestWithParam<ByteCase> {};

TEST_P(UpperHalfTest, DecodesAsTheSystemDoes) {
    const auto byte = static_cast<unsigned char>(GetParam().byte);
    const char32_t expected = byte == 0xED ? 0x06CC : SystemDecode(byte);
    EXPECT_EQ(static_cast<unsigned>(NarrowByteToCodePoint(byte)), static_cast<unsigned>(expected));
}

// Byte 0xED is the Arabic yeh to the system; this program shows it as the Persian yeh on
// purpose, and its wide texts carry that yeh.
TEST(UpperHalfTest, YehByteIsThePersianYehWhereTheSystemHasTheArabicOne) {
    EXPECT_EQ(static_cast<unsigned>(SystemDecode(0xED)), 0x064Au);
    EXPECT_EQ(NarrowToWide("\xED"), std::wstring(1, static_cast<wchar_t>(0x06CC)));
}

INSTANTIATE_TEST_SUITE_P(CodePage1256, UpperHalfTest,
                         ::testing::ValuesIn(upper_half_bytes::UpperBytes()),
                         upper_half_bytes::RowName);

}  // namespace
