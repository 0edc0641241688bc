#include "game/flow/Score.h"

#include <string>

#include "engine/physics/Collider.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Singleton.h"
#include "engine/text/NumberFormat.h"
#include "game/flow/SavedCount.h"
#include "game/flow/ScoreText.h"

namespace game {

namespace {

struct TableRow {
    const char* tag;
    float points;
    bool floatsText;
    float shownPoints;
};

// Score per tag of what enters the volume; only "scoreup" shows more than it adds.
constexpr TableRow kScoreTable[] = {
    {"scoreup", 1, true, 10}, {"box", 2, false, 0},    {"hamburger", 40, false, 0},
    {"star", 10, false, 0},   {"apple", 10, false, 0}, {"banana", 10, false, 0},
    {"fishy", 20, false, 0},  {"steak", 30, false, 0}, {"coin", 1, true, 1},
};

}  // namespace

// The balance and the scores are loaded or counted by the run, so they are not scene fields.
// ShowFloatingText takes two arguments, more than a scene binding can give.
void Score::Register(engine::Registry& registry) {
    registry.Register<Score>("Score")
        .State("oldScore", &Score::oldScore)
        .State("score", &Score::score)
        .State("highScore", &Score::highScore)
        .Field("winScore", &Score::winScore)
        .Field("coinText", &Score::coinText)
        .Field("highScoreUI", &Score::highScoreUI)
        .Field("testText", &Score::testText)
        .StaticState("instance", &Score::instance)
        .Field("floatingText", &Score::floatingText)
        .Method("ShowBonusText", &Score::ShowBonusText)
        .Method("SaveScore", &Score::SaveScore)
        .Method("AddScore", &Score::AddScore)
        .Method("DecrementScore", &Score::DecrementScore)
        .Method("MultiplyScore", &Score::MultiplyScore);
}

void Score::Awake() {
    engine::ClaimSingleton(instance, *this);
}

void Score::Start() {
    auto& store = engine().store;
    // Read as a float: an integer read would drop a fraction, and a later lower score
    // could then overwrite the saved best.
    highScore = store.GetFloat("highscore");
    oldScore = store.GetFloat("Coin");
    Log("Coins:" + engine::FormatNumber(oldScore));
    std::string balance = engine::FormatNumber(store.GetFloat("Coin"));
    coinText->text = balance;
    testText->text = balance;
}

void Score::Update() {
    highScoreUI->text = engine::FormatNumber(highScore);
    if (score > highScore) {
        highScore = score;
        engine().store.SetFloat("highscore", highScore);
    }
}

void Score::OnTriggerEnter(engine::Collider& other) {
    const engine::SceneObject& object = other.gameObject();
    for (const TableRow& row : kScoreTable) {
        if (!object.CompareTag(row.tag)) continue;
        if (row.floatsText) ShowFloatingText(object.transform().position(), row.shownPoints);
        score += row.points;
        return;
    }
}

void Score::ShowFloatingText(const engine::Vector3& p, float _score) {
    FloatPlusText(*this, floatingText, p, _score);
}

void Score::ShowBonusText(const engine::Vector3& p) {
    FloatBonusText(*this, floatingText, p);
}

void Score::SaveScore() {
    float coins = oldScore + score;
    engine().store.SetFloat("Coin", coins);
    Log("Level end coins:" + engine::FormatNumber(coins));
}

void Score::AddScore(int count) {
    int coins = AddToCount(*this, "Coin", engine().store.GetInt("Coin"), count);
    engine().store.SetInt("Coin", coins);
    coinText->text = std::to_string(coins);
    Log("Coins:" + std::to_string(coins));
}

void Score::DecrementScore(int amount) {
    oldScore -= static_cast<float>(amount);
    engine().store.SetFloat("Coin", oldScore);
    Log("Coins:" + engine::FormatNumber(oldScore));
}

void Score::MultiplyScore(float v) {
    score *= v;
}

}  // namespace game
