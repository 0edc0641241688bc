// Bound events wired in scene files, and when a button press counts.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "support/Recorder.h"

namespace testing_support {
namespace {

using nlohmann::json;

// The target of the calls wired in the scene. Bump and Add also write to HookLog, the log that
// shows Panel.OnDisable, so one list proves the order of wired calls, hooks and code listeners.
class Counter : public engine::Component {
public:
    int total = 0;
    int bumps = 0;
    std::string lastWord;
    void Bump() {
        ++bumps;
        HookLog().push_back("bump");
    }
    void Add(int amount) {
        total += amount;
        HookLog().push_back("add " + std::to_string(amount));
    }
    // Leaves no line in HookLog, so the expected orders below skip this call and lastWord is
    // checked instead.
    void Say(const std::string& word) { lastWord = word; }
};

// Builds the JSON of an object with a single Button component. The fields of extra go into the
// component, not the object, so an object-level field such as "active" has to be set on the
// result.
json ButtonObject(const std::string& name, json onClick, json extra = json::object()) {
    json button = {{"type", "Button"}, {"onClick", std::move(onClick)}};
    // Assigned by key after the defaults, so an entry in extra replaces a default of the same
    // name.
    for (auto& [key, value] : extra.items()) button[key] = value;
    return {{"name", name}, {"components", {button}}};
}

class ButtonTest : public RecorderFixture {
protected:
    // The base class registers its own types first. The strings given here are what the scene's
    // "component" and "method" entries refer to, so both sides must change together.
    void RegisterTypes(engine::Registry& registry) override {
        RecorderFixture::RegisterTypes(registry);
        registry.Register<Counter>("Counter")
            .Method("Bump", &Counter::Bump)
            .Method("Add", &Counter::Add)
            .Method("Say", &Counter::Say);
    }

    // Play carries four calls, of which only the first bumps. The other buttons carry a single
    // Bump, so counter().bumps tells how many presses counted.
    void SetUp() override {
        RecorderFixture::SetUp();
        json bump = {{"target", "/Counter"}, {"component", "Counter"}, {"method", "Bump"}};
        json calls = {
            bump,
            {{"target", "/Counter"}, {"component", "Counter"}, {"method", "Add"}, {"arg", 5}},
            {{"target", "/Counter"}, {"component", "Counter"}, {"method", "Say"}, {"arg", "hi"}},
            {{"target", "/Panel"}, {"method", "SetActive"}, {"arg", false}}};
        // The group that blocks presses sits two levels above its button, with the plain Holder
        // between them, so the check has to look past the direct parent.
        json group = {
            {"name", "Group"},
            {"components", {{{"type", "CanvasGroup"}, {"interactable", false}}}},
            {"children", {{{"name", "Holder"}, {"children", {ButtonObject("Grouped", {bump})}}}}}};
        // Here the whole object is inactive, whereas Off is an active object whose Button
        // component is disabled. Both are reported as "not active", but by different routes.
        json hidden = ButtonObject("Hidden", {bump});
        hidden["active"] = false;
        LoadScene({{"objects",
                    {{{"name", "Counter"}, {"components", {{{"type", "Counter"}}}}},
                     RecordedObject("Panel"),
                     {{"name", "Canvas"},
                      {"components", {{{"type", "Canvas"}}}},
                      {"children",
                       {ButtonObject("Play", calls),
                        ButtonObject("Locked", {bump}, {{"interactable", false}}),
                        ButtonObject("Off", {bump}, {{"enabled", false}}), hidden, group}}}}}});
        // Runs the first frame and then drops what it logged, so that the tests can compare
        // HookLog with a complete list of what their own clicks caused.
        Step();
        HookLog().clear();
    }

