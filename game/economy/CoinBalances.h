#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace game {

// The coin balance lives in the store, and in memory twice: in the wallet (`UIManager`) and on
// the score side (`Score`), each of which writes its own copy back to the store. A change made
// through one of them, or straight to the store, is counted in the others too, so none of
// them later writes back a balance that misses it.
void CountInWallet(int change);
void CountOnScoreSide(int change);

// What the reward panels share: they keep the coin balance in the store.

// Before the panel's first frame: erases the store when the scene asks for it, then shows the
// stored balance.
void ShowStoredCoins(const engine::Component& panel, bool eraseStore,
                     engine::RichTextLabel& coinText);
// Adds `count` to the stored balance and shows it; the button just pressed can not be pressed
// again.
void RewardStoredCoins(const engine::Component& panel, int count, engine::RichTextLabel& coinText);

}  // namespace game
