/*
 * Turns the saved "C_Level" into the level's settings and paints hurdles on the active ring. Awake
 * makes sure of a first level and then calls UpgradeLevel, which fills the static counts here and
 * the static ring speeds in BallHandler. The numbered MakeHurdles methods, registered by name,
 * lead to one shared method that works on the ring BallHandler counts as current.
 */
#include "game/ballgame/LevelsHandlerScript.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/Registry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/ballgame/BallHandler.h"
#include "game/ballgame/Rings.h"

namespace game {

namespace {

// A band reaches from `fromLevel` up to the level before the next higher band. `rotationTime` is
// read only when `rotationSpeed` is above 0.
struct LevelRow {
    int fromLevel;
    int balls;
    int circles;
    float rotationSpeed;  // 0: left as it is
    float rotationTime;
};

// By the first level of each band, highest first.
constexpr std::array<LevelRow, 7> kLevels{{{30, 5, 7, 140, 1},
                                           {24, 4, 6, 120, 2},
                                           {18, 4, 5, 0, 0},
                                           {12, 3, 5, 0, 0},
                                           {6, 3, 4, 0, 0},
                                           {3, 3, 3, 0, 0},
                                           {1, 3, 2, 0, 0}}};

using SegmentPair = std::pair<int, int>;
// The hurdle pairs of one to five hurdles, picked from in this order.
const std::array<std::vector<SegmentPair>, 5> kHurdlePairs{{
    {{1, 2}},
    {{1, 2}, {15, 16}},
    {{1, 2}, {4, 5}, {18, 19}},
    {{1, 2}, {4, 5}, {15, 16}, {22, 23}},
    {{1, 2}, {4, 5}, {11, 12}, {8, 9}, {15, 16}},
}};

}  // namespace

void LevelsHandlerScript::Awake() {
    engine::PreferenceStore& store = engine().store;
    // The marker makes this run once per store: "C_Level" is set to 1 the first time and kept
    // afterwards. It must come before UpgradeLevel, which reads that level.
    if (store.GetInt("firstTime12", 0) == 0) {
        store.SetInt("firstTime12", 1);
        store.SetInt("C_Level", 1);
    }
    UpgradeLevel();
}

void LevelsHandlerScript::UpgradeLevel() {
    currentLevel = engine().store.GetInt("C_Level", 1);
    // The first row not above the level wins, so the table must stay in falling order. Level 20
    // passes over 30 and 24 and takes row 18: 4 balls and 5 circles. A level below 1 matches no
    // row and leaves the counts as they were.
    for (const LevelRow& row : kLevels) {
        if (currentLevel < row.fromLevel) continue;
        ballsCount = row.balls;
        totalCircles = row.circles;
        // The speeds are static, so a row with 0 keeps whatever was set before.
        if (row.rotationSpeed > 0) {
            BallHandler::rotationSpeed = row.rotationSpeed;
            BallHandler::rotationTime = row.rotationTime;
        }
        return;
    }
}

void LevelsHandlerScript::MakeHurdles(int hurdleCount) {
    engine::SceneObject* ring = FindCircle(scene(), BallHandler::currentCircleNo);
    if (!ring)
        throw engine::MissingReferenceError("no ring " + CircleName(BallHandler::currentCircleNo));
    // A count of 3 reads row 2 and paints one of 1 or 2, one of 4 or 5, and one of 18 or 19. No
    // segment stands in two pairs of a row, so the number painted equals the count. A count
    // outside 1 to 5 makes at() throw.
    for (const auto& [first, second] : kHurdlePairs.at(static_cast<size_t>(hurdleCount - 1))) {
        engine::SceneObject& segment =
            CircleChild(*ring, engine().random.Range(0, 2) == 0 ? first : second);
        auto& renderer = segment.RequireComponent<engine::MeshRenderer>();
        renderer.SetEnabled(true);
        renderer.color = currentColor;
        segment.tag = "red";
    }
}

void LevelsHandlerScript::MakeHurdles1() {
    MakeHurdles(1);
}
void LevelsHandlerScript::MakeHurdles2() {
    MakeHurdles(2);
}
void LevelsHandlerScript::MakeHurdles3() {
    MakeHurdles(3);
}
void LevelsHandlerScript::MakeHurdles4() {
    MakeHurdles(4);
}
void LevelsHandlerScript::MakeHurdles5() {
    MakeHurdles(5);
}

void LevelsHandlerScript::Register(engine::Registry& registry) {
    registry.Register<LevelsHandlerScript>("LevelsHandlerScript")
        .StaticState("currentLevel", &LevelsHandlerScript::currentLevel)
        .StaticState("ballsCount", &LevelsHandlerScript::ballsCount)
        .StaticState("totalCircles", &LevelsHandlerScript::totalCircles)
        .StaticState("currentColor", &LevelsHandlerScript::currentColor)
        .Method("UpgradeLevel", &LevelsHandlerScript::UpgradeLevel)
        .Method("MakeHurdles1", &LevelsHandlerScript::MakeHurdles1)
        .Method("MakeHurdles2", &LevelsHandlerScript::MakeHurdles2)
        .Method("MakeHurdles3", &LevelsHandlerScript::MakeHurdles3)
        .Method("MakeHurdles4", &LevelsHandlerScript::MakeHurdles4)
        .Method("MakeHurdles5", &LevelsHandlerScript::MakeHurdles5);
}

}  // namespace game
