// The theme and character shops in the runner's menu (the test level's scene).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "game/GameFixture.h"
#include "game/economy/CharacterManager.h"
#include "game/economy/ThemeManager.h"
#include "game/economy/UIManager.h"
#include "game/flow/Score.h"
#include "support/CaseName.h"

namespace {

using game::CharacterManager;
using game::ThemeManager;
using game::UIManager;

// Object paths are absolute from the scene's root, and the shop's own path builds on the menu's,
// since the panel sits inside the menu view.
const std::string kMenu = "/Canvas/MainMenuView";
const std::string kShop = kMenu + "/ShopPanel";
const std::vector<std::string> kSeas = {"/Theme/SeaCalm", "/Theme/SeaDeep", "/Theme/SeaTeal"};

class ShopTest : public testing_support::GameFixture {
protected:
    // Stores the balance before the scene loads, because the wallet takes its total from the store
    // when it starts, then opens the shop by its button as a player would. The ASSERT needs a void
    // function and leaves only this helper, so a test carries on after it fails.
    void LoadShop(int storedCoins) {
        store().SetInt("Coin", storedCoins);
        LoadRunner(kTestLevel);
        Click(kMenu + "/ShopButton");
        ASSERT_TRUE(IsShown(kShop));
    }
    engine::MeshRenderer& Material(const std::string& path) {
        return Get<engine::MeshRenderer>(path);
    }
    // Counts how many of the given objects are shown. The list is a parameter so that a test which
    // lengthens the theme's own list can have the extra entries counted too.
    int SeasShown(const std::vector<std::string>& seas) {
        return static_cast<int>(
            std::count_if(seas.begin(), seas.end(), [&](const auto& sea) { return IsShown(sea); }));
    }
    ThemeManager& theme() { return Get<ThemeManager>("/Theme"); }
    CharacterManager& character() { return Get<CharacterManager>("/Player/Model"); }
    game::Score& score() { return *game::Score::instance; }
};

// Fully saturated and at least half bright.
void ExpectShopColor(const engine::Color& c) {
    // The highest channel is the brightness, and a lowest channel of zero means full saturation.
    // So {0.8, 0.3, 0} passes, while {0.8, 0.3, 0.1} fails on its low channel and {0.4, 0, 0} on
    // its high one.
    float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    EXPECT_GE(high, 0.5f);
    EXPECT_NEAR(low, 0.0f, 1e-5f);
    EXPECT_EQ(c.a, 1.0f);
}

TEST_F(ShopTest, PricesShowOnTheButtonsAndOneSeaShowsAtStart) {
    LoadShop(0);
    EXPECT_EQ(Text(kShop + "/FloorColorButton/Price"), "50");
    EXPECT_EQ(Text(kShop + "/ThemeSkinButton/Price"), "80");
    EXPECT_EQ(Text(kShop + "/CharacterColorButton/Price"), "30");
    EXPECT_EQ(Text(kShop + "/CharacterSkinButton/Price"), "60");
    EXPECT_EQ(SeasShown(kSeas), 1);
    // Addresses are compared, so the theme has to hold the scene's own floor and hill renderers;
    // an equal copy would not do, as painting it would leave the scene unchanged.
    EXPECT_EQ(theme().materials1.front().Get(), &Material("/Theme/FloorLeft"));
    EXPECT_EQ(theme().materials2.front().Get(), &Material("/Theme/FloorRight"));
    EXPECT_EQ(theme().matBg[0].Get(), &Material("/Theme/HillLeft"));
    // The expected number is counted from the scene, so adding a mesh to the level doesn't break
    // this check.
    EXPECT_TRUE(ConsoleHas(
        "Materials " + std::to_string(scene().FindObjectsOfType<engine::MeshRenderer>().size())));
}

// The comparison is strict: 50 coins against a price of 50 are refused, and 51 is the smallest
// whole balance that buys.
TEST_F(ShopTest, AThemeColourNeedsMoreCoinsThanItsPrice) {
    LoadShop(50);
    engine::Color left = Material("/Theme/FloorLeft").color;
    Click(kShop + "/FloorColorButton");
    EXPECT_EQ(Material("/Theme/FloorLeft").color, left);
    EXPECT_EQ(store().GetInt("Coin"), 50);
    EXPECT_FALSE(ConsoleHas("Before DecreaseCoins called"));
    // It says why on the card; the next purchase that goes through clears it.
    EXPECT_EQ(Text(kShop + "/Note"), "Not enough coins");
    // The balance is held in two places, so both are raised; with only the stored one at 51 the
    // wallet would still pay from its old 50.
    store().SetInt("Coin", 51);
    UIManager::instance->coinsTotal = 51;
    Click(kShop + "/FloorColorButton");
    EXPECT_EQ(Text(kShop + "/Note"), "");
}

TEST_F(ShopTest, AThemeColourBoughtWith51CoinsLeavesOneEverywhere) {
    LoadShop(51);
    // Copied by value, because the purchase repaints these same renderers and a reference would
    // compare the new colour with itself.
    engine::Color left = Material("/Theme/FloorLeft").color;
    engine::Color right = Material("/Theme/FloorRight").color;
    Click(kShop + "/FloorColorButton");
    EXPECT_NE(Material("/Theme/FloorLeft").color, left);
    EXPECT_NE(Material("/Theme/FloorRight").color, right);
    // The two floors are painted separately: one purchase gives each its own colour.
    EXPECT_NE(Material("/Theme/FloorLeft").color, Material("/Theme/FloorRight").color);
    ExpectShopColor(Material("/Theme/FloorLeft").color);
    ExpectShopColor(Material("/Theme/FloorRight").color);
    EXPECT_TRUE(ConsoleHas("Before DecreaseCoins called"));
    EXPECT_EQ(UIManager::instance->coinsTotal, 1);
    EXPECT_EQ(store().GetInt("Coin"), 1);
    EXPECT_EQ(Text(kMenu + "/CoinText"), "1");
    EXPECT_EQ(score().oldScore, 1.0f);  // the character shop sees the same balance
}

// The theme compares with the stored balance and pays from the wallet's: a reward claimed
// in the menu is in both.
TEST_F(ShopTest, ARewardClaimedInTheMenuIsSpentFromTheWalletToo) {
    // 41 alone would be refused. The ten claimed coins make 51, just over the price of 50, and 51
    // - 50 leaves 1; a reward that reached only one of the two balances would leave them
    // different.
    LoadShop(41);
    Click(kShop + "/CloseButton");
    Click(kMenu + "/LevelRewardButton");
    Click(kMenu + "/LevelRewardPanel/TenCoins");
    Click(kMenu + "/ShopButton");
    Click(kShop + "/FloorColorButton");
    EXPECT_EQ(UIManager::instance->coinsTotal, 1);
    EXPECT_EQ(store().GetInt("Coin"), 1);
}

TEST_F(ShopTest, AThemeSkinStepWrapsShowsOnTheFloorsAndPicksASea) {
    LoadShop(100);
    // Index 2 is the last texture, so the next step has to come back to 0.
    theme().currentTexture = 2;
    // One floor is painted red first, so that the skin's reset to the default colour can be seen.
    Material("/Theme/FloorLeft").color = {1, 0, 0, 1};
    Click(kShop + "/ThemeSkinButton");
    EXPECT_EQ(theme().currentTexture, 0);
    for (const char* floor : {"/Theme/FloorLeft", "/Theme/FloorRight"}) {
        EXPECT_EQ(Material(floor).texture, "floor-stone") << floor;
        EXPECT_EQ(Material(floor).color, engine::Color{}) << floor;
    }
    EXPECT_EQ(SeasShown(kSeas), 1);
    // 100 - 80 = 20, which is then too little for a second step.
    EXPECT_EQ(store().GetInt("Coin"), 20);
    EXPECT_EQ(Text(kMenu + "/CoinText"), "20");
    Click(kShop + "/ThemeSkinButton");  // 20 is not more than 80
    EXPECT_EQ(theme().currentTexture, 0);
    EXPECT_EQ(store().GetInt("Coin"), 20);
}

TEST_F(ShopTest, TheSeaIsOneOfTheFirstThreeOnly) {
    LoadShop(0);
    std::vector<std::string> seas = kSeas;
    for (const char* more : {"/Theme/HillLeft", "/Theme/HillRight"}) {
        // The hills serve as a fourth and fifth sea, so a pick that ranged over the whole list
        // would show one of them sooner or later.
        theme().sea.emplace_back(&Object(more));
        seas.push_back(more);
    }
    std::vector<int> timesShown(seas.size());
    // With an even pick, 300 draws make missing one of three seas practically impossible, as the
    // chance is about 3 × (2/3)^300, so the checks below don't hang on luck.
    for (int pick = 0; pick < 300; ++pick) {
        theme().PickRandomSea();
        // Counted over all five, so each pick has to hide the hills as well as the seas it did not
        // choose.
        ASSERT_EQ(SeasShown(seas), 1);
        for (size_t i = 0; i < seas.size(); ++i) timesShown[i] += IsShown(seas[i]) ? 1 : 0;
    }
    EXPECT_GT(timesShown[0], 0);
    EXPECT_GT(timesShown[1], 0);
    EXPECT_GT(timesShown[2], 0);
    EXPECT_EQ(timesShown[3], 0);
    EXPECT_EQ(timesShown[4], 0);
}

TEST_F(ShopTest, ChangeColorPaintsWithTheFirstColourOnlyAndCostsNothing) {
    LoadShop(0);
    engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    // The first colour differs from the other three in both calls, so paint taken from a later
    // argument would show. The floors and the model get opposite colours, which also tells the two
    // managers apart.
    theme().ChangeColor(red, green, green, green);
    character().ChangeColor(green, red, red, red);
    EXPECT_EQ(Material("/Theme/FloorLeft").color, red);
    EXPECT_EQ(Material("/Theme/FloorRight").color, red);
    EXPECT_EQ(Material("/Player/Model").color, green);
    EXPECT_EQ(store().GetInt("Coin"), 0);
}

// One purchase attempt with its expected outcome. The balance is a float because the score side
// keeps it as one, which allows a case half a coin above the price.
struct CharacterCase {
    const char* name;
    bool skin;  // else the colour
    float balance;
    bool bought;
};
class CharacterShop : public ShopTest, public ::testing::WithParamInterface<CharacterCase> {};

// Paid from the score side's balance, strictly more than the price.
TEST_P(CharacterShop, PaysFromTheScoreSide) {
    const CharacterCase& c = GetParam();
    // The wallet starts at zero and stays there while the score side gets the case's balance, so
    // the test can tell which of the two is checked.
    LoadShop(0);
    score().oldScore = c.balance;
    character().currentTexture = 2;
    engine::MeshRenderer& model = Material("/Player/Model");
    engine::Color before = model.color;
    int price = c.skin ? 60 : 30;
    Click(kShop + (c.skin ? "/CharacterSkinButton" : "/CharacterColorButton"));
    EXPECT_EQ(Text(kShop + "/Note"), c.bought ? "" : "Not enough coins");
    if (!c.bought) {
        EXPECT_EQ(score().oldScore, c.balance);
        EXPECT_EQ(model.color, before);
        EXPECT_EQ(model.texture, "");
        // A refusal writes nothing: the store keeps the zero it was loaded with, although the
        // score side holds the case's balance.
        EXPECT_EQ(store().GetFloat("Coin"), 0.0f);
        return;
    }
    // 30.5 - 30 leaves 0.5 and 100 - 60 leaves 40; the half must survive in the store and in the
    // label, so nothing here may round to whole coins.
    float left = c.balance - static_cast<float>(price);
    EXPECT_EQ(score().oldScore, left);
    EXPECT_EQ(store().GetFloat("Coin"), left);
    EXPECT_EQ(Text(kMenu + "/CoinText"), engine::FormatNumber(left));
    // Starting from zero, the wallet ends at -30 or -60: it is charged without being asked whether
    // it can pay.
    EXPECT_EQ(UIManager::instance->coinsTotal, -price);  // the wallet counts the purchase too
    if (c.skin) {
        EXPECT_EQ(character().currentTexture, 0);
        EXPECT_EQ(model.texture, "skin-denim");
        EXPECT_EQ(model.color, engine::Color{});
    } else {
        EXPECT_NE(model.color, before);
        ExpectShopColor(model.color);
    }
}

// Each price is tried at the exact amount, which is refused, and above it, which buys.
INSTANTIATE_TEST_SUITE_P(Table, CharacterShop,
                         ::testing::Values(CharacterCase{"ColourAtItsPrice", false, 30, false},
                                           CharacterCase{"ColourAboveItsPrice", false, 30.5f, true},
                                           CharacterCase{"SkinAtItsPrice", true, 60, false},
                                           CharacterCase{"SkinAboveItsPrice", true, 100, true}),
                         testing_support::CaseName());

}  // namespace
