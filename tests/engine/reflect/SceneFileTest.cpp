// What a good scene file builds: references (forward, with a component), templates with
// relative references, instance overrides, bound calls that start sequences.

#include <gtest/gtest.h>

#include "engine/reflect/SceneError.h"
#include "support/Link.h"

namespace testing_support {
namespace {

using nlohmann::json;

class SceneFileTest : public SceneFileFixture {
protected:
    // A turret: its Link points at its own root and muzzle, and fires by hiding its muzzle.
    static json Turret() {
        // Paths without a leading slash start at the root of the template, and "." is that root.
        // The two onFire calls run in the order listed: the first acts on an object and names no
        // component, the second calls a method of the Link.
        json link = {{"type", "Link"},
                     {"target", "Base/Muzzle"},
                     {"recorder", {{"path", "."}, {"component", "Recorder"}}},
                     {"prefab", "Turret"},  // a template may name itself
                     {"onFire",
                      {{{"target", "Base/Muzzle"}, {"method", "SetActive"}, {"arg", false}},
                       {{"target", "."}, {"component", "Link"}, {"method", "Blink"}}}}};
        // The label is what the hooks write to the log, so the root shows up as "turret.Awake"
        // whatever name an instance gives it.
        return {{"name", "Turret"},
                {"tag", "Enemy"},
                {"components", {{{"type", "Recorder"}, {"label", "turret"}}, link}},
                {"children", {{{"name", "Base"}, {"children", {RecordedObject("Muzzle")}}}}}};
    }
};

TEST_F(SceneFileTest, ReferencesMayPointForwardAndNameAComponent) {
    // Early stands first in the file and points at objects that come after it, so references can
    // be resolved only once all objects exist.
    json early = {{"name", "Early"},
                  {"components",
                   {{{"type", "Link"},
                     {"target", "/Late/Deep"},
                     {"recorder", {{"path", "/Late"}, {"component", "Recorder"}}},
                     {"targets", {"/Late", "/Late/Deep", nullptr}}}}}};
    LoadScene({{"objects", {early, RecordedObject("Late", {RecordedObject("Deep")})}}});
    Link& link = Get<Link>("/Early");
    EXPECT_EQ(link.target.Get(), &Object("/Late/Deep"));
    EXPECT_EQ(link.recorder.Get(), &Get<Recorder>("/Late"));
    // The null entry keeps its place as an empty reference; dropping it would give 2 and shift
    // later entries. An assert, since the next lines index into the list.
    ASSERT_EQ(link.targets.size(), 3u);
    EXPECT_EQ(link.targets[1].Get(), &Object("/Late/Deep"));
    EXPECT_FALSE(link.targets[2]);
}

TEST_F(SceneFileTest, ReferencePathsTakeTheFirstRootAndChildOfEachName) {
    json early = {{"name", "Early"},
                  {"components", {{{"type", "Link"}, {"targets", {"/Twin", "/Twin/Mark"}}}}}};
    // Two children share the name Mark, so "/Twin/Mark" is ambiguous both at the root and below
    // it.
    json first = RecordedObject("Twin", {RecordedObject("Mark"), RecordedObject("Mark")});
    json second = RecordedObject("Twin", {RecordedObject("Other")});
    // Other exists, but under the second Twin. The load must fail and not go back to try another
    // root of the same name.
    json strayed = {
        {"objects",
         {first,
          second,
          {{"name", "Stray"}, {"components", {{{"type", "Link"}, {"target", "/Twin/Other"}}}}}}}};
    LoadScenes({{{"objects", {early, first, second}}}, strayed});
    // Roots keep the order of the file: Early is 0, the first Twin 1, the second Twin 2.
    const engine::Transform& firstTwin = *scene().roots()[1];
    Link& link = Get<Link>("/Early");
    ASSERT_EQ(link.targets.size(), 2u);
    EXPECT_EQ(link.targets[0].Get(), &firstTwin.gameObject());
    EXPECT_EQ(link.targets[1].Get(), &firstTwin.GetChild(0).gameObject());
    // The path goes through the first Twin only, which has no Other.
    EXPECT_THROW(engine().scenes.LoadNow(1), engine::SceneError);
}

TEST_F(SceneFileTest, TemplateInstancesResolveRelativeReferencesToTheirOwnObjects) {
    // Left overrides the name and position and keeps the template's tag. Right overrides the tag
    // and starts inactive, so each shows what the other leaves alone.
    json first = {
        {"template", "Turret"}, {"name", "Left"}, {"transform", {{"position", {-5, 0, 0}}}}};
    json second = {{"template", "Turret"}, {"name", "Right"}, {"tag", "Boss"}, {"active", false}};
    json aim = {{"name", "Aim"},
                {"components", {{{"type", "Link"}, {"target", "/Right/Base/Muzzle"}}}}};
    LoadScenes({{{"objects", {aim, first, second}}}}, {{"Turret", Turret()}});
    // Scene paths see the instance under its override name.
    EXPECT_EQ(Get<Link>("/Aim").target.Get(), &Object("/Right/Base/Muzzle"));

    Link& left = Get<Link>("/Left");
    Link& right = Get<Link>("/Right");
    // Both Links come from the same text "Base/Muzzle", yet each must find the muzzle below its
    // own root.
    EXPECT_EQ(left.target.Get(), &Object("/Left/Base/Muzzle"));
    EXPECT_EQ(right.target.Get(), &Object("/Right/Base/Muzzle"));
    EXPECT_EQ(left.recorder.Get(), &Get<Recorder>("/Left"));
    EXPECT_EQ(Object("/Left").tag, "Enemy");
    EXPECT_EQ(Object("/Right").tag, "Boss");
    EXPECT_EQ(Object("/Left").transform().position(), engine::Vector3(-5, 0, 0));
    EXPECT_FALSE(Object("/Right").activeSelf());
    // Only the active instance woke.
    EXPECT_EQ(LogCount("turret.Awake"), 1);
    // Right's muzzle is active itself but sits under an inactive root, so it does not wake and the
    // count stays at 1.
    EXPECT_EQ(LogCount("Muzzle.Awake"), 1);

    // Clears away the start-up lines, so that the log compared below holds just what Invoke()
    // causes.
    Step();
    HookLog().clear();
    left.onFire.Invoke();
    EXPECT_FALSE(Object("/Left/Base/Muzzle").activeSelf());
    EXPECT_TRUE(Object("/Right/Base/Muzzle").activeSelf());
    // The order proves that the calls ran as listed: hiding the muzzle logs OnDisable before Blink
    // logs its first line.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"Muzzle.OnDisable", "blink on"}));
    // Blink goes on over time: its second line appears in a later frame and not during Invoke().
    Step();
    EXPECT_EQ(LogCount("blink off"), 1);

    // A runtime copy from the self-reference is wired to itself, not to the originals.
    engine::SceneObject& copy = scene().Instantiate(
        left.prefab, {0, 0, 9}, engine::IdentityRotation(), &Object("/Left").transform());
    // The copy takes the name in the template, Turret, and not the name Left that the instance was
    // given in the scene.
    EXPECT_EQ(copy.Path(), "/Left/Turret");
    EXPECT_EQ(copy.GetComponent<Link>()->target.Get(), &Object("/Left/Turret/Base/Muzzle"));
}

// A run's settings (--set) win over the file, for every component of the type, at every load.
TEST_F(SceneFileTest, FieldSettingsGiveEveryComponentOfTheTypeTheirText) {
    // The file sets a label of its own here, which shows that the setting replaces a value and
    // does not merely fill a gap.
    json labelled = {{"name", "Labelled"},
                     {"components", {{{"type", "Recorder"}, {"label", "from the file"}}}},
                     {"children", {RecordedObject("Inner")}}};
    // A Link has no label: the load would refuse one given to it.
    json link = {{"name", "Other"}, {"components", {{{"type", "Link"}}}}};
    // The settings are given to a running engine, so it has to be started by hand before the scene
    // is loaded.
    StartEngine();
    engine().scenes.SetFieldSettings({{"Recorder", "label", "from the run"}});
    LoadScene({{"objects", {labelled, link}}});
    EXPECT_EQ(Get<Recorder>("/Labelled").label, "from the run");
    EXPECT_EQ(Get<Recorder>("/Labelled/Inner").label, "from the run");
    // The reload is a request that the next Step() carries out. The Recorder is looked up again
    // afterwards because the reload builds new objects.
    engine().scenes.ReloadActiveScene();
    Step();
    EXPECT_EQ(Get<Recorder>("/Labelled").label, "from the run");
}

TEST_F(SceneFileTest, AbsolutePathInATemplateAndRelativePathInASceneAreErrors) {
    // In both cases an object called Bad does exist, so the form of the path is what is wrong:
    // templates need relative paths, scenes absolute ones.
    json absolute = {{"name", "Bad"}, {"components", {{{"type", "Link"}, {"target", "/Bad"}}}}};
    json relative = {
        {"objects", {{{"name", "Bad"}, {"components", {{{"type", "Link"}, {"target", "Bad"}}}}}}}};
    // Scene 0 is empty, so the final count of 0 shows that neither failure left an object behind.
    // Empty braces would give a null here, hence json::array().
    LoadScenes({{{"objects", json::array()}}, relative}, {{"Absolute", absolute}});
    try {
        scene().InstantiateByName("Absolute", {0, 0, 0}, engine::IdentityRotation());
        ADD_FAILURE() << "instantiated a broken template";
    } catch (const engine::SceneError& e) {
        // The message names the template's file, and the object by its path inside the template.
        EXPECT_NE(std::string(e.what()).find("mode/templates/Absolute.json: /Bad: Link.target"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_THROW(engine().scenes.LoadNow(1), engine::SceneError);
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(SceneFileTest, ATemplateThatContainsItselfIsAnErrorNotARunaway) {
    // Loop holds itself directly, while Ping and Pong hold each other, so a check of a template
    // against its own children alone would miss the second case.
    json loop = {{"name", "Loop"}, {"children", {{{"template", "Loop"}}}}};
    json ping = {{"name", "Ping"}, {"children", {{{"template", "Pong"}}}}};
    json pong = {{"name", "Pong"}, {"children", {{{"template", "Ping"}}}}};
    json start = {{"objects", {RecordedObject("Keep")}}};
    json loopScene = {{"objects", json::array({{{"template", "Loop"}}})}};
    json pingScene = {{"objects", json::array({{{"template", "Ping"}}})}};
    LoadScenes({start, loopScene, pingScene}, {{"Loop", loop}, {"Ping", ping}, {"Pong", pong}});
    for (int index : {1, 2}) {
        try {
            engine().scenes.LoadNow(index);
            ADD_FAILURE() << "loaded scene " << index;
        } catch (const engine::SceneError& e) {
            // Asks for this wording because a cycle would also run into the depth limit, whose
            // message would not tell the author what is wrong.
            EXPECT_NE(std::string(e.what()).find("contains itself"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(scene().buildIndex(), 0);
}

}  // namespace
}  // namespace testing_support
