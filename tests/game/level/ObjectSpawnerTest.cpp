/*
 * Tests ObjectSpawner, which fills a runner level in passes when the scene starts. Each test
 * overrides some of the spawner's JSON fields, loads the scene, sets the counter and steps one
 * frame; the passes run in that step, and the runner then registers with the pickups. What was
 * placed is found by name, under the level, under the track or at the scene's root, and compared
 * with positions worked out from offset, spacing and increment. Several choices are random, so
 * those tests check bounds or sets of allowed results instead of one fixed outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/reflect/Registry.h"
#include "game/level/ObjectSpawner.h"
#include "game/runner/Collectible.h"
#include "game/runner/Crate.h"
#include "game/runner/RunnerScene.h"
#include "game/runner/SpeechBubble.h"
#include "support/CaseName.h"

namespace runner_test {
namespace {

using engine::Vector3;

// The spawner sits under /Level, off the origin on every axis: its x is the track's base z.
const Vector3 kLevelAt{0, 0, 1};
// With the level's offset this puts the spawner at (20, 0.5, 3). The x and z differ, so a test can
// tell which of them a position was based on.
const Vector3 kTrackLocal{20, 0.5f, 2};
const Vector3 kTrackAt = kLevelAt + kTrackLocal;

// A pickup is a plain object with a Collectible, the component that the runner registers with.
json Pickup(const std::string& name) {
    return Simple(name, {{{"type", "Collectible"}}});
}

json Vectors(const std::vector<Vector3>& values) {
    json list = json::array();
    for (const Vector3& v : values) list.push_back(Vec(v));
    return list;
}

// Eight "other" entries, none active: the group every runner scene must size.
json InactiveOthers() {
    // The four lists run side by side, so index i describes the same entry in each and they must
    // stay equally long.
    json templates = json::array(), offsets = json::array(), active = json::array();
    for (int i = 0; i < 8; ++i) {
        templates.push_back("Other" + std::to_string(i));
        offsets.push_back(Vec({static_cast<float>(i), 0, 50}));
        active.push_back(false);
    }
    return {{"otherTemplates", templates},
            {"otherOffset", offsets},
            {"otherRotation", Vectors(std::vector<Vector3>(8, Vector3(0)))},
            {"isOtherActive", active}};
}

// 15 passes with pickups at z + 5, 15, ..., 145 and one side template.
json SpawnerFields(const json& overrides = json::object()) {
    // The last collectible template is the formation. The range is left out and is then 150, which
    // a counter going from 0 by 10 reaches in 15 passes.
    json fields = {{"type", "ObjectSpawner"},
                   {"player", "/Player"},
                   {"collectibleTemplates", {"Coin", "Coin", "Coin", "Coin", "Formation"}},
                   {"collectibleOffset", Vectors({{0, 0, 0}})},
                   {"sideTemplates", {"Tree"}},
                   {"sideOffset", Vectors({{4, 0.5f, 0}})},
                   {"sideRotation", Vectors({{0, 30, 0}})},
                   {"sideObjectMax", 100},
                   {"counterIncrement", 10},
                   {"collectibleSpacing", 5},
                   {"collectibleSpacingIncrement", 10}};
    json others = InactiveOthers();
    for (auto& [key, value] : others.items()) fields[key] = value;
    // Applied last, so a test can replace any field, including those of the "other" group.
    for (auto& [key, value] : overrides.items()) fields[key] = value;
    return fields;
}

// Templates are looked up by name, so a name used in a test's fields has to be listed here.
// "Empty" has no Collectible, which one test depends on.
std::vector<std::pair<std::string, json>> SpawnerTemplates() {
    auto templates = RunnerTemplates();
    for (const char* name : {"Coin", "Jewel", "Formation", "Plain"})
        templates.emplace_back(name, Pickup(name));
    templates.emplace_back("Empty", Simple("Empty"));
    for (const char* name : {"Tree", "Rock", "Triangle", "Enemy", "Dress", "Lamp"})
        templates.emplace_back(name, Simple(name));
    templates.emplace_back("Stall",
                           Simple("Stall", {{{"type", "SpeechBubble"}, {"text", "Label"}}}));
    // Adds the child that the speech bubble's "Label" refers to. It must come straight after the
    // Stall entry, because back() means the entry added last.
    templates.back().second["children"] = {Label("Label", "RichTextLabel")};
    for (int i = 0; i < 8; ++i) {
        std::string name = "Other" + std::to_string(i);
        templates.emplace_back(name, Simple(name));
    }
    return templates;
}

// A quaternion and its negative turn an object the same way, so the sign of the dot product is
// dropped. The small tolerance takes up float rounding.
bool SameRotation(const engine::Quaternion& a, const engine::Quaternion& b) {
    return std::abs(glm::dot(a, b)) > 1 - 1e-5f;
}

class ObjectSpawnerTest : public RunnerFixture {
protected:
    // The pass counter is the run's own, not a scene field: it is set here before the run.
    void LoadSpawner(const json& overrides = json::object(), float counter = 0) {
        // The spawner's object is nested in the level because side objects become children of the
        // level and single pickups become children of the track.
        json track = At(Node("Track", {SpawnerFields(overrides)}), kTrackLocal);
        json level = At(Node("Level", json::array(), {track}), kLevelAt);
        LoadScenes({RunnerScene({}, {level})}, SpawnerTemplates());
        // Must stand between loading and stepping: the spawner exists after the load, and the
        // passes read the counter during the step.
        spawner().counter = counter;
        Step();
    }

    game::ObjectSpawner& spawner() { return *game::ObjectSpawner::instance; }

    std::vector<engine::SceneObject*> Named(const std::vector<engine::SceneObject*>& objects,
                                            const std::string& name) {
        std::vector<engine::SceneObject*> found;
        for (engine::SceneObject* object : objects)
            if (object->name == name) found.push_back(object);
        return found;
    }
    std::vector<engine::SceneObject*> UnderLevel(const std::string& name) {
        return Named(ChildrenOf("/Level"), name);
    }
    // Sorted, so that comparisons do not depend on the order of spawning. Equal values are kept.
    std::vector<float> Zs(const std::vector<engine::SceneObject*>& objects) {
        std::vector<float> zs;
        for (engine::SceneObject* object : objects) zs.push_back(object->transform().position().z);
        std::sort(zs.begin(), zs.end());
        return zs;
    }
    // Something named "Player" touches every spawned pickup.
    void PickUpAll() {
        // Calls the trigger hook directly, without physics. The entries must not be empty, so this
        // does not suit a list holding pickups that lack a Collectible.
        for (const auto& pickup : spawner()._gatherables)
            pickup->OnTriggerEnter(Thing("Player", "Untagged"));
    }
};

// Each pass places one single pickup under the track and one formation at the scene's root, both
// at the same z.
TEST_F(ObjectSpawnerTest, PassesPlacePickupsAlongTheTrackUntilTheCounterReachesTheRange) {
    LoadSpawner();
    std::vector<float> expected;
    // With the spawner at z = 3 this gives 8, 18 and so on up to 148.
    for (int k = 0; k < 15; ++k) expected.push_back(kTrackAt.z + 5 + 10.0f * k);

    std::vector<engine::SceneObject*> singles = ChildrenOf("/Level/Track");
    ASSERT_EQ(singles.size(), 15u);
    EXPECT_EQ(Zs(singles), expected);
    for (engine::SceneObject* single : singles) {
        EXPECT_FLOAT_EQ(single->transform().position().x, kTrackAt.x);
        EXPECT_FLOAT_EQ(single->transform().position().y, kTrackAt.y);
    }
    std::vector<engine::SceneObject*> formations = RootsNamed("Formation");
    EXPECT_EQ(Zs(formations), expected);

    // 15 passes with two pickups each.
    EXPECT_EQ(spawner()._gatherables.size(), 30u);
    EXPECT_EQ(spawner().counter, 150);
    // The spacing grows after a pass has used it: 5 + 15 * 10 = 155 at the end, while the last
    // pass placed its pickups with 145.
    EXPECT_EQ(spawner().collectibleSpacing, 155);
    EXPECT_EQ(spawner().spawnObstaclePosition2, kTrackAt + Vector3(0, 0, 145));
    EXPECT_TRUE(ConsoleHas("Gatherables count: 30"));
    EXPECT_TRUE(Transcript("error").empty());
}

// Side objects stand 1 or 2 short of currentPos + objectSpacing.
TEST_F(ObjectSpawnerTest, TheTrackBaseIsTheSpawnersWorldX) {
    // The spacing is 3 and gets no increment, so the passes repeat the same places. From the base
    // of 20 these are z = 21 and z = 22, and the set folds the repeats together.
    LoadSpawner({{"collectibleOffset", json::array()}, {"objectSpacing", 3}});
    EXPECT_EQ(spawner().currentPos, kTrackAt.x);
    std::set<float> zs;
    for (engine::SceneObject* tree : UnderLevel("Tree")) zs.insert(tree->transform().position().z);
    EXPECT_EQ(zs, (std::set<float>{kTrackAt.x + 1, kTrackAt.x + 2}));
}

// A range of 30 takes three passes. The increments run from 1 to 8, so a spacing that grew by
// another one's increment would show: the first ends at 1 + 3 * 1 = 4, the last at 1 + 3 * 8 = 25.
TEST_F(ObjectSpawnerTest, EverySpacingGrowsByItsIncrementEachPass) {
    const char* spacings[] = {"triangleSpacing",    "enemySpacing",     "dressSpacing",
                              "otherSpacing",       "objectSpacing",    "objectSpacingLeft",
                              "collectibleSpacing", "decorationSpacing"};
    json overrides = {{"spawnRange", 30}};
    for (size_t i = 0; i < std::size(spacings); ++i) {
        overrides[spacings[i]] = 1;
        overrides[std::string(spacings[i]) + "Increment"] = static_cast<float>(i + 1);
    }
    LoadSpawner(overrides);
    game::ObjectSpawner& s = spawner();
    // Must keep the order of the names above, since both lists are read with the same index.
    std::vector<float> grown = {s.triangleSpacing,    s.enemySpacing,     s.dressSpacing,
                                s.otherSpacing,       s.objectSpacing,    s.objectSpacingLeft,
                                s.collectibleSpacing, s.decorationSpacing};
    for (size_t i = 0; i < grown.size(); ++i)
        EXPECT_EQ(grown[i], 1 + 3.0f * static_cast<float>(i + 1)) << spacings[i];
}

// One start counter and increment with the expected pickups, two for each pass.
struct RunLengthCase {
    const char* name;
    float counter;
    float counterIncrement;
    size_t pickups;
    // True if the run is refused with a console line. Zero pickups alone does not mean that, as a
    // run may also have nothing left to do.
    bool rejected;
};

class RunLengthTest : public ObjectSpawnerTest,
                      public ::testing::WithParamInterface<RunLengthCase> {};

// A counter that cannot grow would spawn forever: such a run is refused, not started.
TEST_P(RunLengthTest, PassesRunUntilTheCounterReachesTheRange) {
    const RunLengthCase& c = GetParam();
    LoadSpawner({{"counterIncrement", c.counterIncrement}}, c.counter);
    EXPECT_EQ(spawner()._gatherables.size(), c.pickups);
    // Compared with the flag in both directions, so a refusal that should not be there fails as
    // well.
    EXPECT_EQ(ConsoleHas("ObjectSpawner: counterIncrement must be above 0 to reach spawnRange; "
                         "no passes spawned"),
              c.rejected);
    // With no passes run, the counter must be left as it was set.
    if (c.pickups == 0) {
        EXPECT_EQ(spawner().counter, c.counter);
    }
    // The run still ends with the runner's registration.
    EXPECT_TRUE(ConsoleHas("Gatherables count: " + std::to_string(c.pickups)));
}

// At 150 or beyond, the range is already reached, so an increment of 0 or -5 is no reason to
// refuse. From 0 by 40 the passes start at 0, 40, 80 and 120, which makes four passes and eight
// pickups.
INSTANTIATE_TEST_SUITE_P(Counters, RunLengthTest,
                         ::testing::Values(RunLengthCase{"StandingStill", 0, 0, 0, true},
                                           RunLengthCase{"GoingBack", 0, -5, 0, true},
                                           RunLengthCase{"GoingBackJustShort", 149, -1, 0, true},
                                           RunLengthCase{"StandingAtTheRange", 150, 0, 0, false},
                                           RunLengthCase{"StartingPastTheRange", 200, -5, 0, false},
                                           RunLengthCase{"TwoPickups", 140, 10, 2, false},
                                           RunLengthCase{"EightPickups", 0, 40, 8, false}),
                         testing_support::CaseName());

// One run that cannot sensibly finish, with the exact console line expected. The counter stands
// last and has a default, so a row that starts from 0 can leave it out.
struct EndlessRunCase {
    const char* title;
    json fields;
    const char* message;
    size_t pickups;
    float counter = 0;
};

class EndlessRunTest : public ObjectSpawnerTest,
                       public ::testing::WithParamInterface<EndlessRunCase> {};

// A run that would take millions of passes, or whose counter stops moving, is cut off with a
// console line; the level still starts.
TEST_P(EndlessRunTest, IsRefusedOrStoppedWithAConsoleLine) {
    const EndlessRunCase& c = GetParam();
    LoadSpawner(c.fields, c.counter);
    EXPECT_TRUE(ConsoleHas(c.message)) << c.title;
    EXPECT_EQ(spawner()._gatherables.size(), c.pickups) << c.title;
    EXPECT_TRUE(ConsoleHas("Gatherables count: " + std::to_string(c.pickups))) << c.title;
}

// The first two rows are refused before the first pass: 150 by 0.0001 would take 1.5 million
// passes. The third completes one pass, hence two pickups, and stops when the addition changes
// nothing. Its range is 1000000064, printed as 1000000060, which still rounds to the same float.
INSTANTIATE_TEST_SUITE_P(
    Counters, EndlessRunTest,
    ::testing::Values(
        EndlessRunCase{"a range far beyond the counter",
                       {{"spawnRange", 1e30}},
                       "ObjectSpawner: reaching spawnRange 1e+30 from counter 0 by 10 takes "
                       "more than 2000 passes; no passes spawned",
                       0},
        EndlessRunCase{"a tiny increment",
                       {{"counterIncrement", 0.0001}},
                       "ObjectSpawner: reaching spawnRange 150 from counter 0 by 0.0001 takes "
                       "more than 2000 passes; no passes spawned",
                       0},
        // At 1e9 a float steps by 64: adding 10 leaves it where it is.
        EndlessRunCase{"a counter too large to move",
                       {{"spawnRange", 1e9 + 64}},
                       "ObjectSpawner: counterIncrement 10 no longer moves the counter at "
                       "1000000000; passes stopped short of spawnRange 1000000060",
                       2,
                       1e9}),
    testing_support::TextCaseName<&EndlessRunCase::title>());

// An empty offset list switches off both kinds of pickup, yet the runner's registration still goes
// on to the crate event.
TEST_F(ObjectSpawnerTest, WithoutPickupOffsetsTheRunnerOnlyHearsCrateHits) {
    LoadSpawner({{"collectibleOffset", json::array()}});
    EXPECT_TRUE(spawner()._gatherables.empty());
    EXPECT_TRUE(ChildrenOf("/Level/Track").empty());
    EXPECT_TRUE(RootsNamed("Formation").empty());
    EXPECT_TRUE(ConsoleHas("Gatherables count: 0"));

    EXPECT_EQ(game::Crate::OnHit.Count(), 2u);
    // Counted beforehand, because the check is for one more spark and not for a total.
    size_t sparks = RootsNamed("Spark").size();
    game::Crate::OnHit.Raise();
    EXPECT_TRUE(player().hit);
    EXPECT_TRUE(ConsoleHas("Handle Hit"));
    EXPECT_EQ(RootsNamed("Spark").size(), sparks + 1);
}

// The templates are drawn at random, so the test counts what was really spawned and derives the
// expected coins and stack from it.
TEST_F(ObjectSpawnerTest, JewelsPayTwoCoinsAndEverythingElseStacks) {
    LoadSpawner({{"collectibleTemplates", {"Jewel", "Plain", "Jewel", "Plain", "Coin"}}});
    int jewels = 0;
    for (const auto& pickup : spawner()._gatherables) {
        std::string name = pickup->gameObject().name;
        EXPECT_TRUE(ConsoleHas("Registered to collectible: OnPickup " + name));
        if (name == "Jewel") ++jewels;
    }
    int others = static_cast<int>(spawner()._gatherables.size()) - jewels;
    // Makes sure that both kinds turned up, since the checks below would prove little about a kind
    // that is absent.
    ASSERT_GT(jewels, 0);
    ASSERT_GT(others, 0);
    int coins = wallet().coinsTotal;
    size_t sparks = RootsNamed("Spark").size();

    PickUpAll();
    EXPECT_EQ(wallet().coinsTotal, coins + 2 * jewels);
    // Pickups that are not jewels end up as children of the player, so its child count is the
    // height of the stack.
    EXPECT_EQ(player().GetChildCount(), others);
    EXPECT_EQ(RootsNamed("Spark").size(), sparks + spawner()._gatherables.size());
}

// Runs stop at a pickup without a Collectible, so later pickups and the crate hits stay
// unheard.
TEST_F(ObjectSpawnerTest, APickupWithoutCollectibleStopsTheRegistrationThere) {
    // A range of 20 gives two passes and so four entries, with the single pickup of a pass ahead
    // of its formation.
    LoadSpawner(
        {{"collectibleTemplates", {"Coin", "Coin", "Coin", "Coin", "Empty"}}, {"spawnRange", 20}});
    const auto& gatherables = spawner()._gatherables;
    ASSERT_EQ(gatherables.size(), 4u);
    EXPECT_FALSE(gatherables[1]);  // the formation template has no Collectible
    // The single in front may have drawn the empty template too, so the first gap is searched for.
    // Entry 1 is empty, which ends the loop there at the latest.
    size_t firstEmpty = 0;
    while (gatherables[firstEmpty]) ++firstEmpty;
    int registered = ConsoleCount("Registered to collectible: OnPickup Coin");
    // The entries before the gap are coins, so their number equals the registrations logged.
    EXPECT_EQ(registered, static_cast<int>(firstEmpty));
    EXPECT_EQ(game::Crate::OnHit.Count(), 0u);
    EXPECT_EQ(Transcript("error").size(), 1u);
}

// A pass may or may not try to place a side object. The count goes on rising after the third tree,
// but cannot exceed the 15 passes.
TEST_F(ObjectSpawnerTest, RandomSideObjectsStopAtTheMaximumWhileAttemptsKeepCounting) {
    LoadSpawner({{"sideObjectMax", 3}, {"objectSpacingIncrement", 10}});
    std::vector<engine::SceneObject*> trees = UnderLevel("Tree");
    EXPECT_EQ(trees.size(), 3u);
    EXPECT_GT(spawner().spawnedObjectCount, 3);
    EXPECT_LE(spawner().spawnedObjectCount, 15);
    for (engine::SceneObject* tree : trees) {
        // The tree takes x and y from its side offset below the level; the track's x of 20 plays
        // no part in them.
        EXPECT_FLOAT_EQ(tree->transform().position().x, 4);
        EXPECT_FLOAT_EQ(tree->transform().position().y, 0.5f);
        EXPECT_TRUE(
            SameRotation(tree->transform().rotation(), engine::QuaternionFromEuler({0, 30, 0})));
    }
    // The trees have no speech bubble, but the list still gets an entry for each one placed.
    EXPECT_EQ(spawner()._sideObjects.size(), 3u);
}

// The list must follow the order of placement, so entry i is the bubble of stall i.
TEST_F(ObjectSpawnerTest, RightSideObjectsKeepTheirSpeechBubbles) {
    LoadSpawner({{"sideTemplates", {"Stall"}}, {"sideObjectMax", 2}});
    std::vector<engine::SceneObject*> stalls = UnderLevel("Stall");
    ASSERT_EQ(stalls.size(), 2u);
    ASSERT_EQ(spawner()._sideObjects.size(), 2u);
    for (size_t i = 0; i < stalls.size(); ++i)
        EXPECT_EQ(spawner()._sideObjects[i].Get(), stalls[i]->GetComponent<game::SpeechBubble>());
}

// All three angles differ and none is zero, so a sign left unchanged on one axis would show.
TEST_F(ObjectSpawnerTest, LeftSideCopiesMirrorXAndNegateTheRotation) {
    LoadSpawner({{"spawnLeft", true},
                 {"sideRotation", Vectors({{10, 30, 20}})},
                 {"objectSpacingLeft", 3},
                 {"objectSpacingLeftIncrement", 10}});
    std::vector<engine::SceneObject*> right, left;
    // The offsets are 4 and -4, so the sign of x tells the sides apart.
    for (engine::SceneObject* tree : UnderLevel("Tree"))
        (tree->transform().position().x > 0 ? right : left).push_back(tree);
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left.size(), right.size());
    // The copies on the left add nothing to the list of bubbles, which has as many entries as
    // there are trees on the right.
    EXPECT_EQ(spawner()._sideObjects.size(), right.size());
    for (engine::SceneObject* tree : left) {
        Vector3 p = tree->transform().position();
        EXPECT_FLOAT_EQ(p.x, -4);
        EXPECT_FLOAT_EQ(p.y, 0.5f);
        // Solves the position for the pass number: a tree at z = 43 gives (43 - 20 - 3) / 10 = 2.
        // A result that is not whole means a wrong base or spacing.
        float pass = (p.z - kTrackAt.x - 3) / 10;
        EXPECT_NEAR(pass, std::round(pass), 1e-4f);
        EXPECT_TRUE(SameRotation(tree->transform().rotation(),
                                 engine::QuaternionFromEuler({-10, -30, -20})));
    }
    for (engine::SceneObject* tree : right)
        EXPECT_TRUE(
            SameRotation(tree->transform().rotation(), engine::QuaternionFromEuler({10, 30, 20})));
}

// Two passes with one tree on either side make four. The configured side offset and rotation are
// not used in this mode: height, distance and rotation are fixed.
TEST_F(ObjectSpawnerTest, FixedSideObjectsFlankTheTrackEveryPass) {
    LoadSpawner({{"fixedSideObjects", true},
                 {"spawnRange", 20},
                 {"objectSpacing", 7},
                 {"objectSpacingIncrement", 10}});
    std::vector<engine::SceneObject*> trees = UnderLevel("Tree");
    ASSERT_EQ(trees.size(), 4u);
    // A multiset, so two trees standing in the same place would not pass as one.
    std::multiset<std::pair<float, float>> places;
    for (engine::SceneObject* tree : trees) {
        Vector3 p = tree->transform().position();
        EXPECT_FLOAT_EQ(p.y, -1);
        EXPECT_TRUE(SameRotation(tree->transform().rotation(), engine::IdentityRotation()));
        places.insert({p.x, p.z - kTrackAt.x});
    }
    EXPECT_EQ(places, (std::multiset<std::pair<float, float>>{
                          {-8.4f, 7}, {8.4f, 7}, {-8.4f, 17}, {8.4f, 17}}));
    // Fixed trees are not counted as attempts, so the maximum for random side objects is not used
    // up by them.
    EXPECT_EQ(spawner().spawnedObjectCount, 0);
}

// The eight entries form two groups of four, and a run draws one of them. The flags leave 0 and 2
// active in the first group, 5 and 6 in the second.
TEST_F(ObjectSpawnerTest, OneOtherGroupIsDrawnAndOnlyItsActiveEntriesAppear) {
    json active = {true, false, true, false, false, true, true, false};
    json rotations = Vectors(
        {{0, 0, 0}, {0, 0, 0}, {0, 90, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {45, 0, 0}});
    LoadSpawner({{"isOtherActive", active}, {"otherRotation", rotations}});
    std::set<std::string> spawned;
    for (engine::SceneObject* child : ChildrenOf("/Level"))
        if (child->name.rfind("Other", 0) == 0) {
            spawned.insert(child->name);
            // The names end in a single digit, which is the entry's index and also the x given to
            // it in the offsets.
            int i = child->name.back() - '0';
            EXPECT_EQ(child->transform().position(), Vector3(static_cast<float>(i), 0, 50));
        }
    bool first = spawned == std::set<std::string>{"Other0", "Other2"};
    bool second = spawned == std::set<std::string>{"Other5", "Other6"};
    EXPECT_TRUE(first || second);
    // Just the first group has an active entry with a rotation, so there is nothing to compare
    // when the second was drawn.
    if (first) {
        EXPECT_TRUE(SameRotation(Object("/Level/Other2").transform().rotation(),
                                 engine::QuaternionFromEuler({0, 90, 0})));
    }
    // Holds the place of the last entry spawned, which is 2 in the first group and 6 in the
    // second.
    EXPECT_EQ(spawner().spawnObstaclePosition, Vector3(first ? 2 : 6, 0, 50));
}

// Names the method and the fields that belong together, so one loop can test four placements that
// work alike.
struct SingleCase {
    const char* method;
    const char* templatesField;
    const char* offsetsField;
    const char* spacingField;
    const char* name;
};

// Called by scene events after the run, so each uses its grown spacing: 2 + 15 passes of 1.
TEST_F(ObjectSpawnerTest, SinglePlacementsStandAtTheirOffsetAndGrownSpacing) {
    const SingleCase cases[] = {
        {"SpawnTriangles", "triangleTemplates", "triangleOffset", "triangleSpacing", "Triangle"},
        {"SpawnEnemies", "enemyTemplates", "enemyOffset", "enemySpacing", "Enemy"},
        {"SpawnDresses", "dressTemplates", "dressOffset", "dressSpacing", "Dress"},
        {"SpawnDecorationObjects", "decorationTemplates", "decorationOffset", "decorationSpacing",
         "Lamp"},
    };
    for (const SingleCase& c : cases) {
        // Loads a new scene for each case, so neither objects nor grown spacings carry over from
        // the one before.
        LoadSpawner({{c.templatesField, {c.name}},
                     {c.offsetsField, Vectors({{-3, 2, 99}})},
                     {c.spacingField, 2},
                     {std::string(c.spacingField) + "Increment", 1}});
        // Looked up by name with no parameters, so the test also fails if the method is not
        // registered under that name.
        const engine::MethodInfo* method = registry_.Find("ObjectSpawner")->FindMethod(c.method, 0);
        ASSERT_NE(method, nullptr) << c.method;
        method->call(spawner());
        std::vector<engine::SceneObject*> placed = UnderLevel(c.name);
        ASSERT_EQ(placed.size(), 1u) << c.method;
        // The 99 in the offset's z is ignored: z is the base of 20 plus the grown spacing of 17,
        // which makes 37.
        Vector3 expected{-3, 2, kTrackAt.x + 17};
        EXPECT_EQ(placed[0]->transform().position(), expected) << c.method;
        // Decorations record their place in a field of their own; the other three share one.
        bool decoration = std::string(c.method) == "SpawnDecorationObjects";
        EXPECT_EQ(decoration ? spawner().spawnObstaclePosition4 : spawner().spawnObstaclePosition,
                  expected)
            << c.method;
    }
}

// A template without an offset to go with it is skipped, and the recorded position keeps its zero
// value.
TEST_F(ObjectSpawnerTest, SinglePlacementWithoutOffsetsPlacesNothing) {
    LoadSpawner({{"triangleTemplates", {"Triangle"}}});
    spawner().SpawnTriangles();
    EXPECT_TRUE(UnderLevel("Triangle").empty());
    EXPECT_EQ(spawner().spawnObstaclePosition, Vector3(0));
}

// There are six pairs but the index stays below 5, so Ankara and Turkey are in the lists without
// being drawn.
TEST_F(ObjectSpawnerTest, QuizDrawsOneOfTheFirstFivePairs) {
    LoadSpawner({{"collectibleOffset", json::array()}});
    const std::vector<std::string> capitals{"Athens", "Bangkok",   "Beijing",
                                            "Berlin", "Amsterdam", "Ankara"};
    const std::vector<std::string> countries{"Greece",  "Thailand",    "China",
                                             "Germany", "Netherlands", "Turkey"};
    EXPECT_EQ(spawner().capitals, capitals);
    EXPECT_EQ(spawner().countrynames, countries);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        spawner().InitializeRandomText();
        size_t index = static_cast<size_t>(spawner().randTextIndex);
        drawn.insert(spawner().randTextIndex);
        // Stops the test before the index is used on the lists. A negative one would turn into a
        // huge size_t and be caught here as well.
        ASSERT_LT(index, 5u);
        EXPECT_EQ(spawner().spawnedAnswer, capitals[index]);
        EXPECT_EQ(spawner().spawnedQuestion, countries[index]);
        EXPECT_EQ(ConsoleLines().back(),
                  "Answer:" + capitals[index] + " Question: " + countries[index]);
    }
    // With 200 draws at even odds, missing one of the five is practically impossible, so this does
    // not fail by chance.
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4}));
}

// The letter comes from the question, its index bound from the answer's length less 2.
TEST_F(ObjectSpawnerTest, QuizLetterIsAnUpperCasedLetterOfTheQuestion) {
    LoadSpawner({{"collectibleOffset", json::array()}});
    // "Rome" has four letters, so the index stays below 2 and picks "i" or "t" from "italy". The
    // hundred draws are there to see both.
    spawner().spawnedAnswer = "Rome";
    spawner().spawnedQuestion = "italy";
    std::set<std::string> letters;
    for (int i = 0; i < 100; ++i) {
        std::string letter = spawner().SpawnRandomText();
        letters.insert(letter);
        EXPECT_EQ(ConsoleLines().back(), "Spawned letter: " + letter);
    }
    EXPECT_EQ(letters, (std::set<std::string>{"I", "T"}));
}

// The question and answer have not been drawn yet, so there is no letter to pick and the call must
// throw.
TEST_F(ObjectSpawnerTest, QuizLetterBeforeAnyQuestionIsAnErrorNotAReadPastTheEnd) {
    LoadSpawner({{"collectibleOffset", json::array()}});
    EXPECT_THROW(spawner().SpawnRandomText(), std::out_of_range);
}

// Both spawners would run one pass. Two pickups and one formation show that the second left before
// it placed anything.
TEST_F(ObjectSpawnerTest, SecondSpawnerRemovesItselfAndSpawnsNothing) {
    json first = At(Node("Track", {SpawnerFields({{"spawnRange", 10}})}), kTrackLocal);
    json second = At(Node("Track2", {SpawnerFields({{"spawnRange", 10}})}), kTrackLocal);
    LoadScenes({RunnerScene({}, {At(Node("Level", json::array(), {first, second}), kLevelAt)})},
               SpawnerTemplates());
    Step();
    EXPECT_EQ(scene().FindObjectsOfType<game::ObjectSpawner>().size(), 1u);
    EXPECT_EQ(spawner()._gatherables.size(), 2u);
    EXPECT_EQ(RootsNamed("Formation").size(), 1u);
}

// Without a spawner the runner logs the line and returns early, so it does not subscribe to the
// crate event either.
TEST_F(ObjectSpawnerTest, RunnerWithoutASpawnerSaysSo) {
    LoadLevel();
    player().RegisterToSpawnedObjects();
    EXPECT_TRUE(ConsoleHas("ObjectSpawner NULL"));
    EXPECT_EQ(game::Crate::OnHit.Count(), 0u);
}

}  // namespace
}  // namespace runner_test
