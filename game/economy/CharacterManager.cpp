/*
 * Sells two changes to the look of the object's first material, a random colour or the next
 * texture. Both purchases follow the same path: compare the score side's balance with the price,
 * update the note, stop if refused, change the material, then charge. The charge goes to `Score`
 * and to the wallet separately, because each holds its own copy of the balance. `Start` must have
 * filled `materials` before anything is bought, and `Score::instance` must exist.
 */
#include "game/economy/CharacterManager.h"

#include "engine/reflect/LoadContext.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/NumberFormat.h"
#include "game/economy/CoinBalances.h"
#include "game/economy/ShopMaterials.h"
#include "game/flow/Score.h"

namespace game {

void CharacterManager::Register(engine::Registry& registry) {
    registry.Register<CharacterManager>("CharacterManager")
        .Field("textures", &CharacterManager::textures)
        .Field("currentTexture", &CharacterManager::currentTexture)
        .State("materials", &CharacterManager::materials)
        .Field("skinPrice", &CharacterManager::skinPrice)
        .Field("colorPrice", &CharacterManager::colorPrice)
        .Field("skinIncrement", &CharacterManager::skinIncrement)
        .Field("colorIncrement", &CharacterManager::colorIncrement)
        .Field("skinButton", &CharacterManager::skinButton)
        .Field("colorButton", &CharacterManager::colorButton)
        .Field("skinButtonText", &CharacterManager::skinButtonText)
        .Field("colorButtonText", &CharacterManager::colorButtonText)
        .Field("coinText", &CharacterManager::coinText)
        .Field("note", &CharacterManager::note)
        // The skin step indexes the textures.
        .Check([](const CharacterManager& character, engine::LoadContext& c) {
            c.RequireAtLeast("textures", character.textures.size(), 1);
            // Together with the size check this keeps the remainder in `ChangeSkin` from dividing
            // by zero and its starting index in range.
            if (character.currentTexture < 0 ||
                character.currentTexture >= static_cast<int>(character.textures.size())) {
                c.field = "currentTexture";
                c.Fail("is not an index into textures");
            }
        })
        .Method("CheckAvailability", &CharacterManager::CheckAvailability)
        .Method("ChangeColorRandom", &CharacterManager::ChangeColorRandom)
        .Method("ChangeSkin", &CharacterManager::ChangeSkin);
}

void CharacterManager::Start() {
    CheckAvailability();
    // The purchases use the first entry, so this list must not come back empty.
    materials = MaterialsOf(gameObject());
    Log("Materials " + std::to_string(scene().FindObjectsOfType<engine::MeshRenderer>().size()));
}

void CharacterManager::CheckAvailability() {
    ShowPrices(*skinButtonText, skinPrice, *colorButtonText, colorPrice);
}

void CharacterManager::ChangeColorRandom() {
    Score& score = *Score::instance;
    // The balance has to be above the price, not equal to it: at a price of 50, a balance of 50 is
    // refused and 51 is accepted.
    bool refused = !(score.oldScore > static_cast<float>(colorPrice));
    // Called for both outcomes, ahead of the early return, so the note is handled on a successful
    // purchase too.
    ShowShopNote(note, refused);
    if (refused) return;
    materials.front()->color = RandomShopColor(engine().looksRandom);
    score.DecrementScore(colorPrice);
    CountInWallet(-colorPrice);
    coinText->text = engine::FormatNumber(score.oldScore);
}

void CharacterManager::ChangeSkin() {
    Score& score = *Score::instance;
    bool refused = !(score.oldScore > static_cast<float>(skinPrice));
    ShowShopNote(note, refused);
    if (refused) return;
    // Steps round in a ring: with three textures, index 2 goes back to 0.
    currentTexture = (currentTexture + 1) % static_cast<int>(textures.size());
    engine::MeshRenderer& material = *materials.front();
    material.texture = textures[static_cast<size_t>(currentTexture)];
    // Replaces a colour bought earlier, so the new texture is not tinted by it.
    material.color = engine::Color{};
    score.DecrementScore(skinPrice);
    CountInWallet(-skinPrice);
    coinText->text = engine::FormatNumber(score.oldScore);
}

void CharacterManager::ChangeColor(engine::Color color1, engine::Color, engine::Color,
                                   engine::Color) {
    // Unlike `ChangeColorRandom`, this neither checks the balance nor charges for the change.
    materials.front()->color = color1;
}

}  // namespace game
