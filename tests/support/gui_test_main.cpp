// Main of the test programs that open real windows.
#include <gtest/gtest.h>

#include "platform/testing.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    platform_testing::InitApplication(argc, argv);
    return RUN_ALL_TESTS();
}
