// Each case of a parameterised test is named after what it tries, so a failure and CTest's
// list read as words (CTest is told not to print the values: their bytes say nothing).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// A case left to the default name is only its place in the table: "Suite.Test/3".
bool NamedByPlaceOnly(const std::string& testName) {
    size_t slash = testName.rfind('/');
    if (slash == std::string::npos) return false;
    std::string last = testName.substr(slash + 1);
    return !last.empty() && std::all_of(last.begin(), last.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

TEST(TestNames, EveryParameterisedCaseHasANameOfItsOwn) {
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    bool anyParameterised = false;
    for (int s = 0; s < tests.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *tests.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(t);
            if (!test.value_param()) continue;
            anyParameterised = true;
            EXPECT_FALSE(NamedByPlaceOnly(test.name()))
                << suite.name() << "." << test.name() << " needs a name generator";
        }
    }
    // The check means something only while there are parameterised tests to look at.
    EXPECT_TRUE(anyParameterised);
}

}  // namespace
