#pragma once

#include "engine/scene/Component.h"
#include "engine/script/BoundEvent.h"

namespace engine {
class TimedSequence;
}

namespace game {

class RankingSystem;

// Watches the race. OnRaceStart runs once GameManager's `start` lets the racers go (the scene
// shows the standings with it). Once a racer has run `laps` laps the race ends: everyone stops
// (`start` goes off again); the player's win raises the saved level, a bot's marks the race
// failed and runs OnRaceLost. OnRaceEnd runs at once (the scene puts its racing hints away),
// and after `leaderboardDelay` seconds OnRaceOver (the scene shows the leaderboard with it).
class RaceResult : public engine::Component {
public:
    int laps = 1;
    float leaderboardDelay = 1;
    engine::BoundEvent OnRaceStart;
    engine::BoundEvent OnRaceLost;
    engine::BoundEvent OnRaceEnd;
    engine::BoundEvent OnRaceOver;

    static void Register(engine::Registry& registry);

    void Update() override;

    bool over() const { return over_; }

private:
    void EndRace(const RankingSystem& winner);
    engine::TimedSequence ShowLeaderboard();

    bool started_ = false;
    bool over_ = false;
};

}  // namespace game
