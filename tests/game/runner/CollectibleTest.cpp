/*
 * Checks pickups and the collector that counts them, calling the trigger handler directly instead
 * of moving bodies through the physics world. A collectible reached by an object named Player adds
 * its own listeners to OnPickup and then fires it, so listeners that were there before run first.
 * A collector listens to the collectibles it watches, shows on a label how many are left, and
 * fires one event for the first pickup and another when none remain.
 */
#include <gtest/gtest.h>

#include "game/runner/Collectible.h"
#include "game/runner/Collector.h"
#include "game/runner/RunnerScene.h"

namespace runner_test {
namespace {

json Pickup(const std::string& name, const std::string& tag = "Untagged") {
    json node = Node(name, {{{"type", "Collectible"}}});
    node["tag"] = tag;
    return node;
}

// The collector's events go to two runner calls with console lines of their own, so the
// console shows which event fired, how often and in which order.
const std::string kFirst = "Clap called";
const std::string kComplete = "Handle Hit";

json FirstCall() {
    return json::array(
        {{{"target", "/Player"}, {"component", "Player"}, {"method", "Clap"}, {"arg", true}}});
}

json CompleteCall() {
    return json::array({{{"target", "/Player"}, {"component", "Player"}, {"method", "HandleHit"}}});
}

json CollectorOf(const std::vector<std::string>& watched, json children) {
    json gatherables = json::array();
    // Names become paths below the collector, so each watched name needs a child of that name in
    // the children passed in.
    for (const std::string& name : watched) gatherables.push_back("/Collector/" + name);
    json label = Label("Label");
    // Index 1 is the text component of the node that Label builds. It starts disabled so that a
    // test can see the collector enable it.
    label["components"][1]["enabled"] = false;
    children.push_back(label);
    return Node("Collector",
                {{{"type", "Collector"},
                  {"_text", "/Collector/Label"},
                  {"_gatherables", gatherables},
                  {"OnCompleteEvent", CompleteCall()},
                  {"OnPickedUpFirstEvent", FirstCall()}}},
                children);
}

class CollectibleTest : public RunnerFixture {
protected:
    game::Collectible& CollectibleAt(const std::string& path) {
        return Get<game::Collectible>(path);
    }
    // Something named "Player" enters the collectible's volume.
    void PickUp(const std::string& path) {
        // The handler is called directly, so no physics step is needed. The name alone makes this
        // a pickup, since the tag is left as Untagged.
        CollectibleAt(path).OnTriggerEnter(Thing("Player", "Untagged"));
    }
    engine::TextLabel& label() { return Get<engine::TextLabel>("/Collector/Label"); }
    std::vector<std::string> Signalled() {
        std::vector<std::string> fired;
        for (const std::string& line : ConsoleLines())
            if (line == kFirst || line == kComplete) fired.push_back(line);
        return fired;
    }
};

TEST_F(CollectibleTest, PickedUpByAnObjectNamedPlayer) {
    LoadLevel({}, {Pickup("Gem")});
    auto& gem = CollectibleAt("/Gem");
    gem.OnTriggerEnter(Thing("Player", "Untagged"));
    EXPECT_FALSE(Object("/Gem").activeSelf());
    // An ignored object leaves the count at 0, as the next test shows, so this one listener was
    // added by the pickup itself.
    EXPECT_EQ(gem.OnPickup.Count(), 1u);
    EXPECT_TRUE(ConsoleHas("ShowFeedbackTextForCollectible called"));
    EXPECT_EQ(SfxPlays(0), 1);
    EXPECT_EQ(player().GetChildCount(), 0);
}

TEST_F(CollectibleTest, TaggedPlayerWithAnotherNameIsIgnored) {
    LoadLevel({}, {Pickup("Gem")});
    auto& gem = CollectibleAt("/Gem");
    gem.OnTriggerEnter(Thing("Runner", "Player"));
    EXPECT_TRUE(Object("/Gem").activeSelf());
    EXPECT_EQ(gem.OnPickup.Count(), 0u);
    EXPECT_FALSE(ConsoleHas("ShowFeedbackTextForCollectible called"));
}

TEST_F(CollectibleTest, PlankStacksOnTheRunner) {
    LoadLevel({}, {Pickup("Plank", "plank")});
    PickUp("/Plank");
    EXPECT_EQ(player().GetChildCount(), 1);
    // The plank tag adds a stacking listener to the feedback one that the gem also got.
    EXPECT_EQ(CollectibleAt("/Plank").OnPickup.Count(), 2u);
}

TEST_F(CollectibleTest, PlankAlsoRegisteredByTheRunnerStacksTwice) {
    LoadLevel({}, {Pickup("Plank", "plank")});
    // The pickup adds its own HandleStacking listener next to this one without looking for a
    // duplicate, so a single plank becomes two pieces.
    CollectibleAt("/Plank").OnPickup.Add(&player(), &game::Player::HandleStacking);
    PickUp("/Plank");
    EXPECT_EQ(player().GetChildCount(), 2);
}

TEST_F(CollectibleTest, ListenersAddedBeforeRunFirstWithThePickup) {
    LoadLevel({}, {Pickup("Coin")});
    auto& coin = CollectibleAt("/Coin");
    game::Collectible* heard = nullptr;
    coin.OnPickup.AddUnowned([&](game::Collectible* c) {
        heard = c;
        // The feedback listener joins the event at the pickup, behind this one, so its line cannot
        // be in the console yet.
        EXPECT_FALSE(ConsoleHas("ShowFeedbackTextForCollectible called"));
    });
    PickUp("/Coin");
    EXPECT_EQ(heard, &coin);
}

TEST_F(CollectibleTest, CollectorCountsDownThreePickups) {
    LoadLevel({}, {CollectorOf({"PickA", "PickB", "PickC"},
                               {Pickup("PickA"), Pickup("PickB"), Pickup("PickC")})});
    // The winning text is already set before the first pickup, and it is the disabled label that
    // keeps it from showing.
    EXPECT_EQ(label().text, "You Win!!!");
    EXPECT_FALSE(label().enabled());

    PickUp("/Collector/PickA");
    EXPECT_EQ(label().text, "2 more...");
    EXPECT_TRUE(label().enabled());
    EXPECT_EQ(Signalled(), (std::vector<std::string>{kFirst}));

    PickUp("/Collector/PickB");
    EXPECT_EQ(label().text, "1 more...");

    PickUp("/Collector/PickC");
    EXPECT_EQ(label().text, "You Win!!!");
    EXPECT_EQ(Signalled(), (std::vector<std::string>{kFirst, kComplete}));
}

TEST_F(CollectibleTest, CollectorOfOneCompletesBeforeItsFirstPickupEvent) {
    LoadLevel({}, {CollectorOf({"PickA"}, {Pickup("PickA")})});
    PickUp("/Collector/PickA");
    EXPECT_EQ(label().text, "You Win!!!");
    EXPECT_FALSE(label().enabled());
    // The only pickup is both the first and the last. Completion is signalled ahead of the first
    // pickup event, and the label is not enabled on the way.
    EXPECT_EQ(Signalled(), (std::vector<std::string>{kComplete, kFirst}));
}

TEST_F(CollectibleTest, CollectorWithNothingToWatchShowsTheWinAndNeverFires) {
    LoadLevel({}, {CollectorOf({}, {Pickup("PickA")})});
    EXPECT_EQ(label().text, "You Win!!!");
    // PickA is a child of the collector but is not on its watch list, so picking it up reaches no
    // collector listener.
    PickUp("/Collector/PickA");
    EXPECT_TRUE(Signalled().empty());
}

TEST_F(CollectibleTest, ReenabledCollectorHearsEachPickupTwice) {
    LoadLevel({}, {CollectorOf({"PickA", "PickB"}, {Pickup("PickA"), Pickup("PickB")})});
    auto& collector = Get<game::Collector>("/Collector");
    collector.SetEnabled(false);
    // Enabling subscribes the collector again on top of the subscription it already had, so one
    // pickup calls it twice. The second call finds nothing more to remove, which leaves PickB as
    // the one remaining, but it signals the first pickup again. The listener count of 3 is these
    // two plus the feedback.
    collector.SetEnabled(true);
    PickUp("/Collector/PickA");
    EXPECT_EQ(collector._collectiblesRemaining.size(), 1u);
    EXPECT_EQ(Signalled(), (std::vector<std::string>{kFirst, kFirst}));
    EXPECT_EQ(CollectibleAt("/Collector/PickA").OnPickup.Count(), 3u);
}

TEST_F(CollectibleTest, AutoFillTakesActivePicksBelowInHierarchyOrder) {
    json group = Node("Group", json::array(), {Pickup("BigPICKUP")});
    json hidden = Pickup("PickHidden");
    hidden["active"] = false;
    LoadLevel({},
              {CollectorOf({}, {Pickup("pickB"), Pickup("Coin"), hidden, group, Pickup("PickA")})});
    auto& collector = Get<game::Collector>("/Collector");
    collector.AutoFillCollectibles();
    std::vector<std::string> names;
    for (const auto& c : collector._gatherables) names.push_back(c->gameObject().name);
    // Names match on "pick" in any case, which takes in pickB and BigPICKUP but not Coin. The
    // inactive PickHidden is skipped, and the child of Group comes where Group stands, ahead of
    // PickA.
    EXPECT_EQ(names, (std::vector<std::string>{"pickB", "BigPICKUP", "PickA"}));
}

}  // namespace
}  // namespace runner_test
