/*
 * Opens and closes a reward panel and passes reward amounts to the shared stored-coin helpers.
 * Start hands those helpers the coin label and the `delete_` flag, and Reward hands them the
 * amount with the same label. This class keeps no balance of its own.
 */
#include "game/economy/LevelReward.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/CoinBalances.h"

namespace game {

void LevelReward::Register(engine::Registry& registry) {
    registry.Register<LevelReward>("LevelReward")
        .Field("url", &LevelReward::url)
        .Field("urlDate", &LevelReward::urlDate)
        .State("sDate", &LevelReward::sDate)
        .Field("coinText", &LevelReward::coinText)
        .Field("levelRewardPanel", &LevelReward::levelRewardPanel)
        .Field("delete", &LevelReward::delete_)
        .Method("Reward", &LevelReward::Reward)
        .Method("LevelPanel", &LevelReward::LevelPanel)
        .Method("ClosePanel", &LevelReward::ClosePanel)
        .Method("CloseButton", &LevelReward::CloseButton);
}

void LevelReward::Start() {
    ShowStoredCoins(*this, delete_, *coinText);
}

// Closes the panel itself once the coins are handed over, so a reward button needs no second
// binding to ClosePanel. `coinText` and `levelRewardPanel` are both dereferenced without a test,
// so the scene has to set them.
void LevelReward::Reward(int count) {
    RewardStoredCoins(*this, count, *coinText);
    levelRewardPanel->SetActive(false);
}

void LevelReward::LevelPanel() {
    levelRewardPanel->SetActive(true);
}

void LevelReward::ClosePanel() {
    levelRewardPanel->SetActive(false);
}

void LevelReward::CloseButton() {
    levelRewardPanel->SetActive(false);
}

}  // namespace game
