// Event listener order, pile-up, raise snapshots, dead owners; class-wide events and
// singletons across scene loads.

#include <gtest/gtest.h>

#include "engine/scene/Singleton.h"
#include "engine/script/Event.h"
#include "support/Recorder.h"

namespace testing_support {
namespace {

using nlohmann::json;

// Checks the order and lifetime of event listeners, first with plain owners and then with
// components in scenes that are removed and reloaded. A subscription is tied to its owner: once
// the owner's life ends, the event skips the listener and no longer counts it. Listener, Leaky and
// Manager keep their events or instance in static members, which outlive a scene, so the scene
// tests check that a load leaves nothing behind from the old one. Hooks and handlers write to the
// shared HookLog, which tests clear before the part they compare.
class Listener : public engine::Component {
public:
    static inline engine::ClassWideEvent<int> scored;
    // Set by each Awake, so the listener created last holds it; Manager below keeps the first
    // instead.
    static inline engine::Ref<Listener> instance;

    engine::Event<int>* event = nullptr;
    std::string name;

    void Awake() override {
        // What a singleton sees of the previous scene's instance at creation.
        HookLog().push_back(instance ? "old instance alive" : "no old instance");
        // Written only after the log entry, which must show what the previous holder left behind.
        instance = this;
    }
    // Paired with OnDisable, so switching the component off and on leaves it with one
    // subscription. Leaky below shows what happens without the pair.
    void OnEnable() override { scored.Add(this, &Listener::OnScored); }
    void OnDisable() override { scored.Remove(this, &Listener::OnScored); }
    void OnScored(int points) {
        HookLog().push_back(gameObject().name + " scored " + std::to_string(points));
    }

    // Uses the name member, which the test sets, and not the name of the scene object.
    void Hear(int value) { HookLog().push_back(name + " " + std::to_string(value)); }
};

// Subscribes each time it is enabled and never unsubscribes.
class Leaky : public engine::Component {
public:
    static inline engine::ClassWideEvent<> ping;
    // Without a matching removal, each enable adds one more subscription to the static event.
    void OnEnable() override { ping.Add(this, &Leaky::OnPing); }
    void OnPing() { HookLog().push_back("leaky heard"); }
};

// A manager that keeps only the first of its kind.
class Manager : public engine::Component {
public:
    static inline engine::Ref<Manager> instance;
    void Awake() override {
        // False means that another instance already holds the claim. The claim also has the
        // newcomer removed, so there is no Destroy call here.
        if (!engine::ClaimSingleton(instance, *this))
            HookLog().push_back(gameObject().name + " duplicate");
    }
};

// Owners for events raised outside a scene.
struct Owner : engine::Lifetime {
    // Ends the life early while the C++ object stays in scope, so a test can have a dead owner
    // without destroying it.
    void Kill() { EndLife(); }
};

// Owner a subscribes twice with b in between and is heard twice, each time in its own place.
TEST(EventTest, ListenersRunInOrderAddedWithDuplicatesKept) {
    engine::Event<int> event;
    Owner a, b;
    std::vector<std::string> heard;
    event.Add(a, [&](int v) { heard.push_back("a" + std::to_string(v)); });
    event.Add(b, [&](int v) { heard.push_back("b" + std::to_string(v)); });
    event.Add(a, [&](int v) { heard.push_back("a" + std::to_string(v)); });
    event.Raise(7);
    EXPECT_EQ(heard, (std::vector<std::string>{"a7", "b7", "a7"}));
    EXPECT_EQ(event.Count(), 3u);
}

// The list starts as x, y, x. Removing one x gives x1 then y1, so it was the last one that went;
// taking the first would have given y1 then x1.
TEST(EventTest, RemoveUndoesOneSubscriptionTheMostRecent) {
    engine::Event<int> event;
    std::vector<std::string> log;
    struct Sub : Owner {
        std::vector<std::string>* log;
        std::string name;
        void On(int v) { log->push_back(name + std::to_string(v)); }
    } x, y;
    x.log = y.log = &log;
    x.name = "x";
    y.name = "y";
    event.Add(&x, &Sub::On);
    event.Add(&y, &Sub::On);
    event.Add(&x, &Sub::On);
    event.Remove(&x, &Sub::On);
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"x1", "y1"}));
    event.Remove(&x, &Sub::On);
    event.Remove(&x, &Sub::On);  // nothing left to remove: harmless
    log.clear();
    event.Raise(2);
    EXPECT_EQ(log, std::vector<std::string>{"y2"});
}

