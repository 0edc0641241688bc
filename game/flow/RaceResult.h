#pragma once

#include "engine/scene/Component.h"
#include "engine/script/BoundEvent.h"

namespace engine {
class TimedSequence;
}

namespace game {

class RankingSystem;

// Ends the race once a racer has run `laps` laps: everyone stops (GameManager's `start` goes
// off again); the player's win raises the saved level, a bot's marks the race failed. OnRaceEnd
// runs at once (the scene puts its racing hints away), and after `leaderboardDelay` seconds
// OnRaceOver (the scene shows the leaderboard with it).
class RaceResult : public engine::Component {
public:
    int laps = 1;
    float leaderboardDelay = 1;
    engine::BoundEvent OnRaceEnd;
    engine::BoundEvent OnRaceOver;

    static void Register(engine::Registry& registry);

    void Update() override;

    bool over() const { return over_; }

private:
    void EndRace(const RankingSystem& winner);
    engine::TimedSequence ShowLeaderboard();

    bool over_ = false;
};

}  // namespace game
