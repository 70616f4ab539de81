// One libFuzzer target: FUZZ_TARGET names the entry (see fuzz_entries.h).
#include <cstdlib>

#include "tests/fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Entry entry = [] {
        for (const fuzz::Target& t : fuzz::targets())
            if (t.name == FUZZ_TARGET) return t.run;
        std::abort();
    }();
    entry(data, size);
    return 0;
}
