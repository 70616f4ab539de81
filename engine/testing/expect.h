#pragma once
// Vector comparisons for tests. A failure names the call and prints both vectors:
//   EXPECT_VEC3_NEAR(o.forward(), {1, 0, 0});        // default tolerance 1e-4
//   EXPECT_VEC3_NEAR(o.position(), {12, 0, 0}, 2e-3f);
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/core/math.h"

namespace engine::testing {

inline std::string describe(Vec3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

/// Each coordinate within tolerance (NaN never is).
inline ::testing::AssertionResult vec3Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    float worst = std::fmax(std::fabs(actual.x - expected.x),
                            std::fmax(std::fabs(actual.y - expected.y), std::fabs(actual.z - expected.z)));
    bool near = std::fabs(actual.x - expected.x) <= tolerance &&
                std::fabs(actual.y - expected.y) <= tolerance &&
                std::fabs(actual.z - expected.z) <= tolerance;
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "actual " << describe(actual) << ", expected " << describe(expected) << ", largest difference "
           << worst << " > " << tolerance;
}

}  // namespace engine::testing

// Variadic so that a braced expected vector, commas and all, passes through the macro.
#define EXPECT_VEC3_NEAR(actual, ...) EXPECT_TRUE(::engine::testing::vec3Near(actual, __VA_ARGS__))
#define ASSERT_VEC3_NEAR(actual, ...) ASSERT_TRUE(::engine::testing::vec3Near(actual, __VA_ARGS__))
