#include "game/flow/Score.h"

#include "engine/Engine.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Singleton.h"
#include "engine/text/NumberFormat.h"

namespace game {

void Score::Awake() { engine::ClaimSingleton(instance, *this); }

void Score::Start() {
    auto& store = engine().store;
    highScore = static_cast<float>(store.GetInt("highscore"));
    oldScore = store.GetFloat("Coin");
    Log("Coins:" + engine::FormatNumber(oldScore));
    std::string balance = engine::FormatNumber(store.GetFloat("Coin"));
    coinText->text = balance;
    testText->text = balance;
}

void Score::SaveScore() {
    float coins = oldScore + score;
    engine().store.SetFloat("Coin", coins);
    Log("Level end coins:" + engine::FormatNumber(coins));
}

}  // namespace game
