// Every saved fuzz input of every target, run once through the same target function libFuzzer drives:
// the inputs that once crashed stay fixed, and the seeds keep each target's main paths covered.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tests/Fuzz/Targets/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

fs::path CorpusRoot() {
    const char* source = std::getenv("WC_SOURCE_DIR");
    return fs::path(source ? source : ".") / "Tests" / "Fuzz" / "Corpus";
}

class CorpusReplay : public testing::TestWithParam<fuzz::Target> {};

TEST_P(CorpusReplay, EverySavedInputRunsClean) {
    const fs::path folder = CorpusRoot() / GetParam().name;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no seeds in " << folder;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(GetParam().run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, testing::ValuesIn(fuzz::kTargets),
                         [](const testing::TestParamInfo<fuzz::Target>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
