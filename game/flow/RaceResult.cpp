/*
 * Polls the race from Update and moves it one way through two latched flags, started and over.
 * Laps and progress are read from the racers' RankingSystem components; once one has enough laps,
 * EndRace settles the outcome in GameManager and the store, then fires the closing events, the
 * last of them from a timed sequence.
 */
#include "game/flow/RaceResult.h"

#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/script/TimedSequence.h"
#include "game/flow/GameManager.h"
#include "game/flow/RacePlayer.h"
#include "game/flow/RankingSystem.h"

namespace game {

void RaceResult::Register(engine::Registry& registry) {
    registry.Register<RaceResult>("RaceResult")
        .Field("laps", &RaceResult::laps)
        .Field("leaderboardDelay", &RaceResult::leaderboardDelay)
        .Field("OnRaceStart", &RaceResult::OnRaceStart)
        .Field("OnRaceLost", &RaceResult::OnRaceLost)
        .Field("OnRaceEnd", &RaceResult::OnRaceEnd)
        .Field("OnRaceOver", &RaceResult::OnRaceOver)
        .State("started", &RaceResult::started_)
        .State("over", &RaceResult::over_);
}

void RaceResult::Update() {
    if (over_) return;
    // The flag makes OnRaceStart fire once, though `start` stays on while the race runs.
    if (!started_ && GameManager::instance->start) {
        started_ = true;
        OnRaceStart.Invoke();
    }
    // Of racers over the line in the same frame, the one further on wins.
    const RankingSystem* winner = nullptr;
    // The strict comparison keeps the first racer found when two have an equal `counter`. With
    // `laps` at 0, any enabled racer qualifies at once.
    for (const RankingSystem* racer : scene().EnabledComponents<RankingSystem>())
        if (racer->lapCount >= laps && (!winner || racer->counter > winner->counter))
            winner = racer;
    if (winner) EndRace(*winner);
}

void RaceResult::EndRace(const RankingSystem& winner) {
    // Set before the events run, so no later update can end the race or raise the level a second
    // time.
    over_ = true;
    GameManager& manager = *GameManager::instance;
    manager.start = false;
    bool playerWon = winner.gameObject().GetComponent<RacePlayer>() != nullptr;
    if (playerWon) {
        // The leaderboard reads the level as already raised for a finished race.
        ++manager.level;
        engine().store.SetInt("Level", manager.level);
    } else {
        manager.failed = true;
    }
    Log("Race won by " + winner.gameObject().name);
    if (!playerWon) OnRaceLost.Invoke();
    OnRaceEnd.Invoke();
    StartSequence(ShowLeaderboard());
}

engine::TimedSequence RaceResult::ShowLeaderboard() {
    co_await engine::Seconds{leaderboardDelay};
    OnRaceOver.Invoke();
}

}  // namespace game
