// Load order, late waking, runtime spawns, frame order and error containment.

#include <gtest/gtest.h>

#include "engine/reflect/Registry.h"
#include "engine/script/TimedSequence.h"
#include "support/Recorder.h"

namespace testing_support {
namespace {

using engine::Quaternion;
using engine::Vector3;
using nlohmann::json;

// Spawns its template (by reference or by name) in the Update of the frame it is told to.
class Spawner : public engine::Component {
public:
    engine::TemplateRef prefab;
    // When this is empty the spawner uses prefab instead.
    std::string prefabName;
    bool spawnNow = false;
    // Set by the latest spawn and null before the first. The scene holds the object, so this
    // pointer doesn't keep it alive.
    engine::SceneObject* spawned = nullptr;

    void Update() override {
        if (!spawnNow) return;
        // Cleared before spawning, so one request is tried once even if the spawn throws.
        spawnNow = false;
        // The two marks enclose the call, so a hook logged between them ran inside Instantiate and
        // not later in the frame.
        HookLog().push_back("spawn begin");
        spawned =
            prefabName.empty()
                ? &scene().Instantiate(prefab, {1, 2, 3}, engine::IdentityRotation())
                : &scene().InstantiateByName(prefabName, {4, 5, 6}, engine::IdentityRotation());
        HookLog().push_back("spawn end");
    }
};

// Records where it is at its creation step.
class PoseProbe : public engine::Component {
public:
    void Awake() override {
        // Reading the position in Awake proves that the pose was set before the object woke. The
        // cast to int drops fractions, so the tests spawn at whole coordinates.
        Vector3 p = transform().position();
        HookLog().push_back("probe at " + std::to_string(int(p.x)) + "," +
                            std::to_string(int(p.y)) + "," + std::to_string(int(p.z)));
    }
};

// Goes through an empty reference in Update.
class Careless : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    // The test leaves target out of the scene, so this fails in every Update and gives the engine
    // an error to report.
    void Update() override { target->SetActive(false); }
};

// Takes part in every step of a frame once it has started.
class FrameProbe : public engine::Component {
public:
    void Ping() { HookLog().push_back("delayed"); }
    void Clicked() { HookLog().push_back("click"); }
    engine::TimedSequence Resume() {
        // The wait puts the entry in the frame after Start, beside the other steps being compared.
        co_await engine::NextFrame();
        HookLog().push_back("sequence");
    }
    void Start() override {
        // Everything set up here reports in the next frame, in frame order.
        StartSequence(Resume());
        // Ping is found by name, which is why it is registered as a method. The delay of about
        // 0.008 s has run out by the next frame.
        Invoke("Ping", 0.5f / 60.0f);
        engine().tweens.Add(*this, 10, {}, [](float) {
            // Repeated calls in a row leave a single entry, and nothing is logged while the log is
            // empty. The entry therefore marks where tweens fall in the frame, not how often they
            // ran.
            if (!HookLog().empty() && HookLog().back() != "tween") HookLog().push_back("tween");
        });
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override {
        Note("LateUpdate");
        // Tied to the second frame of the engine, so a test that uses this component must count
        // its steps: one to set up, one to observe.
        if (engine().time.frameCount == 2) scene().Destroy(gameObject());
    }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& hook) { HookLog().push_back(hook); }
};

// Hides its target in its creation step, as a menu hides its panels.
class Hider : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    // Works on the target before it has woken, provided that this object comes earlier in the
    // scene.
    void Awake() override { target->SetActive(false); }
};

// Counts fixed steps and the step length seen inside them.
class FixedCounter : public engine::Component {
public:
    int steps = 0;
    float lastDelta = 0;
    void FixedUpdate() override {
        ++steps;
        // Read inside the step, because deltaTime holds the fixed step length only there; after
        // the frame it is the frame time again.
        lastDelta = engine().time.deltaTime;
    }
};

