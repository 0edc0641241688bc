/*
 * Builds a whole runner level as JSON, together with the templates its objects spawn from, and
 * offers a fixture that loads both. RunnerScene joins the smaller builders into one list of root
 * objects. Components find each other through path strings such as /Canvas/HUD/CoinPanel, so
 * renaming or moving a node means changing the strings in the other builders too. LoadLevel must
 * run first in a test, because the fixture's other helpers look into the loaded scene. Touch calls
 * the runner's trigger reaction directly, with no physics step in between.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/GameFixture.h"
#include "game/economy/UIManager.h"
#include "game/runner/Player.h"
#include "support/SceneObjects.h"

namespace runner_test {

using json = nlohmann::json;

using testing_support::CameraObject;
using testing_support::Node;
using testing_support::Vec;

// Replaces the whole transform entry, so a rotation or scale already set on the node would be
// lost. The node is taken by value, which leaves the caller's copy as it was.
inline json At(json node, const engine::Vector3& position) {
    node["transform"] = {{"position", Vec(position)}};
    return node;
}

// The brace levels matter: nlohmann::json turns a list whose members are all pairs starting with a
// string into an object, and other lists into arrays. The inner braces here make one component and
// the outer pair makes the component list around it; with one level fewer, a bare object would be
// passed.
inline json Sound(const std::string& name, const std::string& clip, float length = 0.5f) {
    return Node(name, {{{"type", "AudioSource"}, {"clip", clip}, {"clipLength", length}}});
}

// The text starts empty, so whatever a test reads here later was written after the scene was
// described.
inline json Label(const std::string& name, const std::string& type = "TextLabel") {
    return Node(name, {{{"type", "RectTransform"}}, {{"type", type}, {"text", ""}}});
}

// Where the runner stands when a scene starts; off the origin so screen and world points differ.
inline const engine::Vector3 kRunnerStart{1, 0, 4};

// The runner with everything its reactions reach: sounds, animator, stack holder (first
// child), joint point and model. `extra` adds components to the runner's object.
inline json Runner(json playerFields = json::object(), json extra = json::array()) {
    // Values starting with a slash are paths in the scene, while bare names such as Spark or
    // CratePiece must match an entry of RunnerTemplates. The offset of 0.5 is the height step of
    // the stack, giving pieces at 0, 0.5 and 1.0. Changing it breaks the heights StackingTest
    // expects.
    json player = {{"type", "Player"},
                   {"anim", "/Player"},
                   {"m_AudioSourceAttack", "/Player/AttackSound"},
                   {"m_AudioSourceHit", "/Player/HitSound"},
                   {"helicopter", "/Helicopter"},
                   {"scoreParticles", {"Spark", "Spark", "Blood"}},
                   {"currentScoreUI", "/Canvas/CurrentScore"},
                   {"rescueText", "/Canvas/RescueText"},
                   {"virtualCamera", "/FollowCam"},
                   {"playerModel", "/Player/Model"},
                   {"crate", {"CratePiece", "CardboardPiece", "IcePiece"}},
                   {"offset", 0.5},
                   {"jointPoint", "/Player/JointPoint"},
                   {"banknoteUI", "BanknoteIcon"},
                   {"plankUI", "PlankIcon"},
                   {"jewelUI", "JewelIcon"},
                   {"panelB", "/Canvas/HUD/CoinPanel"},
                   {"panelP", "/Canvas/HUD/PlankPanel"},
                   {"panelJ", "/Canvas/HUD/JewelPanel"},
                   {"panel", "/Canvas/HUD/PlankPanel"}};
    // A caller's field replaces the default of the same key whole, lists included, and an unknown
    // key is added. This has to happen before `components` is built, since that takes a copy of
    // `player`.
    for (auto& [key, value] : playerFields.items()) player[key] = value;
    json components = {
        {{"type", "AudioSource"}, {"clip", "walk"}, {"clipLength", 1.0}, {"loop", true}},
        {{"type", "Animator"}},
        player};
    // Extra components come after Player in the list. `extra` must be an array, because iterating
    // a single component object would append its field values one by one.
    for (auto& c : extra) components.push_back(c);
    // Stack has to stay ahead of its siblings: a node placed before it would become the first
    // child and be taken for the holder. The positions of the children are relative to the runner,
    // so JointPoint at {0, 1, 1} starts at {1, 1, 5} in the world.
    json node = At(Node("Player", components,
                        {Node("Stack"), At(Node("JointPoint"), {0, 1, 1}), Node("Model"),
                         Sound("AttackSound", "attack", 1), Sound("HitSound", "hit", 1)}),
                   kRunnerStart);
    node["tag"] = "Player";
    return node;
}

// `text` is the name of the child label, not its content: Panel("CoinPanel", "CoinText") yields
// the path CoinPanel/CoinText that InGameView's coinText field ends with.
inline json Panel(const std::string& name, const std::string& text) {
    return Node(name, {{{"type", "RectTransform"}}, {{"type", "Image"}}},
                {Label(text, "RichTextLabel")});
}

// The canvas: the HUD starts hidden, as it does until play begins.
inline json Canvas() {
    // The view's paths are absolute and repeat the names of the children listed below them, so
    // both sides have to change together.
    json hud = Node("HUD",
                    {{{"type", "RectTransform"}},
                     {{"type", "InGameView"},
                      {"cLevelText", "/Canvas/HUD/CLevelText"},
                      {"nLevelText", "/Canvas/HUD/NLevelText"},
                      {"fill", "/Canvas/HUD/Fill"},
                      {"coinText", "/Canvas/HUD/CoinPanel/CoinText"},
                      {"plankText", "/Canvas/HUD/PlankPanel/PlankText"},
                      {"jewelText", "/Canvas/HUD/JewelPanel/JewelText"},
                      {"feedbackText", "/Canvas/HUD/FeedbackText"},
                      {"feedbackMessages", {"Great!", "Super!", "Wow!"}},
                      {"textwaitInterval", 0.02},
                      {"feedbacktextPos", Vec({0, 100, 0})}}},
                    {Label("CLevelText"), Label("NLevelText"), Node("Fill", {{{"type", "Image"}}}),
                     At(Panel("CoinPanel", "CoinText"), {-380, 740, 0}),
                     At(Panel("PlankPanel", "PlankText"), {0, 740, 0}),
                     At(Panel("JewelPanel", "JewelText"), {380, 740, 0}),
                     Node("MissionMenu", {{{"type", "RectTransform"}}}),
                     Label("FeedbackText", "RichTextLabel")});
    hud["active"] = false;
    // Unlike the HUD and the lose view, the menu gets no inactive flag here, so a scene opens with
    // the menu as the view in front of the player.
    json mainMenu =
        Node("MainMenuView",
             {{{"type", "MainMenuView"},
               {"playButton", "/Canvas/MainMenuView/PlayButton"},
               {"coinText", "/Canvas/MainMenuView/CoinText"}}},
             {Node("PlayButton", {{{"type", "Button"}}}), Label("CoinText", "RichTextLabel")});
    json lose =
        Node("LoseView", {{{"type", "LoseView"}, {"loseButton", "/Canvas/LoseView/LoseButton"}}},
             {Node("LoseButton", {{{"type", "Button"}}})});
    lose["active"] = false;
    return Node("Canvas", {{{"type", "Canvas"}}},
                {hud, mainMenu, lose, Label("CurrentScore"), Label("RescueText"),
                 Label("CoinLabel"), Label("HighScoreLabel"), Label("TestLabel")});
}

// The audio manager with its five sound slots (/AudioManager/Sfx0 to Sfx4) and the level music.
inline json AudioManagerObject() {
    // The two lists are filled in step: `sfx` holds the paths the manager refers to and `sounds`
    // the child objects behind them. For i = 2 these are /AudioManager/Sfx2 and a source named
    // Sfx2 with the clip sfx-2, which lets SfxPlays(2) find slot 2 by its path.
    json sfx = json::array();
    json sounds = json::array();
    for (int i = 0; i < 5; ++i) {
        sfx.push_back("/AudioManager/Sfx" + std::to_string(i));
        sounds.push_back(Sound("Sfx" + std::to_string(i), "sfx-" + std::to_string(i)));
    }
    // The music joins the children but not `sfx`, so it takes up no slot number.
    sounds.push_back(Sound("LevelMusic", "level-music", 60));
    return Node(
        "AudioManager",
        {{{"type", "AudioManager"}, {"levelMusic", "/AudioManager/LevelMusic"}, {"sfx", sfx}}},
        sounds);
}

// A runner level: level flow with mission 2 counting five drops, wallet, sounds, particles,
// score, camera rigs and the runner. `extra` objects join at the root.
inline json RunnerScene(json playerFields = json::object(), json extra = json::array(),
                        json runnerComponents = json::array()) {
    // Starts inactive, and GameManager's timelines list refers to it by path, so it must stay a
    // root object with this name.
    json timeline = Node("Timeline0");
    timeline["active"] = false;
    // The per-mission lists have three entries to match a levelCount of 3. Index 2 alone has
    // tasks, five remaining of five, and none of the three missions has a completion action
    // attached. A test that raises levelCount should lengthen these lists as well.
    json objects = {
        Node("GameManager", {{{"type", "GameManager"},
                              {"levelCount", 3},
                              {"enemyCount", {0, 0, 0}},
                              {"levelNo", "/LevelLabel"},
                              {"remainingTasks", {0, 0, 5}},
                              {"totalTasks", {0, 0, 5}},
                              {"clearedTasks", {0, 0, 0}},
                              {"OnMissionComplete", {json::array(), json::array(), json::array()}},
                              {"timelines", {"/Timeline0"}}}}),
        Node("LevelLabel", {{{"type", "TextLabel3D"}}}),
        timeline,
        Node("UIManager", {{{"type", "UIManager"},
                            {"inGameView", "/Canvas/HUD"},
                            {"loseView", "/Canvas/LoseView"},
                            {"mainMenuView", "/Canvas/MainMenuView"},
                            {"missionMenu", "/Canvas/HUD/MissionMenu"}}}),
        AudioManagerObject(),
        Node("FXManager", {{{"type", "FXManager"}, {"scoreParticles", {"Spark", "Spark"}}}}),
        Node("Score", {{{"type", "Score"},
                        {"coinText", "/Canvas/CoinLabel"},
                        {"highScoreUI", "/Canvas/HighScoreLabel"},
                        {"testText", "/Canvas/TestLabel"}}}),
        CameraObject({0, 5, -10}),
        Node("FollowCam", {{{"type", "VirtualCamera"}, {"follow", "/Player"}}}),
        Node("Helicopter", {{{"type", "Animator"}, {"enabled", false}}}),
        Runner(std::move(playerFields), std::move(runnerComponents)),
        Canvas(),
    };
    // Appended after the standard objects, at the root, so their paths are a slash and their name.
    // An empty array adds nothing.
    for (auto& o : extra) objects.push_back(o);
    return {{"objects", objects}};
}

// Writes no transform, so a template brings the default place with it. StackingTest relies on that
// when it expects a stacked piece at local position zero and scale one.
inline json Simple(const std::string& name, json components = json::array()) {
    return {{"name", name}, {"components", std::move(components)}};
}

// Each pair holds the name that components spawn by and the object to copy, which carries the same
// name. The three stack pieces have no components and differ in name alone, and that name is what
// PieceChoiceTest compares.
inline std::vector<std::pair<std::string, json>> RunnerTemplates() {
    json effect = {{{"type", "ParticleEffect"}, {"lifetime", 1}}};
    json icon = {{{"type", "RectTransform"}}, {{"type", "Image"}}};
    return {{"Spark", Simple("Spark", effect)},
            {"Blood", Simple("Blood", effect)},
            {"BanknoteIcon", Simple("BanknoteIcon", icon)},
            {"PlankIcon", Simple("PlankIcon", icon)},
            {"JewelIcon", Simple("JewelIcon", icon)},
            {"CratePiece", Simple("CratePiece")},
            {"CardboardPiece", Simple("CardboardPiece")},
            {"IcePiece", Simple("IcePiece")}};
}

// A runner level loaded and through its first frame.
class RunnerFixture : public testing_support::GameFixture {
protected:
    // The three arguments go to RunnerScene in the same order, and the outer braces make a list of
    // one scene. The step at the end lets the objects live through a frame before a test calls
    // into them.
    void LoadLevel(json playerFields = json::object(), json extra = json::array(),
                   json runnerComponents = json::array()) {
        LoadScenes(
            {RunnerScene(std::move(playerFields), std::move(extra), std::move(runnerComponents))},
            RunnerTemplates());
        Step();
    }

    // Goes through the singleton of the loaded scene, as wallet() does, so calling either before
    // LoadLevel has no object to refer to.
    game::Player& player() { return *game::Player::instance; }
    game::UIManager& wallet() { return *game::UIManager::instance; }
    engine::Animator& anim() { return Get<engine::Animator>("/Player"); }
    // How often the audio manager's sound in this slot started.
    int SfxPlays(int slot) { return PlayCount("/AudioManager/Sfx" + std::to_string(slot)); }

    // A new object with a trigger volume, far from the runner so physics leaves it alone.
    engine::Collider& Thing(const std::string& name, const std::string& tag) {
        // Returns the collider because that is what Touch takes; gameObject() on it leads back to
        // the object when a test wants to add components.
        engine::SceneObject& object = scene().CreateObject(name);
        object.tag = tag;
        object.transform().SetPosition({100, 0, 0});
        auto& collider = object.AddComponent<engine::BoxCollider>();
        collider.isTrigger = true;
        return collider;
    }

    // The runner's reaction to `other` entering its volume.
    void Touch(engine::Collider& other) { player().OnTriggerEnter(other); }

    // Direct children only, in sibling order, copied into a new vector. The list does not follow
    // later changes, and its pointers must not be used once the objects are destroyed.
    std::vector<engine::SceneObject*> ChildrenOf(const std::string& path) {
        std::vector<engine::SceneObject*> children;
        for (engine::Transform* child : Object(path).transform().children())
            children.push_back(&child->gameObject());
        return children;
    }
};

}  // namespace runner_test
