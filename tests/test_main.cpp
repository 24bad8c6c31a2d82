// Runs the in-process tests; death tests re-run this binary so that the child
// opens its own window instead of sharing the parent's X connection.
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