class LifecycleTest : public RecorderFixture {
protected:
    void RegisterTypes(engine::Registry& registry) override {
        RecorderFixture::RegisterTypes(registry);
        registry.Register<Spawner>("Spawner")
            .Field("prefab", &Spawner::prefab)
            .Field("prefabName", &Spawner::prefabName);
        registry.Register<PoseProbe>("PoseProbe");
        registry.Register<Careless>("Careless").Field("target", &Careless::target);
        // Methods are registered so that they can be called by name: Ping through Invoke and
        // Clicked from the onClick list of a button.
        registry.Register<FrameProbe>("FrameProbe")
            .Method("Ping", &FrameProbe::Ping)
            .Method("Clicked", &FrameProbe::Clicked);
        registry.Register<Hider>("Hider").Field("target", &Hider::target);
        registry.Register<FixedCounter>("FixedCounter");
    }

    // Three cases side by side: A, B and C form an active chain, D is inactive with E below it,
    // and F is active but its Recorder is disabled. E isn't marked inactive itself; it waits only
    // because of D.
    static json Scene() {
        json inactive = RecordedObject("D", json::array({RecordedObject("E")}));
        inactive["active"] = false;
        json disabled = {{"name", "F"},
                         {"components", {{{"type", "Recorder"}, {"enabled", false}}}}};
        return {{"objects",
                 {RecordedObject("A", {RecordedObject("B", {RecordedObject("C")})}), inactive,
                  disabled}}};
    }
};

TEST_F(LifecycleTest, AwakeForAllThenOnEnableForAllBeforeAnyStart) {
    LoadScene(Scene());
    // F wakes because its object is active, but has no OnEnable because its component is disabled.
    // D and E don't appear at all.
    std::vector<std::string> expected = {"A.Awake",    "B.Awake",    "C.Awake",   "F.Awake",
                                         "A.OnEnable", "B.OnEnable", "C.OnEnable"};
    EXPECT_EQ(HookLog(), expected);

    Step();
    // Every Start comes before the first Update, and every Update before the first LateUpdate;
    // within a step, parents come before children.
    expected.insert(expected.end(), {"A.Start", "B.Start", "C.Start", "A.Update", "B.Update",
                                     "C.Update", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"});
    EXPECT_EQ(HookLog(), expected);
    EXPECT_EQ(LogWith("D.").size(), 0u);
    EXPECT_EQ(LogWith("E.").size(), 0u);
}

TEST_F(LifecycleTest, DisabledComponentWakesButStartsOnlyOnceEnabled) {
    LoadScene(Scene());
    Step(3);
    EXPECT_EQ(LogWith("F."), std::vector<std::string>{"F.Awake"});

    Get<Recorder>("/F").SetEnabled(true);
    // OnEnable runs inside SetEnabled, whereas Start waits for the next frame.
    EXPECT_EQ(HookLog().back(), "F.OnEnable");
    HookLog().clear();
    Step();
    EXPECT_EQ(LogWith("F."), (std::vector<std::string>{"F.Start", "F.Update", "F.LateUpdate"}));

    Get<Recorder>("/F").SetEnabled(false);
    EXPECT_EQ(HookLog().back(), "F.OnDisable");
    HookLog().clear();
    Step();
    EXPECT_EQ(LogWith("F.").size(), 0u);
}

TEST_F(LifecycleTest, InactiveObjectWakesTheFirstTimeItBecomesActive) {
    LoadScene(Scene());
    Step(2);
    HookLog().clear();

    Object("/D").SetActive(true);
    // Showing D follows the same order as a load: the whole subtree wakes before any of it is
    // enabled.
    EXPECT_EQ(HookLog(),
              (std::vector<std::string>{"D.Awake", "E.Awake", "D.OnEnable", "E.OnEnable"}));
    Step();
    EXPECT_LT(LogIndex("D.Start"), LogIndex("D.Update"));
    // Compared with the Update of D, not of E, since the child must have started before even its
    // parent updates.
    EXPECT_LT(LogIndex("E.Start"), LogIndex("D.Update"));

    // Going inactive and back: disable and enable again, but no second creation or first frame.
    HookLog().clear();
    Object("/D").SetActive(false);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"D.OnDisable", "E.OnDisable"}));
    Step();
    Object("/D").SetActive(true);
    Step();
    EXPECT_EQ(LogCount("D.OnEnable"), 1);
    EXPECT_EQ(LogCount("D.Awake"), 0);
    EXPECT_EQ(LogCount("D.Start"), 0);
    // One and not two, although two frames have run since the log was cleared: D was hidden during
    // the first.
    EXPECT_EQ(LogCount("D.Update"), 1);
}