    Counter& counter() { return Get<Counter>("/Counter"); }
    // Needs at least one input line, as back() on an empty vector is undefined; call it only after
    // a Click.
    std::string LastInputLine() { return Transcript("input").back(); }
};

TEST_F(ButtonTest, ClickRunsWiredCallsInOrderWithAndWithoutArguments) {
    Click("/Canvas/Play");
    EXPECT_EQ(counter().bumps, 1);
    EXPECT_EQ(counter().total, 5);
    EXPECT_EQ(counter().lastWord, "hi");
    EXPECT_FALSE(Object("/Panel").activeSelf());
    // Panel is switched off by the fourth wired call, so its hook comes last.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"bump", "add 5", "Panel.OnDisable"}));
    EXPECT_EQ(LastInputLine(), "click /Canvas/Play");

    // Scene-wired calls first, then listeners added by code.
    HookLog().clear();
    auto& button = Get<engine::Button>("/Canvas/Play");
    button.onClick.AddListener(counter(), [] { HookLog().push_back("code listener"); });
    Click("/Canvas/Play");
    // No second Panel.OnDisable appears, because the panel is already inactive from the first
    // click. Add runs again, which takes total from 5 to 10.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"bump", "add 5", "code listener"}));
    EXPECT_EQ(counter().total, 10);
}

TEST_F(ButtonTest, WiredCallToARemovedTargetIsSkipped) {
    scene().Destroy(Object("/Panel"));
    Step();
    Click("/Canvas/Play");
    // The fourth call has lost its target, yet the calls before it still run and no error is
    // logged.
    EXPECT_EQ(counter().bumps, 1);
    EXPECT_EQ(Transcript("error").size(), 0u);
}

TEST_F(ButtonTest, PressIsIgnoredWhenInactiveDisabledNotInteractableOrInANonInteractableGroup) {
    Click("/Canvas/Locked");
    EXPECT_EQ(LastInputLine(), "click /Canvas/Locked ignored: the button is not interactable");
    Click("/Canvas/Off");
    EXPECT_EQ(LastInputLine(), "click /Canvas/Off ignored: the button is not active");
    Click("/Canvas/Hidden");
    EXPECT_EQ(LastInputLine(), "click /Canvas/Hidden ignored: the button is not active");
    Click("/Canvas/Group/Holder/Grouped");
    EXPECT_EQ(LastInputLine(),
              "click /Canvas/Group/Holder/Grouped ignored: the button is not interactable");
    Click("/Canvas/Nowhere");
    EXPECT_EQ(LastInputLine(), "click /Canvas/Nowhere ignored: no object at that path");
    Click("/Counter");
    EXPECT_EQ(LastInputLine(), "click /Counter ignored: the object has no button");
    EXPECT_EQ(counter().bumps, 0);
    // Calling Press directly is refused as well, so the interactable rule holds for callers that
    // do not go through Click.
    EXPECT_FALSE(Get<engine::Button>("/Canvas/Locked").Press());
    EXPECT_FALSE(Get<engine::Button>("/Canvas/Group/Holder/Grouped").Press());
    EXPECT_EQ(counter().bumps, 0);

    // Each becomes pressable once the reason is gone.
    Get<engine::Button>("/Canvas/Locked").interactable = true;
    Get<engine::Button>("/Canvas/Off").SetEnabled(true);
    Object("/Canvas/Hidden").SetActive(true);
    Get<engine::CanvasGroup>("/Canvas/Group").interactable = true;
    for (const char* path :
         {"/Canvas/Locked", "/Canvas/Off", "/Canvas/Hidden", "/Canvas/Group/Holder/Grouped"})
        Click(path);
    // Four buttons with one Bump each; none of the refused presses above was kept and run later.
    EXPECT_EQ(counter().bumps, 4);
}

// A script that clicks what is not there, or not shown, has gone astray; a greyed-out button
// is a fair thing for it to try.
TEST_F(ButtonTest, AScriptedClickWithNoButtonToPressIsAnErrorNamingTheFrameAndThePath) {
    struct Miss {
        const char* path;
        std::string error;  // after "frame N: ", or empty for none
    };
    const std::vector<Miss> misses = {
        {"/Canvas/Plya",
         "scripted click on /Canvas/Plya: no object at that path; did you mean \"/Canvas/Play\"?"},
        {"/Nowhere/At/All", "scripted click on /Nowhere/At/All: no object at that path"},
        {"/Counter", "scripted click on /Counter: the object has no button"},
        {"/Canvas/Off", "scripted click on /Canvas/Off: the button is not active"},
        {"/Canvas/Hidden", "scripted click on /Canvas/Hidden: the button is not active"},
        {"/Canvas/Locked", ""},
        {"/Canvas/Group/Holder/Grouped", ""},
    };
    for (const Miss& miss : misses) {
        SCOPED_TRACE(miss.path);
        // The transcript keeps the errors of earlier rows, so each row compares against the count
        // taken just before its click.
        size_t errorsBefore = Transcript("error").size();
        Click(miss.path);
        std::vector<std::string> errors = Transcript("error");
        if (miss.error.empty()) {
            EXPECT_EQ(errors.size(), errorsBefore);
            continue;
        }
        ASSERT_EQ(errors.size(), errorsBefore + 1);
        EXPECT_EQ(errors.back(),
                  "frame " + std::to_string(engine().time.frameCount) + ": " + miss.error);
    }
    // Five of the seven rows expect an error; the two buttons that are only not interactable add
    // none.
    EXPECT_EQ(engine().errorCount(), 5);
    EXPECT_EQ(counter().bumps, 0);
}

TEST_F(ButtonTest, ErrorInAClickListenerIsReportedAndTheFrameGoesOn) {
    // Refers to no object, so using it inside the listener raises the error this test needs.
    engine::Ref<engine::SceneObject> empty;
    Get<engine::Button>("/Canvas/Play").onClick.AddListener(counter(), [empty] {
        empty->SetActive(true);
    });
    Click("/Canvas/Play");
    ASSERT_EQ(Transcript("error").size(), 1u);
    EXPECT_NE(Transcript("error")[0].find("Button.click on /Canvas/Play"), std::string::npos);
    // The wired Bump runs before the listeners added by code, so it counts although the listener
    // fails. The second click shows that the button still works and that the error is reported
    // again.
    EXPECT_EQ(counter().bumps, 1);
    EXPECT_EQ(engine().errorCount(), 1);
    Click("/Canvas/Play");
    EXPECT_EQ(counter().bumps, 2);
    EXPECT_EQ(engine().errorCount(), 2);
}

}  // namespace
}  // namespace testing_support
