// Every input committed under tests/fuzz/corpus/<target>/ (seeds, and each input a fuzzer run found
// to break something) goes through the same entry the fuzz target calls; an entry aborts when a
// promise breaks, and the sanitizers of the test build catch the rest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/fuzz/fuzz_entries.h"

namespace {

namespace fs = std::filesystem;

TEST(FuzzCorpus, EveryCommittedInputGoesThroughItsTargetCleanly) {
    const fs::path root = fs::path(PETSHOP_FUZZ_CORPUS);
    int inputs = 0;
    for (const fuzz::Target& t : fuzz::targets()) {
        const fs::path folder = root / std::string(t.name);
        ASSERT_TRUE(fs::is_directory(folder)) << "each target has a corpus folder: " << folder;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            t.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0);
}

}  // namespace