TEST_F(LifecycleTest, InactiveChildOfActiveParentWaitsForItsOwnActivation) {
    json child = RecordedObject("Child");
    child["active"] = false;
    LoadScene({{"objects", {RecordedObject("Parent", {child})}}});
    Step();
    EXPECT_EQ(LogWith("Child.").size(), 0u);

    Object("/Parent/Child").SetActive(true);
    EXPECT_EQ(LogWith("Child."), (std::vector<std::string>{"Child.Awake", "Child.OnEnable"}));
}

class SpawnTest : public LifecycleTest {
protected:
    // The prefab reference is set either way, so an empty prefabName makes Spawner use the
    // reference and a given name makes it spawn by name.
    void LoadSpawner(const std::string& prefabName) {
        json spawner = {{"type", "Spawner"}, {"prefab", "Bullet"}, {"prefabName", prefabName}};
        // PoseProbe is listed before Recorder, so its entry comes just before Bullet.Awake.
        json bullet = {{"name", "Bullet"},
                       {"components", {{{"type", "PoseProbe"}}, {{"type", "Recorder"}}}},
                       {"children", {RecordedObject("Trail")}}};
        // Gun comes before Other, so the spawn happens while the Update of Other is still to come.
        // That would reveal a new object joining the frame already under way.
        LoadScenes({{{"objects",
                      {{{"name", "Gun"}, {"components", {spawner}}}, RecordedObject("Other")}}}},
                   {{"Bullet", bullet}});
        Step();
        HookLog().clear();
    }
};

TEST_F(SpawnTest, SpawnByTemplateReferenceWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    LoadSpawner("");
    Get<Spawner>("/Gun").spawnNow = true;
    Step();
    // Bullet and Trail wake and are enabled inside the spawn call, but neither starts nor updates
    // in this frame.
    EXPECT_EQ(HookLog(),
              (std::vector<std::string>{"spawn begin", "probe at 1,2,3", "Bullet.Awake",
                                        "Trail.Awake", "Bullet.OnEnable", "Trail.OnEnable",
                                        "spawn end", "Other.Update", "Other.LateUpdate"}));
    HookLog().clear();
    Step();
    // The starts come first, then the new objects take their turn after Other, which was in the
    // scene before them.
    EXPECT_EQ(HookLog(),
              (std::vector<std::string>{"Bullet.Start", "Trail.Start", "Other.Update",
                                        "Bullet.Update", "Trail.Update", "Other.LateUpdate",
                                        "Bullet.LateUpdate", "Trail.LateUpdate"}));
    engine::SceneObject* bullet = Get<Spawner>("/Gun").spawned;
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->Path(), "/Bullet");
    EXPECT_EQ(bullet->transform().position(), Vector3(1, 2, 3));
}

