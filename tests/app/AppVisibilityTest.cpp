// Hiding and showing the app reaches the components that register OnHideApp(bool).
#include <gtest/gtest.h>

#include "app/AppVisibility.h"
#include "support/SceneFixture.h"

namespace {

class Listener : public engine::Component {
public:
    // The flag is true when the app is shown, although the method is named after hiding.
    void OnHideApp(bool shown) { Log(gameObject().name + (shown ? " shown" : " hidden")); }
};

// Same name, another argument: not the visibility message.
class Counter : public engine::Component {
public:
    void OnHideApp(int times) { Log("counted " + std::to_string(times)); }
};

// Registers two methods under one name that differ in their argument type, so the test can tell
// whether the signature counts as well as the name.
class AppVisibilityTest : public testing_support::SceneFixture {
protected:
    void RegisterTypes(engine::Registry& registry) override {
        SceneFixture::RegisterTypes(registry);
        registry.Register<Listener>("Listener").Method("OnHideApp", &Listener::OnHideApp);
        registry.Register<Counter>("Counter").Method("OnHideApp", &Counter::OnHideApp);
    }
};

// "Off" is a disabled component and "Asleep" an inactive object, so neither may log. "B" is a
// child, so the message has to reach below the root objects. A "counted" line would mean that the
// bool had been passed to the int method.
TEST_F(AppVisibilityTest, ActiveComponentsWithABoolOnHideAppHearIt) {
    LoadScene(nlohmann::json::parse(R"({"objects": [
        {"name": "A", "components": [{"type": "Listener"}, {"type": "Counter"}]},
        {"name": "Off", "components": [{"type": "Listener", "enabled": false}]},
        {"name": "Asleep", "active": false, "components": [{"type": "Listener"}]},
        {"name": "Parent", "children": [{"name": "B", "components": [{"type": "Listener"}]}]}]})"));
    arcade::TellVisibility(engine(), false);
    arcade::TellVisibility(engine(), true);
    EXPECT_EQ(ConsoleLines(),
              (std::vector<std::string>{"A hidden", "B hidden", "A shown", "B shown"}));
    // One line for each call, however many components heard it.
    EXPECT_EQ(Transcript("input"), (std::vector<std::string>{"app hidden", "app shown"}));
}

}  // namespace
