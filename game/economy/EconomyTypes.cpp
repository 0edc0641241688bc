/*
 * Registers the component types of the economy part with the engine's registry in one call.
 * RegisterEconomyTypes hands the same registry to each type's static Register, which adds that
 * type's name, its fields and, where it has them, the methods that can be called by name.
 */
#include "game/economy/CameraController.h"
#include "game/economy/CameraFollow.h"
#include "game/economy/CharacterManager.h"
#include "game/economy/ClampName.h"
#include "game/economy/DailyReward.h"
#include "game/economy/FloatingText.h"
#include "game/economy/InGameView.h"
#include "game/economy/LevelReward.h"
#include "game/economy/LoseView.h"
#include "game/economy/MainMenu.h"
#include "game/economy/MainMenuView.h"
#include "game/economy/MouseLook.h"
#include "game/economy/PovCameraExtension.h"
#include "game/economy/QuestPointer.h"
#include "game/economy/ThemeManager.h"
#include "game/economy/UIAnimate.h"
#include "game/economy/UIManager.h"
#include "game/economy/UIUtils.h"
#include "game/economy/WinView.h"

namespace game {

// A new component of this group needs both its include above and its own line here, since nothing
// in this function finds types by itself.
void RegisterEconomyTypes(engine::Registry& registry) {
    UIManager::Register(registry);
    InGameView::Register(registry);
    MainMenuView::Register(registry);
    WinView::Register(registry);
    LoseView::Register(registry);
    MainMenu::Register(registry);
    UIAnimate::Register(registry);
    FloatingText::Register(registry);
    ClampName::Register(registry);
    QuestPointer::Register(registry);
    UIUtils::Register(registry);
    CameraController::Register(registry);
    CameraFollow::Register(registry);
    PovCameraExtension::Register(registry);
    MouseLook::Register(registry);
    DailyReward::Register(registry);
    LevelReward::Register(registry);
    ThemeManager::Register(registry);
    CharacterManager::Register(registry);
}

}  // namespace game
