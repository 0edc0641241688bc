/*
 * Runs the ring levels from shot to shot. HitBall fires a ball, and the last ball of a ring
 * schedules MakeANewCircle, which either sinks the finished ring and spawns the next or starts
 * LevelCompleteScreen. circleNo picks a ring's name, hurdles and colour, while CircleCount is
 * compared with the level's total to end it. gameFail blocks shots both after a failure and during
 * the completion sequence. Ball and ring totals come from LevelsHandlerScript's class-wide values,
 * so both restart paths call UpgradeLevel before ResetGame.
 */
#include "game/ballgame/BallHandler.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/ballgame/CirclePattern.h"
#include "game/ballgame/ColorScript.h"
#include "game/ballgame/LevelsHandlerScript.h"
#include "game/ballgame/Rings.h"
#include "game/flow/SavedCount.h"

namespace game {

namespace {

// Where each fired ball starts, in front of the player.
const engine::Vector3 kMuzzle{0, 0, -8};
// How far a finished ring sinks, and how long that takes.
constexpr float kSinkDistance = 2.98f;
constexpr float kSinkTime = 0.5f;
// Colour sets have eight colours; later rings all take the last.
constexpr int kLastColor = 7;

LevelsHandlerScript& LevelsHandler(engine::Scene& scene) {
    auto* handler = scene.FindObjectOfType<LevelsHandlerScript>();
    if (!handler) throw engine::MissingReferenceError("the scene has no LevelsHandlerScript");
    return *handler;
}

// For callers that cannot go on without the ring: a missing one throws with its name, where
// FindCircle alone gives null.
engine::SceneObject& RequireCircle(engine::Scene& scene, int number) {
    engine::SceneObject* ring = FindCircle(scene, number);
    if (!ring) throw engine::MissingReferenceError("no ring " + CircleName(number));
    return *ring;
}

using HurdleMaker = void (LevelsHandlerScript::*)();
constexpr std::array<HurdleMaker, 5> kHurdleMakers{
    &LevelsHandlerScript::MakeHurdles1, &LevelsHandlerScript::MakeHurdles2,
    &LevelsHandlerScript::MakeHurdles3, &LevelsHandlerScript::MakeHurdles4,
    &LevelsHandlerScript::MakeHurdles5};

// Both steps are needed: a steady turn runs in the pattern's Update, which disabling ends, while
// drops and swings are tweens, which the kill ends.
void StopPattern(engine::SceneObject& ring) {
    ring.RequireComponent<CirclePattern>().SetEnabled(false);
    engine::Tweens::Kill(ring);
}

}  // namespace

void BallHandler::Start() {
    ResetGame();
}

// Sets up the first ring of a level from LevelsHandlerScript's current values. Old rings must be
// gone by now, because this spawns one and removes none. circleNo is left as it is, so the ring is
// named after whatever number it holds.
void BallHandler::ResetGame() {
    CircleCount = 1;
    ChangingColors = ColorScript::colorArray;
    oneColor = ChangingColors.at(0);
    ShowActiveColor();
    ChangeBallsCount();
    int round = engine().random.Range(3, 7);
    SpawnCircle(scene(), "Round" + std::to_string(round), CircleName(circleNo));
    ballsCount = LevelsHandlerScript::ballsCount;
    currentCircleNo = circleNo;
    LevelsHandlerScript::currentColor = oneColor;
    engine::PreferenceStore& store = engine().store;
    heartsNo = store.GetInt("hearts");
    // A saved 0, as HeartsLow leaves after the last heart, becomes 1, so a restarted level begins
    // with a heart to lose. The second read picks up the raised value.
    if (heartsNo == 0) store.SetInt("hearts", 1);
    heartsNo = store.GetInt("hearts");
    // A store may hold more hearts than this scene has icons for: it keeps what can be shown.
    if (int shown = static_cast<int>(Hearts.size()); heartsNo > shown) {
        engine().transcript.Add("store", fmt::format("hearts was {}, more than the {} this scene "
                                                     "shows; now {}",
                                                     heartsNo, shown, shown));
        heartsNo = shown;
        store.SetInt("hearts", heartsNo);
    }
    // This switches icons on but none off; HeartsLow is what hides them.
    for (int i = 0; i < heartsNo; ++i) Hearts.at(static_cast<size_t>(i))->SetActive(true);
    MakeHurdles();
    LogRing();
}

void BallHandler::LogRing() {
    Log(fmt::format("Level {}: ring {} of {}", LevelsHandlerScript::currentLevel, CircleCount,
                    LevelsHandlerScript::totalCircles));
}

void BallHandler::ShowActiveColor() {
    spr->color = oneColor;
    splashMat->color = oneColor;
}

// Refills the ball icons and rewrites both counters. CircleCount and oneColor must already hold
// the new ring's values, since both are shown here. With ballsCount 3, icons 0 to 2 light up; a
// count above the number of icons makes at() throw.
void BallHandler::ChangeBallsCount() {
    ballsCount = LevelsHandlerScript::ballsCount;
    ColorMaterial(*dummyBall, oneColor);
    total_balls_text->text = std::to_string(LevelsHandlerScript::totalCircles);
    count_balls_text->text = std::to_string(CircleCount);
    for (const auto& icon : balls) icon->gameObject().SetActive(false);
    for (int i = 0; i < ballsCount; ++i) {
        engine::Image& icon = *balls.at(static_cast<size_t>(i));
        icon.gameObject().SetActive(true);
        icon.color = oneColor;
    }
}

// Ring numbers 1 to 5 map to entries 0 to 4, so ring 3 calls MakeHurdles3. Ring 0 and rings from 6
// on get no hurdles.
void BallHandler::MakeHurdles() {
    if (circleNo < 1 || circleNo > static_cast<int>(kHurdleMakers.size())) return;
    (LevelsHandler(scene()).*kHurdleMakers[static_cast<size_t>(circleNo - 1)])();
}

void BallHandler::HitBall() {
    // The button can come back while a level completes or after a failure; a ball then would
    // finish rings that are not there or count into the next level.
    if (gameFail) {
        Log("Shot ignored: the level is over");
        return;
    }
    // This shot is the ring's last. The next ring is built after 0.4 s, ahead of the button's
    // return after 1 s, so the player finds the new ring in place when the button shows again.
    if (ballsCount <= 1) {
        StartSequence(HideBtn());
        Invoke("MakeANewCircle", 0.4f);
    }
    // After the decrement the count is also the index of the last lit icon: going from 3 to 2
    // hides icon 2. A count that drops below zero has no icon to hide, though the ball is still
    // fired.
    --ballsCount;
    if (ballsCount >= 0) balls.at(static_cast<size_t>(ballsCount))->gameObject().SetActive(false);
    FireBall(scene(), ball, kMuzzle, oneColor, {0, 0, speed});
}

engine::TimedSequence BallHandler::HideBtn() {
    if (gameFail) co_return;
    btn->SetActive(false);
    co_await engine::Seconds{1};
    btn->SetActive(true);
    Log("Shoot button back");
}

// Reached through Invoke once a ring's balls are used up. With four rings in the level, a
// CircleCount of 3 builds the fourth ring and a CircleCount of 4 completes the level.
void BallHandler::MakeANewCircle() {
    if (CircleCount >= LevelsHandlerScript::totalCircles && !gameFail) {
        completeSound->Play();
        Log(fmt::format("Level {} complete", LevelsHandlerScript::currentLevel));
        StartSequence(LevelCompleteScreen());
        return;
    }
    StartSequence(CircleEffect());
    // Collected before SpawnCircle runs, so the new ring is not among those that sink.
    std::vector<engine::SceneObject*> rings = scene().FindAllWithTag("circle");
    // Must come before the sink tweens, because it kills the ring's tweens and would cancel the
    // sinking too. It also needs the old circleNo and oneColor, which change further down.
    CollapseActiveCircle();
    for (engine::SceneObject* ring : rings)
        engine::Tweens::MoveBy(*ring, -ring->transform().up() * kSinkDistance, kSinkTime)
            .SetEase(engine::Ease::Spring);
    ++circleNo;
    currentCircleNo = circleNo;
    int round = engine().random.Range(1, 6);
    SpawnCircle(scene(), "round" + std::to_string(round), CircleName(circleNo));
    ballsCount = LevelsHandlerScript::ballsCount;
    // Ring 3 takes colour 3 and ring 9 takes colour 7. The colour is set after the spawn but
    // before MakeHurdles and ChangeBallsCount, so the class-wide colour and the icons match the
    // new ring.
    oneColor = ChangingColors.at(static_cast<size_t>(std::clamp(circleNo, 0, kLastColor)));
    ShowActiveColor();
    LevelsHandlerScript::currentColor = oneColor;
    MakeHurdles();
    ++CircleCount;
    ChangeBallsCount();
    LogRing();
}

void BallHandler::CollapseActiveCircle() {
    engine::SceneObject& ring = RequireCircle(scene(), circleNo);
    for (int i = 0; i < kSegmentCount; ++i) CircleChild(ring, i).SetActive(false);
    ColorMaterial(CircleChild(ring, kBodyChild), oneColor);
    // A drop or swing ends here; a steady turn goes on.
    engine::Tweens::Kill(ring);
}

// Runs beside the ring change: the effect shows from 0.4 s to 1.2 s after the start.
engine::TimedSequence BallHandler::CircleEffect() {
    co_await engine::Seconds{0.4};
    circleEffect->SetActive(true);
    co_await engine::Seconds{0.8};
    circleEffect->SetActive(false);
}

// Takes about four seconds in all: two until the panel, one until the rings go, and one more until
// the next level is set up.
engine::TimedSequence BallHandler::LevelCompleteScreen() {
    // Borrowed here to make HitBall ignore shots while the level winds down, even if HideBtn
    // brings the button back; it is cleared at the very end.
    gameFail = true;
    completeEffect->SetActive(true);
    // The effect goes to the first of rings 0, 1 and 2 that exists, and stays where it is if none
    // does.
    for (int number : {0, 1, 2}) {
        if (engine::SceneObject* ring = FindCircle(scene(), number)) {
            completeEffect->transform().SetPosition(ring->transform().position());
            break;
        }
    }
    engine::SceneObject& ring = RequireCircle(scene(), circleNo);
    // Hides the segments by their renderers and leaves the objects active, unlike
    // CollapseActiveCircle, which deactivates them.
    for (int i = 0; i < kSegmentCount; ++i)
        CircleChild(ring, i).RequireComponent<engine::MeshRenderer>().SetEnabled(false);
    ColorMaterial(CircleChild(ring, kBodyChild), oneColor);
    StopPattern(ring);
    btn->SetActive(false);
    co_await engine::Seconds{2};
    levelComplete->SetActive(true);
    levelCompleteText->text = std::to_string(LevelsHandlerScript::currentLevel);
    Log(fmt::format("Complete panel: level {}", LevelsHandlerScript::currentLevel));
    co_await engine::Seconds{1};
    // Has to precede ResetGame, or the next level's first ring would be removed with the old ones.
    RemoveAllCircles();
    Log("Rings removed");
    co_await engine::Seconds{1};
    completeEffect->SetActive(false);
    // The count is saved and UpgradeLevel called before ResetGame, which reads the level's ball
    // and ring totals. The panel above was filled earlier, so it names the level just finished.
    engine().store.SetInt("C_Level",
                          AddToCount(*this, "C_Level", engine().store.GetInt("C_Level", 0), 1));
    LevelsHandler(scene()).UpgradeLevel();
    ResetGame();
    levelComplete->SetActive(false);
    startGameScreen->SetActive(true);
    gameFail = false;
}

void BallHandler::RemoveAllCircles() {
    for (engine::SceneObject* ring : scene().FindAllWithTag("circle")) scene().Destroy(*ring);
}

// Stops play at once but delays the panel by a second. The ring numbered circleNo must exist, or
// StopCircle throws.
void BallHandler::FailGame() {
    gameFailSound->Play();
    gameFail = true;
    Invoke("FailScreen", 1);
    btn->SetActive(false);
    StopCircle();
    Log("Level failed");
}

void BallHandler::StopCircle() {
    StopPattern(RequireCircle(scene(), circleNo));
}

void BallHandler::FailScreen() {
    failScreen->SetActive(true);
    Log("Failure panel shown");
}

// Needs heartsNo to be at least 1, since the lowered count is the index of the icon to hide: going
// from 1 to 0 saves 0 and hides icon 0.
void BallHandler::HeartsLow() {
    --heartsNo;
    engine().store.SetInt("hearts", heartsNo);
    Hearts.at(static_cast<size_t>(heartsNo))->SetActive(false);
}

// Restarts the level after a failure. Unlike the completion path it adds nothing to C_Level before
// UpgradeLevel, and it clears gameFail so that HitBall fires again.
void BallHandler::DeleteAllCircles() {
    RemoveAllCircles();
    gameFail = false;
    LevelsHandler(scene()).UpgradeLevel();
    Log(fmt::format("Level {} restarted", LevelsHandlerScript::currentLevel));
    ResetGame();
}

void BallHandler::Register(engine::Registry& registry) {
    // HitBall and FailGame pass "MakeANewCircle" and "FailScreen" to Invoke as strings, so a
    // renamed method must be changed in both places.
    registry.Register<BallHandler>("BallHandler")
        .StaticState("rotationSpeed", &BallHandler::rotationSpeed)
        .StaticState("rotationTime", &BallHandler::rotationTime)
        .StaticState("currentCircleNo", &BallHandler::currentCircleNo)
        .StaticState("CircleCount", &BallHandler::CircleCount)
        .StaticState("oneColor", &BallHandler::oneColor)
        .Field("ball", &BallHandler::ball)
        .Field("dummyBall", &BallHandler::dummyBall)
        .Field("btn", &BallHandler::btn)
        .Field("levelComplete", &BallHandler::levelComplete)
        .Field("failScreen", &BallHandler::failScreen)
        .Field("startGameScreen", &BallHandler::startGameScreen)
        .Field("circleEffect", &BallHandler::circleEffect)
        .Field("completeEffect", &BallHandler::completeEffect)
        .Field("speed", &BallHandler::speed)
        .State("ballsCount", &BallHandler::ballsCount)
        .Field("circleNo", &BallHandler::circleNo)
        .State("heartsNo", &BallHandler::heartsNo)
        .State("ChangingColors", &BallHandler::ChangingColors)
        .Field("spr", &BallHandler::spr)
        .Field("splashMat", &BallHandler::splashMat)
        .State("gameFail", &BallHandler::gameFail)
        .Field("balls", &BallHandler::balls)
        .Field("Hearts", &BallHandler::Hearts)
        .Field("total_balls_text", &BallHandler::total_balls_text)
        .Field("count_balls_text", &BallHandler::count_balls_text)
        .Field("levelCompleteText", &BallHandler::levelCompleteText)
        .Field("completeSound", &BallHandler::completeSound)
        .Field("gameFailSound", &BallHandler::gameFailSound)
        // The game saves at least one heart, and each shown heart needs its icon.
        .Check([](const BallHandler& handler, engine::LoadContext& c) {
            c.RequireAtLeast("Hearts", handler.Hearts.size(), 1);
        })
        .Method("HitBall", &BallHandler::HitBall)
        .Method("DeleteAllCircles", &BallHandler::DeleteAllCircles)
        .Method("FailGame", &BallHandler::FailGame)
        .Method("HeartsLow", &BallHandler::HeartsLow)
        .Method("MakeANewCircle", &BallHandler::MakeANewCircle)
        .Method("FailScreen", &BallHandler::FailScreen);
}

}  // namespace game
