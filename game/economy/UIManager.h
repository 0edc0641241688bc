/*
 * Declares the component that holds the player's balances and controls which screen is visible.
 * The Total members and the InGame getters give the running count, while GetCoins, GetPlanks and
 * GetJewels read the saved one, so the two groups can differ during a run. Other components reach
 * it through the static instance.
 */
#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Forward declarations are enough for the members and the pointer parameter below, so the view
// headers are needed only where the views are used.
class InGameView;
class WinView;
class LoseView;
class MainMenuView;
class Collectible;

// The wallet (coins, planks, jewels) and the switch between the four screens.
class UIManager : public engine::Component {
public:
    static inline engine::Ref<UIManager> instance;

    engine::Ref<InGameView> inGameView;
    engine::Ref<WinView> winView;
    engine::Ref<LoseView> loseView;
    engine::Ref<MainMenuView> mainMenuView;
    // Start replaces these defaults with stored values where the store has them.
    int coinsTotal = 0;
    int planksTotal = 0;
    int jewelsTotal = 0;
    engine::Ref<engine::RectTransform> missionMenu;

    static void Register(engine::Registry& registry);

    void Awake() override;
    void Start() override;

    void ResetViewsToStart();
    void ResetViewsToLose();
    void ResetViewsToWin();
    void SlideMissionMenu(int x, int y);
    void SlideMenu(engine::Ref<engine::RectTransform> rect);

    void SetNewLevelUI(int level);
    void IncreaseInGameProgressBar(float i);
    void SetInGameProgressBarFill(float i);

    int GetCoins() const;
    int GetPlanks() const;
    int GetJewels() const;
    int GetCoinsInGame() const { return coinsTotal; }
    int GetPlanksInGame() const { return planksTotal; }
    int GetJewelsInGame() const { return jewelsTotal; }
    void AddCoinsToInGameView(int count);
    void AddPlanksToInGameView(int count);
    void AddJewelsToInGameView(int count);
    void DecreaseCoins(int amount);
    void DecreasePlanks(int amount);
    void DecreaseJewels(int amount);
    void SaveCoins();
    void HandleCoinPickup(Collectible* collectible);

private:
    void MoveAnchored(engine::RectTransform& rect, engine::Vector2 target, float delay);
};

}  // namespace game
