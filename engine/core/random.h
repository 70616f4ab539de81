#pragma once
// One seedable generator per world. Names say whether a bound is included.
#include <cstdint>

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