TEST_F(SpawnTest, SpawnByNameFromTestCodeStartsBeforeItsFirstUpdate) {
    LoadSpawner("Bullet");
    Get<Spawner>("/Gun").spawnNow = true;
    Step();
    // LogIndex gives -1 for an entry that isn't in the log, so this line asks for presence and the
    // next for absence.
    EXPECT_NE(LogIndex("probe at 4,5,6"), -1);
    EXPECT_EQ(LogIndex("Bullet.Update"), -1);

    // Spawned between frames (by test or tool code): also woken at once.
    HookLog().clear();
    scene().InstantiateByName("Bullet", {0, 0, 0}, engine::IdentityRotation(),
                              &Object("/Gun").transform());
    // The probe entry, then Awake and OnEnable for both Bullet and Trail: 1 + 2 + 2 = 5, all
    // before another frame runs.
    EXPECT_EQ(HookLog().size(), 5u);
    EXPECT_NE(scene().FindPath("/Gun/Bullet"), nullptr);
    Step();
    EXPECT_LT(LogIndex("Bullet.Start"), LogIndex("Bullet.Update"));
    EXPECT_EQ(LogCount("Bullet.Start"), 2);  // the one from the frame before and the new one
}

TEST_F(SpawnTest, SpawningAnUnknownTemplateFailsAndLeavesNothingBehind) {
    LoadSpawner("");
    size_t before = scene().objectCount();
    EXPECT_THROW(scene().InstantiateByName("Nope", {0, 0, 0}, engine::IdentityRotation()),
                 engine::SceneError);
    // The failed spawn must not leave a half-made object in the scene.
    EXPECT_EQ(scene().objectCount(), before);
}

TEST_F(LifecycleTest, OneFrameRunsItsStepsInOrder) {
    LoadScene({{"objects", {{{"name", "Probe"}, {"components", {{{"type", "FrameProbe"}}}}}}}});
    Step();  // frame 1: starts, sets things up
    HookLog().clear();
    Step();  // frame 2: one fixed step (1/30 s of 0.02 s steps), then the rest
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"FixedUpdate", "Update", "sequence", "delayed",
                                                   "tween", "LateUpdate", "OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectHiddenByAnotherOnesAwakeWakesOnlyWhenShown) {
    // Menu comes first, so its Awake hides Panel before Panel's turn. The load must look at the
    // active state again as it reaches each object; a list of objects to wake made beforehand
    // would wake Panel and Button anyway.
    LoadScene({{"objects",
                {{{"name", "Menu"}, {"components", {{{"type", "Hider"}, {"target", "/Panel"}}}}},
                 RecordedObject("Panel", {RecordedObject("Button")})}}});
    Step();
    EXPECT_TRUE(HookLog().empty()) << HookLog().front();
    Object("/Panel").SetActive(true);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"Panel.Awake", "Button.Awake", "Panel.OnEnable",
                                                   "Button.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeWakesAtOnceOrWhenItsObjectIsShown) {
    LoadScene(Scene());
    Step();
    HookLog().clear();
    Object("/A").AddComponent<Recorder>();  // logs as "A", like the one already there
    Object("/D").AddComponent<Recorder>();
    // A is active, so its new component wakes and is enabled within the call. D is inactive, so
    // nothing is logged for it yet.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    Step();
    // The first Recorder on A started before the log was cleared, so this Start belongs to the new
    // one. Both of them update, hence the 2 below.
    EXPECT_EQ(LogCount("A.Start"), 1);
    EXPECT_LT(LogIndex("A.Start"), LogIndex("A.Update"));
    EXPECT_EQ(LogCount("A.Update"), 2);
    EXPECT_EQ(LogWith("D.").size(), 0u);
    Object("/D").SetActive(true);
    // Both Recorders on D, the one from the file and the added one, wake only now.
    EXPECT_EQ(LogCount("D.Awake"), 2);
    EXPECT_EQ(LogCount("D.OnEnable"), 2);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    LoadScene(Scene());
    Step();
    HookLog().clear();
    // C moves along with its parent B, so both are disabled, and B is found at /D/B from here on.
    Object("/A/B").transform().SetParent(&Object("/D").transform());
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"B.OnDisable", "C.OnDisable"}));
    Step();
    EXPECT_EQ(LogCount("B.Update"), 0);
    // A null parent makes B a root again, which takes it out from under the inactive D.
    Object("/D/B").transform().SetParent(nullptr);
    EXPECT_EQ(LogCount("B.OnEnable"), 1);
    EXPECT_EQ(LogCount("C.OnEnable"), 1);
    EXPECT_EQ(LogWith("D.").size(), 0u);
}

