#include "engine/reflect/Registry.h"
#include "game/economy/InGameView.h"
#include "game/economy/LoseView.h"
#include "game/economy/MainMenu.h"
#include "game/economy/MainMenuView.h"
#include "game/economy/UIManager.h"
#include "game/economy/WinView.h"

namespace game {

void RegisterEconomyTypes(engine::Registry& registry) {
    registry.Register<UIManager>("UIManager")
        .Field("inGameView", &UIManager::inGameView)
        .Field("winView", &UIManager::winView)
        .Field("loseView", &UIManager::loseView)
        .Field("mainMenuView", &UIManager::mainMenuView)
        .Field("coinsTotal", &UIManager::coinsTotal)
        .Field("planksTotal", &UIManager::planksTotal)
        .Field("jewelsTotal", &UIManager::jewelsTotal)
        .Field("missionMenu", &UIManager::missionMenu)
        .Method("ResetViewsToStart", &UIManager::ResetViewsToStart)
        .Method("ResetViewsToLose", &UIManager::ResetViewsToLose)
        .Method("ResetViewsToWin", &UIManager::ResetViewsToWin)
        .Method("SlideMenu", &UIManager::SlideMenu)
        .Method("SaveCoins", &UIManager::SaveCoins)
        .Method("AddCoinsToInGameView", &UIManager::AddCoinsToInGameView)
        .Method("AddPlanksToInGameView", &UIManager::AddPlanksToInGameView)
        .Method("AddJewelsToInGameView", &UIManager::AddJewelsToInGameView)
        .Method("DecreaseCoins", &UIManager::DecreaseCoins)
        .Method("DecreasePlanks", &UIManager::DecreasePlanks)
        .Method("DecreaseJewels", &UIManager::DecreaseJewels);
    registry.Register<InGameView>("InGameView")
        .Field("cLevelText", &InGameView::cLevelText)
        .Field("nLevelText", &InGameView::nLevelText)
        .Field("fill", &InGameView::fill)
        .Field("coinText", &InGameView::coinText)
        .Field("plankText", &InGameView::plankText)
        .Field("jewelText", &InGameView::jewelText)
        .Method("InitializeMenu", &InGameView::InitializeMenu)
        .Method("SetProgressBar", &InGameView::SetProgressBar)
        .Method("IncreaseProgressBarAmount", &InGameView::IncreaseProgressBarAmount);
    registry.Register<MainMenuView>("MainMenuView")
        .Field("playButton", &MainMenuView::playButton)
        .Field("coinText", &MainMenuView::coinText)
        .Method("PlayButtonOnClick", &MainMenuView::PlayButtonOnClick);
    registry.Register<WinView>("WinView")
        .Field("nextButton", &WinView::nextButton)
        .Field("coins", &WinView::coins)
        .Field("coinText", &WinView::coinText)
        .Field("rescueText", &WinView::rescueText)
        .Method("NextButtonOnClick", &WinView::NextButtonOnClick)
        .Method("WaitForGivenTime", &WinView::WaitForGivenTime);
    registry.Register<LoseView>("LoseView")
        .Field("loseButton", &LoseView::loseButton)
        .Method("NextButtonOnClick", &LoseView::NextButtonOnClick);
    registry.Register<MainMenu>("MainMenu")
        .Field("BG", &MainMenu::BG)
        .Field("spr", &MainMenu::spr)
        .Field("pauseScreen", &MainMenu::pauseScreen)
        .Method("PauseGame", &MainMenu::PauseGame)
        .Method("unPauseGame", &MainMenu::unPauseGame);
}

}  // namespace game
