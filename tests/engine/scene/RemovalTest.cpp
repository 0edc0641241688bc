// Removal at the end of the frame, children with it, delayed removal, references after removal.

#include <gtest/gtest.h>

#include "support/Recorder.h"

namespace testing_support {
namespace {

using nlohmann::json;

// Removes its target in Update; a later component checks what it can still see.
class Remover : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    float delay = 0;
    bool armed = false;
    // Logs its request so that the tests can place it among the other hooks of the frame. The
    // target must be set, as it is used without a check.
    void Update() override {
        if (!armed) return;
        // Cleared first, so the request is made once even if the component goes on updating during
        // a delay.
        armed = false;
        HookLog().push_back("remove requested");
        scene().Destroy(*target, delay);
    }
};

// Stands after Doomed in the scene, so its Update runs later in the same frame than the request
// and shows whether the reference still holds.
class Watcher : public engine::Component {
public:
    engine::Ref<Recorder> watched;
    void Update() override { HookLog().push_back(watched ? "watched alive" : "watched empty"); }
};

// Takes another object with it when it goes.
class Companion : public engine::Component {
public:
    engine::Ref<engine::SceneObject> partner;
    // Asks for another removal from within the removal pass. The partner must still exist at that
    // point.
    void OnDestroy() override {
        HookLog().push_back("companion goes");
        scene().Destroy(*partner);
    }
};

class RemovalTest : public RecorderFixture {
protected:
    void RegisterTypes(engine::Registry& registry) override {
        RecorderFixture::RegisterTypes(registry);
        // target is registered so that the scene file can set it by path. armed is not: a test
        // switches it on once the scene is running.
        registry.Register<Remover>("Remover")
            .Field("target", &Remover::target)
            .Field("delay", &Remover::delay);
        registry.Register<Watcher>("Watcher").Field("watched", &Watcher::watched);
        registry.Register<Companion>("Companion").Field("partner", &Companion::partner);
    }

    // Builds four roots: Remover, Doomed, Watcher and Bystander. Their order matters, because the
    // expected logs follow it. Doomed holds Child, with Grandchild below it, and Hidden.
    void SetUp() override {
        RecorderFixture::SetUp();
        json hidden = RecordedObject("Hidden");
        // Inactive from the start, so its recorder never wakes and should hear nothing of its
        // removal.
        hidden["active"] = false;
        LoadScene(
            {{"objects",
              {{{"name", "Remover"},
                {"components", {{{"type", "Remover"}, {"target", "/Doomed"}}}}},
               RecordedObject("Doomed",
                              {RecordedObject("Child", {RecordedObject("Grandchild")}), hidden}),
               {{"name", "Watcher"},
                {"components", {{{"type", "Watcher"}, {"watched", "/Doomed/Child"}}}}},
               RecordedObject("Bystander")}}});
        // Gets the first frame over with, then drops its hooks from the log.
        Step();
        HookLog().clear();
    }
};

// Compares the whole log, so an extra hook, a missing one or a changed order fails. All OnDisable
// calls come before the first OnDestroy, so no object of the group is destroyed while another is
// still enabled.
TEST_F(RemovalTest, RemovedAtEndOfFrameWithItsChildrenDisabledFirstThenDestroyed) {
    engine::Ref<Recorder> child = &Get<Recorder>("/Doomed/Child");
    engine::Ref<engine::SceneObject> doomed = &Object("/Doomed");
    size_t objectsBefore = scene().objectCount();
    Get<Remover>("/Remover").armed = true;
    Step();

    // Until the end of the frame everything is still there and still runs.
    std::vector<std::string> expected = {
        "remove requested", "Doomed.Update", "Child.Update", "Grandchild.Update", "watched alive",
        "Bystander.Update", "Doomed.LateUpdate", "Child.LateUpdate", "Grandchild.LateUpdate",
        "Bystander.LateUpdate",
        // Then: every OnDisable, then every OnDestroy (never-woken Hidden: none).
        "Doomed.OnDisable", "Child.OnDisable", "Grandchild.OnDisable", "Doomed.OnDestroy",
        "Child.OnDestroy", "Grandchild.OnDestroy"};
    EXPECT_EQ(HookLog(), expected);

    EXPECT_FALSE(child);
    EXPECT_FALSE(doomed);
    EXPECT_EQ(scene().FindPath("/Doomed"), nullptr);
    // Doomed, Child, Grandchild and Hidden are four objects; the inactive one is removed with the
    // rest.
    EXPECT_EQ(scene().objectCount(), objectsBefore - 4);
    // Only Doomed was a root, so four roots become three.
    EXPECT_EQ(scene().roots().size(), 3u);

    HookLog().clear();
    Step();
    // Remover is disarmed and logs nothing. Watcher still runs, and now finds its reference empty.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"watched empty", "Bystander.Update",
                                                   "Bystander.LateUpdate"}));
    EXPECT_THROW((void)child->label, engine::MissingReferenceError);
}

