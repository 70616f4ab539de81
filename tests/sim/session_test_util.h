#pragma once
// Checks on protocol answers.
#include <gtest/gtest.h>

#include "sim/json_values.h"

namespace simtest {

/// Every field of `expected` is in `answer` with an equal value; records nested in `expected` match the
/// same way, so fields added to an answer later do not break a check (numbers compare by value).
inline ::testing::AssertionResult hasFields(const sim::Json& answer, const sim::Json& expected) {
    for (auto& [key, value] : expected.items()) {
        if (!answer.contains(key))
            return ::testing::AssertionFailure() << "no '" << key << "' in " << answer.dump();
        const sim::Json& got = answer[key];
        if (value.is_object() && got.is_object()) {
            if (auto inner = hasFields(got, value); !inner) return inner << " (in '" << key << "')";
        } else if (got != value) {
            return ::testing::AssertionFailure() << "'" << key << "' is " << got.dump() << ", not "
                                                 << value.dump() << " in " << answer.dump();
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace simtest
