#pragma once
// One seedable generator per world. Names say whether a bound is included.
#include <cstdint>
#include <vector>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);

    /// Integer in [min, max], both included.
    int rangeInclusive(int min, int max);
    /// Integer in [min, max): max excluded; returns min when max <= min.
    int rangeExclusive(int min, int max);
    /// Index in [0, n); returns 0 when n <= 0.
    int indexBelow(int n) { return rangeExclusive(0, n); }
    /// Index in [0, n) not yet in `used`, drawn by redrawing until one is new, and added to it
    /// (uniform over the unused ones); -1, with nothing drawn, once all n are used.
    int indexBelowUnused(int n, std::vector<int>& used);
    /// Float in [min, max], both included.
    float floatInclusive(float min, float max);
    /// Float in [0, 1].
    float value01() { return floatInclusive(0.f, 1.f); }
    bool chance(float probability) { return value01() < probability; }

    uint64_t nextU64();

private:
    uint64_t s_[4];
};

}  // namespace engine