TEST_F(RemovalTest, RefReadsValidUntilTheEndOfTheFrameEvenWhenRemovedOutsideHooks) {
    engine::Ref<engine::SceneObject> doomed = &Object("/Doomed");
    // Called between frames, with no hook running; the removal still waits for the next end of
    // frame.
    scene().Destroy(Object("/Doomed"));
    EXPECT_TRUE(doomed);
    // The mark is set at once, so code can tell that an object is on its way out while references
    // to it still work.
    EXPECT_TRUE(doomed->IsBeingRemoved());
    Step();
    EXPECT_FALSE(doomed);
    EXPECT_EQ(LogCount("Doomed.OnDestroy"), 1);
}

// Child is asked for after its parent and so is due both ways, while Grandchild is reached only
// through its parents.
TEST_F(RemovalTest, RemovingTwiceOrRemovingAChildWithItsParentRemovesOnce) {
    scene().Destroy(Object("/Doomed"));
    scene().Destroy(Object("/Doomed"));
    scene().Destroy(Object("/Doomed/Child"));
    Step();
    EXPECT_EQ(LogCount("Doomed.OnDestroy"), 1);
    EXPECT_EQ(LogCount("Child.OnDestroy"), 1);
    EXPECT_EQ(LogCount("Grandchild.OnDestroy"), 1);
}

// The removal is due after 0.5 seconds of game time. 0.4 is too little, a second at time scale 0
// adds nothing, and 0.2 more makes 0.6.
TEST_F(RemovalTest, DelayedRemovalWaitsForGameTime) {
    Get<Remover>("/Remover").delay = 0.5f;
    Get<Remover>("/Remover").armed = true;
    Step();
    StepSeconds(0.4f);
    EXPECT_NE(scene().FindPath("/Doomed"), nullptr);
    EXPECT_EQ(LogCount("Doomed.OnDestroy"), 0);

    // A time scale of 0 holds it.
    engine().time.timeScale = 0;
    StepSeconds(1.0f);
    EXPECT_NE(scene().FindPath("/Doomed"), nullptr);

    // The request survives the pause and goes on from where it stood, rather than starting its
    // delay again.
    engine().time.timeScale = 1;
    StepSeconds(0.2f);
    EXPECT_EQ(scene().FindPath("/Doomed"), nullptr);
    EXPECT_EQ(LogCount("Doomed.OnDestroy"), 1);
    EXPECT_EQ(LogCount("Grandchild.OnDestroy"), 1);
}

// Child goes with Doomed in the first frame. When its own request comes due within the following
// second, there is nothing left to remove and no error is logged.
TEST_F(RemovalTest, DelayedRemovalOfAnObjectRemovedMeanwhileIsHarmless) {
    scene().Destroy(Object("/Doomed/Child"), 0.5f);
    scene().Destroy(Object("/Doomed"));
    Step();
    StepSeconds(1.0f);
    EXPECT_EQ(LogCount("Child.OnDestroy"), 1);
    EXPECT_EQ(Transcript("error").size(), 0u);
}

TEST_F(RemovalTest, ObjectsRemovedByRemovalHooksGoInTheSamePass) {
    engine::Ref<Recorder> bystander = &Get<Recorder>("/Bystander");
    // partner can be set after the component is created, since it is first used in OnDestroy.
    Object("/Doomed/Child").AddComponent<Companion>().partner = &Object("/Bystander");
    scene().Destroy(Object("/Doomed"));
    Step();
    EXPECT_FALSE(bystander);
    // Bystander is no relation of Doomed and goes only because Companion's hook asked for it,
    // within the same Step.
    EXPECT_LT(LogIndex("companion goes"), LogIndex("Bystander.OnDisable"));
    EXPECT_EQ(LogCount("Bystander.OnDestroy"), 1);
}

// A reference has to stand for one particular object, not for the place in memory where it was
// kept.
TEST_F(RemovalTest, ReferencesToTheRemovedStayEmptyWhenNewThingsTakeTheirPlace) {
    engine::Ref<engine::SceneObject> object = &Object("/Bystander");
    engine::Ref<Recorder> component = &Get<Recorder>("/Bystander");
    scene().Destroy(Object("/Bystander"));
    Step();
    // Things made after the removal may be kept where the removed ones were kept.
    std::vector<engine::Ref<engine::SceneObject>> madeObjects;
    std::vector<engine::Ref<Recorder>> madeComponents;
    // Making several objects gives the freed places a chance to be used again.
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& made = scene().CreateObject("Made");
        madeObjects.emplace_back(made);
        madeComponents.emplace_back(made.AddComponent<Recorder>());
    }
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    // The new references must hold as well, otherwise a place that had once been emptied could
    // make its next user read as gone.
    for (size_t i = 0; i < madeObjects.size(); ++i) {
        EXPECT_TRUE(madeObjects[i]) << i;
        EXPECT_TRUE(madeComponents[i]) << i;
    }
}

// Hidden never woke, so there is no OnDisable or OnDestroy for it to hear.
TEST_F(RemovalTest, InactiveObjectIsRemovedWithoutHooks) {
    scene().Destroy(Object("/Doomed/Hidden"));
    Step();
    EXPECT_EQ(scene().FindPath("/Doomed/Hidden"), nullptr);
    EXPECT_TRUE(LogWith("Hidden.").empty());
    // Of Doomed's two children only Child is left.
    EXPECT_EQ(Object("/Doomed").transform().childCount(), 1);
}

}  // namespace
}  // namespace testing_support
