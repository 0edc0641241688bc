// Scenes whose lists are too short for the indices the ring mode reads are refused at load,
// with the usual message naming the file, object, component and field.
#include <gtest/gtest.h>

#include "engine/reflect/SceneError.h"
#include "game/ballgame/RingsFixture.h"

namespace rings_test {
namespace {

json Colors(int count) {
    return json(std::vector<std::vector<float>>(static_cast<size_t>(count), {1, 0, 0}));
}

// nlohmann::json turns a brace list of string-keyed pairs into an object and other lists into
// arrays, so the extra braces around the name and components make "objects" a list of one.
json OneObject(const std::string& name, json component) {
    return {{"objects", {{{"name", name}, {"components", {std::move(component)}}}}}};
}

// Builds `count` icon objects and a Handler whose Hearts list holds their paths: 2 gives /Heart0
// and /Heart1. Both lists start as json::array() because a default json is null, and a count of 0
// must still give an empty list.
json HeartIcons(int count) {
    json scene = {{"objects", json::array()}};
    json paths = json::array();
    for (int i = 0; i < count; ++i) {
        std::string name = "Heart" + std::to_string(i);
        scene["objects"].push_back({{"name", name}});
        paths.push_back("/" + name);
    }
    scene["objects"].push_back(
        {{"name", "Handler"}, {"components", {{{"type", "BallHandler"}, {"Hearts", paths}}}}});
    return scene;
}

// The `balls` entries all name the same template, Pellet, which the test supplies with each load,
// so only the length of a list can cause a refusal.
json Paint(int templates, int colors) {
    return OneObject("Nozzle",
                     {{"type", "PaintManager"},
                      {"balls", std::vector<std::string>(static_cast<size_t>(templates), "Pellet")},
                      {"activeColor", Colors(colors)}});
}

struct ShortList {
    const char* title;
    json scene;
    // 0 leaves the store untouched.
    int savedHearts;
    std::vector<std::string> mentions;  // empty: the scene loads
};

class LoadChecks : public RingsFixture, public ::testing::WithParamInterface<ShortList> {};

TEST_P(LoadChecks, ShortListsAreRefusedWithTheFieldNamed) {
    const ShortList& c = GetParam();
    // Stored before the load, so the count is in place when the lists are checked.
    if (c.savedHearts) store().SetInt("hearts", c.savedHearts);
    std::vector<std::pair<std::string, json>> templates = {{"Pellet", {{"name", "Pellet"}}}};
    if (c.mentions.empty()) {
        EXPECT_NO_THROW(LoadScenes({c.scene}, templates));
        return;
    }
    // Only a SceneError counts as a refusal; another exception type escapes and fails the test.
    // The parts are searched for one by one, so the wording between them may change.
    try {
        LoadScenes({c.scene}, templates);
        FAIL() << "loaded";
    } catch (const engine::SceneError& e) {
        for (const std::string& part : c.mentions)
            EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
}

const std::string kFile = "mode/scenes/Scene0.json";

// Each refused case makes one list a single entry too short and keeps its neighbours long enough,
// so the message must pick out the right field: color2 has 7 colours while color1 and color3 have
// 8. Titles become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Lists, LoadChecks,
    ::testing::Values(
        ShortList{"ColourSetOfSeven",
                  OneObject("Colors", {{"type", "ColorScript"},
                                       {"color1", Colors(8)},
                                       {"color2", Colors(7)},
                                       {"color3", Colors(8)}}),
                  0,
                  {kFile, "/Colors", "ColorScript.color2", "has 7 entries, needs at least 8"}},
        ShortList{"ColourSetsOfEight",
                  OneObject("Colors", {{"type", "ColorScript"},
                                       {"color1", Colors(8)},
                                       {"color2", Colors(9)},
                                       {"color3", Colors(8)}}),
                  0,
                  {}},
        // The saved hearts are the player's, not the scene's: they are cut to the icons.
        ShortList{"FewerHeartIconsThanSavedHearts", HeartIcons(2), 3, {}},
        ShortList{"NoHeartIconForTheHeartTheGameSaves",
                  HeartIcons(0),
                  0,
                  {kFile, "/Handler", "BallHandler.Hearts", "has 0 entries, needs at least 1"}},
        ShortList{"AHeartIconPerSavedHeart", HeartIcons(2), 2, {}},
        ShortList{"TwoBallTemplates",
                  Paint(2, 6),
                  0,
                  {kFile, "/Nozzle", "PaintManager.balls", "needs at least 3"}},
        ShortList{"FiveBallColours",
                  Paint(3, 5),
                  0,
                  {kFile, "/Nozzle", "PaintManager.activeColor", "needs at least 6"}}),
    [](const auto& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace rings_test
