/*
 * Checks the hint that engine::DidYouMean returns for an unknown name, given the names that are
 * known. Each table row holds the unknown name, the known names and the exact text expected, which
 * is empty when nothing is near enough. One parameterised test compares the two, so a new case
 * needs only a new row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/DidYouMean.h"
#include "support/CaseName.h"

namespace {

struct NearCase {
    const char* name;
    std::string unknown;
    std::vector<std::string> known;
    std::string said;
};

class DidYouMeanCases : public testing::TestWithParam<NearCase> {};

TEST_P(DidYouMeanCases, NamesTheNearestKnownNames) {
    const NearCase& c = GetParam();
    EXPECT_EQ(engine::DidYouMean(c.unknown, c.known), c.said);
}

// In TiesUpToThree, Left, Loft, Lift and Luft are each one inserted letter away from Lft, while
// Raft and Lefty are two edits away. The hint takes the nearest in the order of the known list and
// stops after three, so Luft is left out.
INSTANTIATE_TEST_SUITE_P(
    Table, DidYouMeanCases,
    testing::Values(NearCase{"MissingLetter",
                             "levlCount",
                             {"count", "levelCount", "level"},
                             "; did you mean \"levelCount\"?"},
                    NearCase{"OnlyTheNearest",
                             "Rigidbdoy",
                             {"Rigidbody2D", "Rigidbody"},
                             "; did you mean \"Rigidbody\"?"},
                    NearCase{"LetterCase",
                             "gamemanager",
                             {"GameManager", "GameUI"},
                             "; did you mean \"GameManager\"?"},
                    NearCase{"TiesUpToThree",
                             "Lft",
                             {"Raft", "Left", "Loft", "Lift", "Luft", "Lefty"},
                             "; did you mean \"Left\" or \"Loft\" or \"Lift\"?"},
                    NearCase{"ANameListedTwiceOnce",
                             "/Canvas/Pley",
                             {"/Canvas/Play", "/Canvas/Play"},
                             "; did you mean \"/Canvas/Play\"?"},
                    NearCase{"NothingNear", "speed", {"amplitude", "length"}, ""},
                    NearCase{"NotTheWholeName", "Q", {"A", "B"}, ""},
                    NearCase{"NoKnownNames", "speed", {}, ""},
                    NearCase{
                        "TooLongToBeTyped", std::string(300, 'a'), {std::string(299, 'a')}, ""}),
    testing_support::CaseName());

}  // namespace
