#pragma once
// Runs the registered benchmarks and prints, for each named pair, the ratio of their real times
// per iteration: "ratio ours/bare: 1.07 (target <= 1.15)". Used by bench mains that hold targets.
#include <string>
#include <vector>

namespace bench {

struct RatioTarget {
    std::string ours;  ///< benchmark name (as printed, e.g. "BM_Step/1000")
    std::string bare;
    double limit;      ///< the target: ours/bare at most this
};

/// Runs every benchmark (honouring command-line filters), prints the ratios; returns main's code.
int runWithRatios(int argc, char** argv, const std::vector<RatioTarget>& targets);

}  // namespace bench