TEST_F(LifecycleTest, FixedStepCountFollowsScaledTime) {
    LoadScene({{"objects", {{{"name", "Body"}, {"components", {{{"type", "FixedCounter"}}}}}}}});
    FixedCounter& counter = Get<FixedCounter>("/Body");
    StepSeconds(2.0f);
    // 2 s in steps of 0.02 s gives 100.
    EXPECT_EQ(counter.steps, 100);
    EXPECT_FLOAT_EQ(counter.lastDelta, 0.02f);
    EXPECT_FLOAT_EQ(engine().time.deltaTime, kFrameTime);

    engine().time.timeScale = 0.5f;
    StepSeconds(2.0f);
    // At half speed, 2 s of frames are worth 1 s of scaled time, which adds 50 steps to the 100
    // before. With a scale of 0 no time builds up and the count stays at 150.
    EXPECT_EQ(counter.steps, 150);
    engine().time.timeScale = 0;
    StepSeconds(1.0f);
    EXPECT_EQ(counter.steps, 150);
}

TEST_F(LifecycleTest, UIClicksComeAfterStartsAndBeforeFixedStepsWhoseSpawnsStartBeforeUpdate) {
    // The first call logs the click and the second shows Woken, which gives one object that wakes
    // in the middle of the frame.
    json onClick = {{{"target", "/Probe"}, {"component", "FrameProbe"}, {"method", "Clicked"}},
                    {{"target", "/Woken"}, {"method", "SetActive"}, {"arg", true}}};
    json woken = RecordedObject("Woken");
    woken["active"] = false;
    LoadScene(
        {{"objects",
          {{{"name", "Probe"}, {"components", {{{"type", "FrameProbe"}}}}},
           {{"name", "Late"}, {"components", {{{"type", "Recorder"}, {"enabled", false}}}}},
           woken,
           {{"name", "Button"}, {"components", {{{"type", "Button"}, {"onClick", onClick}}}}}}}});
    Step();
    // Enabled between frames, so its Start is still due when the next frame begins, as is the
    // queued click.
    Get<Recorder>("/Late").SetEnabled(true);
    engine().input.QueueUIClick("/Button");
    HookLog().clear();
    Step();
    // Late.Start and Woken.Start stand on either side of the fixed step, so starts are run twice
    // in a frame: once at the beginning, and once more before Update for whatever woke in between.
    std::vector<std::string> order = {"Late.Start",  "click",       "Woken.OnEnable",
                                      "FixedUpdate", "Woken.Start", "Update"};
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        // Needed because a missing entry has the index -1, which would pass the comparison below
        // as coming first.
        EXPECT_NE(LogIndex(order[i]), -1) << order[i];
        EXPECT_LT(LogIndex(order[i]), LogIndex(order[i + 1]))
            << order[i] << " before " << order[i + 1];
    }
}

TEST_F(LifecycleTest, ErrorInGameCodeIsReportedAndTheFrameGoesOn) {
    LoadScene(
        {{"objects",
          {{{"name", "Bad"}, {"components", {{{"type", "Careless"}}, {{"type", "Recorder"}}}}},
           RecordedObject("Good")}}});
    Step();
    // The Recorder sits on the same object, after the component that fails, so the error stops
    // only that one component's hook.
    EXPECT_EQ(LogCount("Bad.Update"), 1);
    EXPECT_EQ(LogCount("Good.Update"), 1);
    EXPECT_EQ(LogCount("Good.LateUpdate"), 1);
    std::vector<std::string> errors = Transcript("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Careless.Update on /Bad"), std::string::npos) << errors[0];
    Step();
    // The failing component stays enabled and is called again, so each frame adds one more error.
    EXPECT_EQ(Transcript("error").size(), 2u);
    EXPECT_EQ(LogCount("Good.Update"), 2);
}

}  // namespace
}  // namespace testing_support
