/*
 * Sells two changes of look, a random floor colour and the next floor skin, against the coins held
 * by UIManager. Start collects the floor renderers that both purchases later write to, so it has
 * to run before either of them. A purchase first compares its price with the stored balance and
 * sets the note, then changes the look, and last takes the coins and refreshes the coin label.
 * Register also checks the list sizes and the starting index that the purchases rely on.
 */
#include "game/economy/ThemeManager.h"

#include "engine/reflect/LoadContext.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/CoinBalances.h"
#include "game/economy/ShopMaterials.h"
#include "game/economy/UIManager.h"

namespace game {

void ThemeManager::Register(engine::Registry& registry) {
    registry.Register<ThemeManager>("ThemeManager")
        .Field("textures", &ThemeManager::textures)
        .Field("currentTexture", &ThemeManager::currentTexture)
        .State("materials1", &ThemeManager::materials1)
        .State("materials2", &ThemeManager::materials2)
        .Field("matPavementL", &ThemeManager::matPavementL)
        .Field("matPavementR", &ThemeManager::matPavementR)
        .State("matBg", &ThemeManager::matBg)
        .Field("skinPrice", &ThemeManager::skinPrice)
        .Field("colorPrice", &ThemeManager::colorPrice)
        .Field("skinIncrement", &ThemeManager::skinIncrement)
        .Field("colorIncrement", &ThemeManager::colorIncrement)
        .Field("skinButton", &ThemeManager::skinButton)
        .Field("colorButton", &ThemeManager::colorButton)
        .Field("skinButtonText", &ThemeManager::skinButtonText)
        .Field("colorButtonText", &ThemeManager::colorButtonText)
        .Field("coinText", &ThemeManager::coinText)
        .Field("note", &ThemeManager::note)
        .Field("floor1", &ThemeManager::floor1)
        .Field("floor2", &ThemeManager::floor2)
        .Field("pavementL", &ThemeManager::pavementL)
        .Field("pavementR", &ThemeManager::pavementR)
        .Field("bg", &ThemeManager::bg)
        .Field("sea", &ThemeManager::sea)
        .Field("overrideSettings", &ThemeManager::overrideSettings)
        // The skin step indexes the textures and the sea pick the first three seas.
        .Check([](const ThemeManager& theme, engine::LoadContext& c) {
            // ChangeSkin takes a remainder by the number of textures, so an empty list would
            // divide by zero.
            c.RequireAtLeast("textures", theme.textures.size(), 1);
            c.RequireAtLeast("sea", theme.sea.size(), kSeaChoices);
            // The negative test comes first and the size is cast to int, so the comparison stays
            // signed. With three textures, 0 to 2 pass and 3 fails.
            if (theme.currentTexture < 0 ||
                theme.currentTexture >= static_cast<int>(theme.textures.size())) {
                c.field = "currentTexture";
                c.Fail("is not an index into textures");
            }
            // Start writes one `matBg` slot for each background, and that vector is created with
            // `kBackgrounds` slots. A longer list would write past its end.
            if (theme.bg.size() > kBackgrounds) {
                c.field = "bg";
                c.Fail("has more than " + std::to_string(kBackgrounds) + " entries");
            }
        })
        .Method("CheckAvailability", &ThemeManager::CheckAvailability)
        .Method("PickRandomSea", &ThemeManager::PickRandomSea)
        .Method("ChangeColorRandom", &ThemeManager::ChangeColorRandom)
        .Method("ChangeSkin", &ThemeManager::ChangeSkin);
}

void ThemeManager::Start() {
    for (size_t i = 0; i < bg.size(); ++i) matBg[i] = MaterialsOf(*bg[i]).front();
    CheckAvailability();
    materials1 = MaterialsOf(*floor1);
    materials2 = MaterialsOf(*floor2);
    // The override keeps the scene's own sea at the start only; ChangeSkin picks a new one
    // whatever this flag says.
    if (!overrideSettings) PickRandomSea();
}

void ThemeManager::CheckAvailability() {
    ShowPrices(*skinButtonText, skinPrice, *colorButtonText, colorPrice);
}

void ThemeManager::PickRandomSea() {
    int shown = engine().looksRandom.Range(0, kSeaChoices);
    // The loop visits the whole list so that the previous sea is switched off as the new one goes
    // on. With five seas, one of the first three shows and the last two stay hidden.
    for (size_t i = 0; i < sea.size(); ++i) sea[i]->SetActive(static_cast<int>(i) == shown);
}

// At a price of 50, a balance of 50 is refused and 51 goes through. A refusal returns before the
// floors or the wallet are touched.
void ThemeManager::ChangeColorRandom() {
    UIManager& wallet = *UIManager::instance;
    // Strictly more coins than the price.
    bool refused = colorPrice >= wallet.GetCoins();
    ShowShopNote(note, refused);
    if (refused) return;
    // Each floor gets its own draw, so the two colours usually differ.
    materials1.front()->color = RandomShopColor(engine().looksRandom);
    materials2.front()->color = RandomShopColor(engine().looksRandom);
    Log("Before DecreaseCoins called");
    wallet.DecreaseCoins(colorPrice);
    CountOnScoreSide(-colorPrice);
    // Read after DecreaseCoins, which updates `coinsTotal`, so the label shows the balance left
    // over.
    coinText->text = std::to_string(wallet.coinsTotal);
}

void ThemeManager::ChangeSkin() {
    UIManager& wallet = *UIManager::instance;
    // The same strict comparison as for a colour: the balance has to exceed the price.
    bool refused = skinPrice >= wallet.GetCoins();
    ShowShopNote(note, refused);
    if (refused) return;
    // The remainder wraps the step round: with three textures, index 2 goes back to 0.
    currentTexture = (currentTexture + 1) % static_cast<int>(textures.size());
    // The skin shows on both floors, untinted.
    for (auto* floor : {&materials1, &materials2}) {
        engine::MeshRenderer& material = *floor->front();
        material.texture = textures[static_cast<size_t>(currentTexture)];
        // A default colour replaces a tint left by an earlier colour purchase, which would
        // otherwise carry over to the new skin.
        material.color = engine::Color{};
    }
    PickRandomSea();
    wallet.DecreaseCoins(skinPrice);
    CountOnScoreSide(-skinPrice);
    coinText->text = std::to_string(wallet.coinsTotal);
}

// Paints both floors directly, with no price check and no charge. Like the purchases, it needs the
// lists that Start fills.
void ThemeManager::ChangeColor(engine::Color color1, engine::Color, engine::Color, engine::Color) {
    materials1.front()->color = color1;
    materials2.front()->color = color1;
}

}  // namespace game
