// Main of the test programs that open real windows.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/testing/testing.h"

int main(int argc, char** argv) {
    // Test programs run side by side (the suite runs in parallel, and once more under another
    // locale): each gets a temporary folder of its own so that their files never collide.
    char pattern[] = "/tmp/zeveruv-test-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (folder != nullptr) {
        setenv("TEST_TMPDIR", folder, 1);
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime == nullptr || *runtime == '\0') {
            // Qt wants a private runtime folder; this one goes with the rest.
            const std::string runtimeFolder = std::string(folder) + "/runtime";
            if (mkdir(runtimeFolder.c_str(), 0700) == 0) {
                setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
            }
        }
    }
    testing::InitGoogleTest(&argc, argv);
    platform_testing::InitApplication(argc, argv);
    const int result = RUN_ALL_TESTS();
    if (folder != nullptr) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    return result;
}
