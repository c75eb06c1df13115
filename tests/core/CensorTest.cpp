/*
 * Checks that swear words and web addresses become equally long runs of asterisks while harmless
 * or missing text passes unchanged.
 */
#include <gtest/gtest.h>

#include "core/Censor.h"

namespace {

TEST(Censor, ExecuteMasksAndKeepsMissingText) {
    EXPECT_EQ(Censor::Execute("nice shit www.spam.com"), "nice **** ************");
    EXPECT_EQ(Censor::Execute(std::optional<std::string>{}), std::nullopt);
    EXPECT_EQ(Censor::Execute(std::optional<std::string>{"Guest"}), std::optional<std::string>{"Guest"});
}

}  // namespace
