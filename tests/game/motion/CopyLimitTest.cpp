// A template's copies past its limit leave, the oldest first, so a toy that spawns one on every
// touch keeps a pile of the latest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/SceneError.h"
#include "game/GameFixture.h"
#include "support/SceneObjects.h"

namespace {

using engine::Vector3;
using nlohmann::json;
using testing_support::Thing;

json Limited(const std::string& name, int limit) {
    return {{"name", name}, {"components", {{{"type", "CopyLimit"}, {"limit", limit}}}}};
}

class CopyLimitTest : public testing_support::GameFixture {
protected:
    void Spawn(const std::string& name, float x) {
        scene().InstantiateByName(name, {x, 0, 0}, engine::IdentityRotation());
    }
    // The x of each root of that name, in scene order.
    std::vector<float> Xs(const std::string& name) {
        std::vector<float> xs;
        for (engine::SceneObject* object : RootsNamed(name))
            xs.push_back(object->transform().position().x);
        return xs;
    }
};

TEST_F(CopyLimitTest, TheLatestCopiesStayAndEachTemplateCountsItsOwn) {
    LoadScenes({{{"objects", {Thing("Can", {9, 0, 0}, json::array())}}}},
               {{"Can", Limited("Can", 3)}, {"Jar", Limited("Jar", 1)}});
    Step();
    for (int x = 0; x < 4; ++x) {
        Spawn("Can", static_cast<float>(x));
        Step();
    }
    // Two in one frame: both start before the frame ends, the older first.
    Spawn("Can", 4);
    Spawn("Can", 5);
    Spawn("Jar", 0);
    Spawn("Jar", 1);
    Step(2);
    // The scene's own "Can" carries no limit: it neither counts nor goes.
    EXPECT_EQ(Xs("Can"), (std::vector<float>{9, 3, 4, 5}));
    EXPECT_EQ(Xs("Jar"), (std::vector<float>{1}));
}

TEST_F(CopyLimitTest, ALimitBelowOneIsRefusedAtLoad) {
    try {
        LoadScenes({{{"objects", json::array({Limited("Can", 0)})}}});
        FAIL() << "loaded";
    } catch (const engine::SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("CopyLimit.limit: must be 1 or more"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
