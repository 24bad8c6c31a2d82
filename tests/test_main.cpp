// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Runs the in-process or the end-to-end tests on a display of their own.
// Death tests re-run this binary so that the child opens its own window
// instead of sharing the parent's X connection.
#include <gtest/gtest.h>

#include "display.h"

namespace {

class TestDisplay : public ::testing::Environment {
public:
    void SetUp() override
    {
        const std::string problem = UseTestDisplay();
        ASSERT_EQ(problem, "");
    }
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::AddGlobalTestEnvironment(new TestDisplay);
    return RUN_ALL_TESTS();
}
