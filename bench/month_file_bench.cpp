// Reading a month file of about 1 MB: one of duplicate key lines (refused at the second line,
// but read whole all the same) and one of comments. Both are read once, in time linear in
// their size, so they take about the same time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/month_model.h"

namespace {

// Just under the largest file a month may be.
constexpr std::size_t kFileSize = 1000 * 1000;

std::string FileOfLines(const std::string& line) {
    std::string bytes = "[form]\n";
    while (bytes.size() + line.size() <= kFileSize) {
        bytes += line;
    }
    return bytes;
}

std::filesystem::path WriteBenchFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

const std::vector<month_model::Key>& Keys() {
    static const std::vector<month_model::Key> keys = {
        {"IDC_EMPLOYEE_NAME", month_model::ValueKind::Text},
        {"IDC_DAILY_WAGE", month_model::ValueKind::Digits},
        {"IDC_WORKED_1", month_model::ValueKind::Text},
    };
    return keys;
}

void ReadFile(benchmark::State& state, const std::string& name, const std::string& line) {
    const std::filesystem::path path = WriteBenchFile(name, FileOfLines(line));
    for (auto _ : state) {
        month_model::Month month;
        benchmark::DoNotOptimize(month_model::Read(path, "form", Keys(), month));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}

void BM_ReadOneMegabyteOfDuplicateLines(benchmark::State& state) {
    ReadFile(state, "zeveruv-duplicates", "IDC_DAILY_WAGE = 80\n");
}
BENCHMARK(BM_ReadOneMegabyteOfDuplicateLines)->Unit(benchmark::kMillisecond);

void BM_ReadOneMegabyteOfComments(benchmark::State& state) {
    ReadFile(state, "zeveruv-comments", "# the wages of Mehr, kept here\n");
}
BENCHMARK(BM_ReadOneMegabyteOfComments)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
