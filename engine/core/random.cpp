/*
 * Turns one 64-bit seed into four state words and draws every integer and float from them through
 * nextU64, so the same seed and the same order of calls repeat the same values. The range methods
 * scale the upper bits of at most one draw, while indexBelowUnused may take several.
 */
#include "engine/core/random.h"

#include <algorithm>

namespace engine {

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

// splitmix advances the seed through its reference, so the four words differ; an all-zero state
// would yield only zeros.
void Random::reseed(uint64_t seed) {
    for (auto& s : s_) s = splitmix(seed);
}

// xoshiro256**: fast, and the same sequence on every platform (unlike the standard distributions).
uint64_t Random::nextU64() {
    uint64_t result = rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Random::rangeExclusive(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift keeps the bias below 2^-32 for spans a game uses.
    uint64_t r = ((nextU64() >> 32) * span) >> 32;
    // With min 10 and max 16 the span is 6; upper bits of 0x80000000 give r = 3 and the result 13.
    return static_cast<int>(min + static_cast<int64_t>(r));
}

int Random::rangeInclusive(int min, int max) {
    if (max < min) return min;
    // The widened span plus one is at most 2^32, so the product still fits in 64 bits.
    return static_cast<int>(
        static_cast<int64_t>(min) +
        ((nextU64() >> 32) * (static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1) >> 32));
}

int Random::indexBelowUnused(int n, std::vector<int>& used) {
    // Entries outside [0, n) are ignored, but duplicates inside it count twice, so `used` must
    // hold each index once.
    auto taken = std::count_if(used.begin(), used.end(), [n](int i) { return i >= 0 && i < n; });
    if (taken >= n) return -1;
    for (;;) {
        int i = indexBelow(n);
        if (std::find(used.begin(), used.end(), i) == used.end()) {
            used.push_back(i);
            return i;
        }
    }
}

float Random::floatInclusive(float min, float max) {
    // 24 random bits mapped onto [0, 1] including both ends.
    float u = static_cast<float>(nextU64() >> 40) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * u;
}

}  // namespace engine
