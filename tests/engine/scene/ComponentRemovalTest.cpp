// Removing one component: at the end of the frame, hooks once, lists and references forget it,
// its object and the rest of it stay.

#include <gtest/gtest.h>

#include <algorithm>

#include "support/Recorder.h"

namespace testing_support {
namespace {

using nlohmann::json;

// Once armed, removes its target (itself when it has none) in its Update.
class Remover : public Recorder {
public:
    // Left empty, the component removes itself.
    engine::Ref<engine::Component> target;
    float delay = 0;
    bool armed = false;
    // The base call comes first so that the Update is logged even in the frame that asks for the
    // removal.
    void Update() override {
        Recorder::Update();
        if (!armed) return;
        // Disarmed before the request, so later Updates of a component that is still there, as
        // with a delay, do not ask again.
        armed = false;
        scene().Destroy(target ? *target : *this, delay);
    }
};

// Removes itself as soon as it is created, as a second singleton does.
class Doubled : public Recorder {
public:
    // Asks for its own removal while AddComponent is still creating it, the earliest hook in which
    // it can.
    void Awake() override {
        Recorder::Awake();
        scene().Destroy(*this);
    }
};

// Takes another component with it when it goes.
class Companion : public Recorder {
public:
    engine::Ref<engine::Component> partner;
    // Runs inside the removal pass, so its request arrives while other removals are being carried
    // out. The partner is used without a check and must be set before this component goes.
    void OnDestroy() override {
        Recorder::OnDestroy();
        scene().Destroy(*partner);
    }
};

// Gives the component a label, which is how log entries and Labelled tell apart several recorders
// on one object.
json Part(const std::string& type, const std::string& label) {
    return {{"type", type}, {"label", label}};
}

class ComponentRemovalTest : public RecorderFixture {
protected:
    // The base must be registered first, as the three types build on Recorder. Base<Recorder> is
    // what lets a scene set label on a Remover, which declares no fields of its own here.
    void RegisterTypes(engine::Registry& registry) override {
        RecorderFixture::RegisterTypes(registry);
        registry.Register<Remover>("Remover").Base<Recorder>();
        registry.Register<Doubled>("Doubled").Base<Recorder>();
        registry.Register<Companion>("Companion").Base<Recorder>();
    }

    // /Holder: Kept, Self (a Remover); /Other: Victim, Hunter (a Remover).
    void SetUp() override {
        RecorderFixture::SetUp();
        LoadScene({{"objects",
                    {{{"name", "Holder"},
                      {"components", {Part("Recorder", "Kept"), Part("Remover", "Self")}}},
                     {{"name", "Other"},
                      {"components", {Part("Recorder", "Victim"), Part("Remover", "Hunter")}}}}}});
        // Runs the first frame and then empties the log, so tests see only the hooks that follow
        // their own actions.
        Step();
        HookLog().clear();
    }

