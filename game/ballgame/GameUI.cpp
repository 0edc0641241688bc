/*
 * Runs the screens of a race from flags it shares with GameManager. Awake starts the countdown,
 * which sets `start` at "GO". OpenLB swaps the race view for the leaderboard and reads `failed`; a
 * later Update then clears that flag and rewires the forward button to reload the scene. Without a
 * loss the button is left as the scene wired it.
 */
#include "game/ballgame/GameUI.h"

#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Singleton.h"
#include "engine/script/TimedSequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/ballgame/LevelScene.h"
#include "game/flow/GameManager.h"
#include "game/flow/SavedCount.h"

namespace game {

namespace {
constexpr const char* kNextLevelPath = "/GameUI/LeaderboradPanel/NextLevel";
}

// The forward button is found by its path when it is rewired, so it is no scene field.
void GameUI::Register(engine::Registry& registry) {
    registry.Register<GameUI>("GameUI")
        .StaticState("instance", &GameUI::instance)
        .Field("inGame", &GameUI::inGame)
        .Field("leaderborad", &GameUI::leaderborad)
        .State("nextLevel", &GameUI::nextLevel)
        .Field("countText", &GameUI::countText)
        .Field("currentLevelText", &GameUI::currentLevelText)
        .Field("nextLevelText", &GameUI::nextLevelText)
        .Field("fill", &GameUI::fill)
        .Field("oragne", &GameUI::oragne)
        .Field("gray", &GameUI::gray)
        .Method("OpenLB", &GameUI::OpenLB)
        .Method("NextLevel", &GameUI::NextLevel)
        .Method("Exit", &GameUI::Exit);
}

void GameUI::Awake() {
    // An instance that fails to claim the place leaves at once, so it starts no second countdown.
    if (!engine::ClaimSingleton(instance, *this)) return;
    StartSequence(StartGame());
}

void GameUI::Update() {
    GameManager& manager = *GameManager::instance;
    // The flag has to wait for the leaderboard, because OpenLB reads it for the level numbers and
    // the sprite. Clearing it here makes Restart run once for a loss and not on every frame.
    if (manager.failed && leaderborad->activeInHierarchy()) {
        manager.failed = false;
        Restart();
    }
}

engine::TimedSequence GameUI::StartGame() {
    // "3" keeps the label's own colour. The race is released after three seconds, and the label
    // goes half a second later.
    countText->text = "3";
    co_await engine::Seconds{1};
    countText->color = {1, 0, 1, 1};
    countText->text = "2";
    co_await engine::Seconds{1};
    countText->color = {1, 0.92156863f, 0.015686275f, 1};
    countText->text = "1";
    co_await engine::Seconds{1};
    countText->color = {0, 1, 0, 1};
    countText->text = "GO";
    GameManager::instance->start = true;
    co_await engine::Seconds{0.5f};
    countText->gameObject().SetActive(false);
}

void GameUI::Restart() {
    engine::SceneObject* button = scene().FindPath(kNextLevelPath);
    if (!button) throw engine::MissingReferenceError(std::string("no object ") + kNextLevelPath);
    nextLevel = button->RequireComponent<engine::Button>();
    // The old listeners go first, or one press would run them as well as the reload.
    nextLevel->onClick.RemoveAllListeners();
    nextLevel->onClick.AddListener(*this, [this] { Reload(); });
    button->transform().GetChild(0).gameObject().RequireComponent<engine::TextLabel>().text =
        "Again";
}

void GameUI::OpenLB() {
    inGame->SetActive(false);
    leaderborad->SetActive(true);
    // With 5 saved, a win shows 4 and 5, and a loss shows 5 and 6.
    int level = engine().store.GetInt("Level", 1);
    bool failed = GameManager::instance->failed;
    // A finished race has raised the saved level already.
    currentLevelText->text = std::to_string(failed ? level : AddToCount(*this, "Level", level, -1));
    nextLevelText->text = std::to_string(failed ? AddToCount(*this, "Level", level, 1) : level);
    fill->sprite = failed ? gray : oragne;
}

void GameUI::Reload() {
    engine().scenes.LoadScene(engine().scenes.ActiveBuildIndex());
}

// With a `levelCount` of 10, scene 10 asks for level 11 and gets scene 1.
void GameUI::NextLevel() {
    // Past the last level's scene the cycle starts again.
    engine().scenes.LoadScene(
        LevelScene(engine().scenes.ActiveBuildIndex() + 1, GameManager::instance->levelCount));
}

void GameUI::Exit() {
    engine().scenes.LoadScene(0);
}

}  // namespace game
