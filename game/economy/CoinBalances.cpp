/*
 * Shows and raises the stored coin count for reward panels, and passes balance changes on to the
 * wallet and the score side where those exist.
 */
#include "game/economy/CoinBalances.h"

#include "engine/platform/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "game/economy/UIManager.h"
#include "game/flow/SavedCount.h"
#include "game/flow/Score.h"

namespace game {

void CountInWallet(int change) {
    // Without a wallet there is no copy to correct, so the change is simply skipped.
    if (UIManager* wallet = UIManager::instance.Get())
        wallet->coinsTotal = AddToCount(*wallet, "Coin", wallet->coinsTotal, change);
}

void CountOnScoreSide(int change) {
    if (Score* score = Score::instance.Get()) score->oldScore += static_cast<float>(change);
}

void ShowStoredCoins(const engine::Component& panel, bool eraseStore,
                     engine::RichTextLabel& coinText) {
    engine::PreferenceStore& store = panel.engine().store;
    // Erasing comes before the read, so the label shows what is left afterwards.
    if (eraseStore) store.DeleteAll();
    coinText.text = std::to_string(store.GetInt("Coin"));
}

void RewardStoredCoins(const engine::Component& panel, int count, engine::RichTextLabel& coinText) {
    engine::PreferenceStore& store = panel.engine().store;
    int coins = AddToCount(panel, "Coin", store.GetInt("Coin"), count);
    store.SetInt("Coin", coins);
    // Both copies get the difference rather than the new total, so each keeps whatever else it has
    // counted.
    CountInWallet(count);
    CountOnScoreSide(count);
    coinText.text = std::to_string(coins);
    panel.Log("Coins:" + std::to_string(coins));
    if (engine::Button* pressed = engine::Button::selected.Get()) pressed->interactable = false;
}

}  // namespace game