    // Asking for Recorder also finds the types derived from it, so a Remover can be looked up by
    // its label too. An unknown label throws instead of returning a null that a test might use.
    Recorder& Labelled(const std::string& path, const std::string& label) {
        for (Recorder* r : Object(path).GetComponents<Recorder>())
            if (r->label == label) return *r;
        throw std::runtime_error("no " + label + " on " + path);
    }
    Remover& RemoverOf(const std::string& path) { return Get<Remover>(path); }
    Recorder& victim() { return Labelled("/Other", "Victim"); }
    // Sorted, so the tests check which components are enabled and not the order in which the scene
    // lists them.
    std::vector<std::string> EnabledLabels() {
        std::vector<std::string> labels;
        for (Recorder* r : scene().EnabledComponents<Recorder>()) labels.push_back(r->label);
        std::sort(labels.begin(), labels.end());
        return labels;
    }
};

TEST_F(ComponentRemovalTest, RemovingItselfInUpdateTakesEffectAtTheEndOfTheFrame) {
    // The reference does not keep its component alive, so it can show the moment of removal.
    engine::Ref<Remover> self = &RemoverOf("/Holder");
    self->armed = true;
    Step();
    // Its frame runs to the end, then it goes; the rest of its object stays.
    EXPECT_EQ(LogWith("Self."), (std::vector<std::string>{"Self.Update", "Self.LateUpdate",
                                                          "Self.OnDisable", "Self.OnDestroy"}));
    // Victim sits on a later object, so this shows that the removal waits for the LateUpdate of
    // the other objects as well, not just its own.
    EXPECT_GT(LogIndex("Self.OnDisable"), LogIndex("Victim.LateUpdate"));
    EXPECT_FALSE(self);
    EXPECT_EQ(Object("/Holder").components().size(), 1u);
    EXPECT_EQ(Object("/Holder").GetComponent<Remover>(), nullptr);
    EXPECT_TRUE(Object("/Holder").activeSelf());
    EXPECT_EQ(EnabledLabels(), (std::vector<std::string>{"Hunter", "Kept", "Victim"}));

    HookLog().clear();
    Step();
    EXPECT_TRUE(LogWith("Self.").empty());
    EXPECT_EQ(LogCount("Kept.Update"), 1);
    // Using a reference after the removal throws rather than reaching a component that is gone.
    EXPECT_THROW((void)self->armed, engine::MissingReferenceError);
}

// The first request is made before the frame and the second by Hunter during its Update, while
// Victim is still there waiting to go.
TEST_F(ComponentRemovalTest, RemovingAnotherComponentTwiceRunsItsHooksOnce) {
    engine::Ref<Recorder> gone = &victim();
    RemoverOf("/Other").target = &victim();
    RemoverOf("/Other").armed = true;
    scene().Destroy(victim());
    Step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(LogCount("Victim.OnDisable"), 1);
    EXPECT_EQ(LogCount("Victim.OnDestroy"), 1);
    // Hunter is counted because a Remover is a Recorder.
    EXPECT_EQ(Object("/Other").GetComponents<Recorder>().size(), 1u);  // Hunter
    EXPECT_EQ(Transcript("error").size(), 0u);
}

// Kept is due for removal twice, on its own account and as part of Holder. Self has no request of
// its own and goes with the object.
TEST_F(ComponentRemovalTest, AComponentRemovedWithItsObjectInTheSameFrameGoesOnce) {
    scene().Destroy(Labelled("/Holder", "Kept"));
    scene().Destroy(Object("/Holder"));
    Step();
    EXPECT_EQ(LogCount("Kept.OnDestroy"), 1);
    EXPECT_EQ(LogCount("Self.OnDestroy"), 1);
    EXPECT_EQ(scene().FindPath("/Holder"), nullptr);
    EXPECT_EQ(Transcript("error").size(), 0u);
}

// Victim is asked for only when Companion's OnDestroy runs, yet a single Step must see both gone.
TEST_F(ComponentRemovalTest, RemovalsRequestedByRemovalHooksGoInTheSamePass) {
    auto& companion = Object("/Holder").AddComponent<Companion>();
    companion.label = "Companion";
    companion.partner = &victim();
    scene().Destroy(companion);
    Step();
    // Victim's hooks start only after the hook that asked for its removal, which also proves that
    // Companion caused it.
    EXPECT_LT(LogIndex("Companion.OnDestroy"), LogIndex("Victim.OnDisable"));
    EXPECT_EQ(LogCount("Victim.OnDestroy"), 1);
    EXPECT_EQ(Object("/Other").GetComponents<Recorder>().size(), 1u);
}

TEST_F(ComponentRemovalTest, DelayedRemovalWaitsForGameTimeAndOutlivesNothing) {
    // Due after 0.5 seconds. At 0.4 Victim must still be there, and at 0.4 + 0.2 = 0.6 it must be
    // gone.
    scene().Destroy(victim(), 0.5f);
    scene().Destroy(Labelled("/Holder", "Kept"), 0.5f);
    scene().Destroy(Object("/Holder"));  // meanwhile, with its object
    StepSeconds(0.4f);
    EXPECT_EQ(LogCount("Victim.OnDestroy"), 0);
    EXPECT_EQ(LogCount("Kept.OnDestroy"), 1);
    StepSeconds(0.2f);
    EXPECT_EQ(LogCount("Victim.OnDestroy"), 1);
    // Kept went with Holder in the first frame. Its own request comes due here with nothing left
    // to remove, and must neither run the hook again nor log an error.
    EXPECT_EQ(LogCount("Kept.OnDestroy"), 1);
    EXPECT_EQ(Transcript("error").size(), 0u);
}

TEST_F(ComponentRemovalTest, RemovedAsItIsCreatedItNeverStartsNorUpdates) {
    // No label is given, so the log entries carry the object's name, Twin.
    scene().CreateObject("Twin").AddComponent<Doubled>();
    // The second frame would show a Start or Update that came late.
    Step(2);
    EXPECT_EQ(LogWith("Twin."), (std::vector<std::string>{"Twin.Awake", "Twin.OnEnable",
                                                          "Twin.OnDisable", "Twin.OnDestroy"}));
    EXPECT_EQ(Object("/Twin").GetComponent<Doubled>(), nullptr);
}

TEST_F(ComponentRemovalTest, OnAnInactiveObjectOnlyAComponentThatWokeHearsItsRemoval) {
    // Victim's OnDisable belongs to this call, not to the removal, and is cleared from the log
    // below along with the rest.
    Object("/Other").SetActive(false);
    // Added while the object is inactive, so it never wakes, and its removal must leave no entry
    // in the log.
    Object("/Other").AddComponent<Recorder>().label = "Sleeper";
    scene().Destroy(victim());
    scene().Destroy(Labelled("/Other", "Sleeper"));
    HookLog().clear();
    Step();
    // Victim woke earlier and still gets OnDestroy, but no second OnDisable, since it was already
    // disabled.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"Kept.Update", "Self.Update", "Kept.LateUpdate",
                                                   "Self.LateUpdate", "Victim.OnDestroy"}));
    Object("/Other").SetActive(true);
    // Hunter alone is left; activating the object brings back neither of the removed components.
    EXPECT_EQ(Object("/Other").components().size(), 1u);
    EXPECT_EQ(LogCount("Hunter.OnEnable"), 1);
}

}  // namespace
}  // namespace testing_support
