// A GoogleTest program whose cases pass, fail, skip, crash and hang on
// purpose: gtest_run_test.sh runs it through the shared test run
// (scripts/gtest-run.sh) and checks every case's verdict.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

TEST(Sample, Passes) { std::printf("passing case's own output\n"); }

TEST(Sample, Fails) { EXPECT_EQ(1, 2) << "expected failure"; }

TEST(Sample, Skipped) { GTEST_SKIP() << "not here"; }

class Numbers : public ::testing::TestWithParam<int> {};
TEST_P(Numbers, Even) { EXPECT_EQ(GetParam() % 2, 0); }
INSTANTIATE_TEST_SUITE_P(Small, Numbers, ::testing::Values(2, 3));

TEST(Sample, Crashes)
{
    std::printf("about to crash\n");
    std::fflush(stdout);
    std::abort();
}

TEST(Sample, AfterCrash) {}

TEST(Sample, Hangs) { std::this_thread::sleep_for(std::chrono::seconds(60)); }

TEST(Sample, AfterHang) {}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    // A program that fails after its cases (a crash at exit, say).
    if (std::getenv("ZO_SAMPLE_EXIT_CODE"))
        return std::atoi(std::getenv("ZO_SAMPLE_EXIT_CODE"));
    return rc;
}