// The first listener changes the list in the middle of a raise: it adds one and removes one that
// has not been called yet. Neither change affects the raise under way, so the removed listener is
// still heard and the added one is not.
TEST(EventTest, ARaiseWorksOnTheListAsItWasWhenItBegan) {
    engine::Event<> event;
    Owner owner;
    std::vector<std::string> heard;
    struct Late : Owner {
        std::vector<std::string>* heard;
        void On() { heard->push_back("removed-during-raise"); }
    } late;
    late.heard = &heard;

    event.Add(owner, [&] {
        heard.push_back("first");
        event.Add(owner, [&] { heard.push_back("added-during-raise"); });
        event.Remove(&late, &Late::On);
    });
    event.Add(&late, &Late::On);
    event.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "removed-during-raise"}));

    heard.clear();
    // Empties the list, which by now holds the first listener and the one it added, so that only
    // the new listener is heard.
    event.Clear();
    event.Add(owner, [&] { heard.push_back("once"); });
    event.Raise();
    EXPECT_EQ(heard, std::vector<std::string>{"once"});
}

TEST(EventTest, AListenerWhoseOwnerIsGoneIsSkippedAndDropped) {
    engine::Event<int> event;
    Owner alive, dead;
    std::vector<std::string> heard;
    event.Add(dead, [&](int) { heard.push_back("dead"); });
    event.Add(alive, [&](int) { heard.push_back("alive"); });
    {
        // Its life ends with the block, while the event still holds its listener.
        Owner scoped;
        event.Add(scoped, [&](int) { heard.push_back("scoped"); });
    }
    dead.Kill();
    // The count leaves out dead owners even before a raise, so of three subscriptions only one is
    // counted.
    EXPECT_EQ(event.Count(), 1u);
    event.Raise(0);
    EXPECT_EQ(heard, std::vector<std::string>{"alive"});
    EXPECT_EQ(event.Count(), 1u);
}

// Registers the three component types, so that scene data can name them.
class SceneEventTest : public RecorderFixture {
protected:
    void RegisterTypes(engine::Registry& registry) override {
        RecorderFixture::RegisterTypes(registry);
        registry.Register<Listener>("Listener");
        registry.Register<Leaky>("Leaky");
        registry.Register<Manager>("Manager");
    }
    static json ListenerObject(const std::string& name) {
        return {{"name", name}, {"components", {{{"type", "Listener"}}}}};
    }
};

