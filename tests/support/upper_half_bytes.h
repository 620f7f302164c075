// The rows of the tests that hold the code page's upper half against a converter of the
// system's: one row per byte from 0x80 to 0xFF, named by its value.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace upper_half_bytes {

struct ByteCase {
    unsigned byte;
};

inline void PrintTo(const ByteCase& row, std::ostream* out) {
    char name[8];
    std::snprintf(name, sizeof name, "0x%02X", row.byte);
    *out << "byte " << name;
}

inline std::vector<ByteCase> UpperBytes() {
    std::vector<ByteCase> rows;
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
        rows.push_back({byte});
    }
    return rows;
}

inline std::string RowName(const ::testing::TestParamInfo<ByteCase>& info) {
    char name[8];
    std::snprintf(name, sizeof name, "x%02X", info.param.byte);
    return name;
}

}  // namespace upper_half_bytes