TEST_F(SceneEventTest, ListenerOnARemovedObjectIsSkipped) {
    LoadScene({{"objects",
                {ListenerObject("Keeper"), ListenerObject("Goner"), ListenerObject("Third")}}});
    engine::Event<int> event;
    Listener& keeper = Get<Listener>("/Keeper");
    Listener& goner = Get<Listener>("/Goner");
    keeper.name = "keeper";
    goner.name = "goner";
    // Goner subscribes first and so is heard first in the first raise.
    event.Add(&goner, &Listener::Hear);
    event.Add(&keeper, &Listener::Hear);
    HookLog().clear();

    scene().Destroy(goner.gameObject());
    // Destroy only marks the object. Its life ends during Step, so the raise before that reaches
    // both and the one after it reaches Keeper alone.
    event.Raise(1);  // removal happens at the end of the frame: still heard
    Step();
    event.Raise(2);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"goner 1", "keeper 1", "keeper 2"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(SceneEventTest, SubscribingOnEveryEnableWithoutUnsubscribingPilesUp) {
    LoadScene({{"objects", {{{"name", "Leaky"}, {"components", {{{"type", "Leaky"}}}}}}}});
    Object("/Leaky").SetActive(false);
    // The second enable. Loading the scene was the first, which makes two subscriptions by one
    // component.
    Object("/Leaky").SetActive(true);
    HookLog().clear();
    Leaky::ping.Raise();
    EXPECT_EQ(LogCount("leaky heard"), 2);
    scene().Destroy(Object("/Leaky"));
    Step();
    HookLog().clear();
    Leaky::ping.Raise();
    EXPECT_TRUE(HookLog().empty());
    // Both subscriptions belonged to the same owner and went with it, though Leaky never removes
    // any.
    EXPECT_EQ(Leaky::ping.Count(), 0u);
}

TEST_F(SceneEventTest, ClassWideEventIsClearedByASceneLoad) {
    json scene = {{"objects", {ListenerObject("P1"), ListenerObject("P2")}}};
    // The second scene is empty. It is loaded later by its index, 1, to show the event with no one
    // subscribing.
    LoadScenes({scene, {{"objects", json::array()}}});
    EXPECT_EQ(Listener::scored.Count(), 2u);
    // A listener without an owner cannot be dropped because its owner died, so only the clearing
    // at a scene load takes it away.
    Listener::scored.AddUnowned([](int) { HookLog().push_back("unowned"); });
    Listener::scored.Raise(3);
    EXPECT_EQ(LogWith("scored"), (std::vector<std::string>{"P1 scored 3", "P2 scored 3"}));
    EXPECT_EQ(LogCount("unowned"), 1);

    // Reloading the same scene: the new objects subscribe, nothing piles up from the old ones.
    engine().scenes.ReloadActiveScene();
    Step();
    // Two, from the new P1 and P2. With the old objects' listeners or the unowned one kept, the
    // count would be higher.
    EXPECT_EQ(Listener::scored.Count(), 2u);

    engine().scenes.LoadScene(1);
    Step();
    EXPECT_EQ(Listener::scored.Count(), 0u);
    HookLog().clear();
    Listener::scored.Raise(4);
    EXPECT_TRUE(HookLog().empty());
}

TEST_F(SceneEventTest, OldSingletonReadsEmptyInTheNextScene) {
    LoadScene({{"objects", {ListenerObject("Solo")}}});
    Listener* first = Listener::instance.Get();
    ASSERT_NE(first, nullptr);
    HookLog().clear();
    engine().scenes.ReloadActiveScene();
    Step();
    // The first entry after the reload comes from the new Solo's Awake, which already finds the
    // static reference empty.
    EXPECT_EQ(HookLog().front(), "no old instance");
    ASSERT_TRUE(Listener::instance);
    // The static now refers to the listener of the reloaded scene.
    EXPECT_EQ(&Listener::instance->gameObject(), &Object("/Solo"));
    EXPECT_EQ(Transcript("error").size(), 0u);
}

TEST_F(SceneEventTest, ClaimedSingletonKeepsTheFirstAndIsClaimedAfreshAfterALoad) {
    json manager = {{"components", {{{"type", "Manager"}}}}};
    // Two copies of the same component data that differ only in name; First stands first in the
    // scene and so wakes first.
    json first = manager, second = manager;
    first["name"] = "First";
    second["name"] = "Second";
    LoadScene({{"objects", {first, second}}});
    // The duplicate goes at the end of a frame, so a frame must pass before looking for it.
    Step();
    EXPECT_EQ(HookLog(), std::vector<std::string>{"Second duplicate"});
    // Only the duplicate component goes; its object stays.
    ASSERT_NE(scene().FindPath("/Second"), nullptr);
    EXPECT_EQ(Object("/Second").GetComponent<Manager>(), nullptr);
    EXPECT_EQ(Manager::instance.Get(), &Get<Manager>("/First"));

    HookLog().clear();
    engine().scenes.ReloadActiveScene();
    Step();
    EXPECT_EQ(HookLog(),
              std::vector<std::string>{"Second duplicate"});  // not First: the old one is gone
    // The claim from before the load no longer counts, so the new First can take it and the new
    // Second is again the duplicate.
    EXPECT_EQ(Manager::instance.Get(), &Get<Manager>("/First"));
}

}  // namespace
}  // namespace testing_support
