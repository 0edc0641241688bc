/*
 * Checks how a crate on the runner's stack reacts to the tag of what it touches: an enemy knocks
 * its piece off, a plate takes the piece, a killer ends the level, and a finish leads to the win
 * screen. Most tests carry pieces and call the crate's trigger handler directly; the last one goes
 * through the physics world. The crate events are static and shared by all crates, so
 * subscriptions pile up within a scene until a scene load drops them. Many expected counts follow
 * from that. Losing the last piece, even by delivering it, also loses the level.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "game/flow/FXManager.h"
#include "game/runner/Collectible.h"
#include "game/runner/Crate.h"
#include "game/runner/RunnerScene.h"
#include "game/runner/SpeechBubble.h"

namespace runner_test {
namespace {

using game::Crate;

// Bubble texts are compared whole, markup included, so a change to a size or sprite tag fails the
// tests that read them.
const char* kBeforeFirstOrder = "<size=8>New tiles!! <sprite=2> <sprite=2>";
const char* kThanksForOrder0 = "<size=8>Thanks!! <sprite=2> <sprite=2>";
const char* kWrongOrder = "<size=8>Wrong Order <sprite=11>";

// A stack piece whose crate (a trigger volume on its child) is named `crateName`.
json Piece(const std::string& name, const std::string& crateName) {
    json crate = {{"name", crateName},
                  {"components",
                   {{{"type", "Crate"}},
                    {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {0.4, 0.4, 0.4}}}}}};
    // The crate is a child and the piece is what gets detached, so a crate needs a parent for its
    // enemy and plate reactions to run to the end.
    return {{"name", name}, {"children", {crate}}};
}

// A customer: a plate (tag "Plate") and, when asked for, a speech bubble on a sibling object.
json Customer(const std::string& name, const engine::Vector3& position, bool bubble = true) {
    json plate = Node("Plate", {{{"type", "BoxCollider"}, {"isTrigger", true}}});
    plate["tag"] = "Plate";
    // The plate comes first and the bubble second. The test with a sleeping customer switches the
    // bubble off by its index 1.
    json children = {plate};
    if (bubble)
        children.push_back(
            Node("Bubble", {{{"type", "RichTextLabel"}},
                            {{"type", "SpeechBubble"}, {"text", "/" + name + "/Bubble"}}}));
    // The bubble refers to its label by a path from the root, so the customer must be a root
    // object with a name of its own.
    return At(Node(name, json::array(), children), position);
}

// Returns a reference into the array, so edits made through it change the scene itself. A missing
// name throws, which stops a test from running on a scene that was only half set up.
json& Named(json& objects, const std::string& name) {
    for (json& object : objects)
        if (object["name"] == name) return object;
    throw std::runtime_error("no " + name + " in the scene");
}

// The runner level with crate pieces, every effect slot the crates reach, a win screen and
// whatever `extra` adds.
json CrateScene(json extra, json runnerComponents) {
    json scene = RunnerScene({{"crate", {"HamPiece", "CakePiece", "IcePiece"}}}, std::move(extra),
                             std::move(runnerComponents));
    json& objects = scene["objects"];
    // The effects that the tests count have template names of their own, while the other slots
    // reuse Spark. RootsNamed can then tell a hit, finish, fail or plate effect from the rest.
    Named(objects, "FXManager")["components"][0]["scoreParticles"] = {"Spark", "HitSpark"};
    Named(objects, "FXManager")["components"][0]["triggerParticles"] = {
        "FinishEffect", "Spark", "Spark", "Spark", "FailEffect", "PlateEffect"};
    Named(objects, "UIManager")["components"][0]["winView"] = "/Canvas/WinView";
    json win =
        Node("WinView",
             {{{"type", "WinView"},
               {"nextButton", "/Canvas/WinView/NextButton"},
               {"coinText", "/Canvas/WinView/CoinText"}}},
             {Node("NextButton", {{{"type", "Button"}}}), Label("CoinText", "RichTextLabel")});
    // Hidden from the start, so that IsShown turns true only when the level's finish brings the
    // screen up.
    win["active"] = false;
    Named(objects, "Canvas")["children"].push_back(win);
    return scene;
}

std::vector<std::pair<std::string, json>> CrateTemplates() {
    auto templates = RunnerTemplates();
    // The long lifetime keeps spawned effects in the scene over the few frames of a test, which
    // lets the counts add up from one loss to the next.
    json effect = {{{"type", "ParticleEffect"}, {"lifetime", 5}}};
    for (const char* name : {"HitSpark", "FinishEffect", "FailEffect", "PlateEffect"})
        templates.push_back({name, Simple(name, effect)});
    templates.push_back({"HamPiece", Piece("HamPiece", "Hamburger")});
    templates.push_back({"CakePiece", Piece("CakePiece", "Cake")});
    templates.push_back({"IcePiece", Piece("IcePiece", "IceCream")});
    return templates;
}

class CrateTest : public RunnerFixture {
protected:
    void LoadCrateLevel(json extra = json::array(), json runnerComponents = json::array()) {
        LoadScenes({CrateScene(std::move(extra), std::move(runnerComponents))}, CrateTemplates());
        Step();
    }

    // What the spawner wires once the track is built.
    void SubscribeRunnerToHits() {
        // Call this after the level has loaded: the events are static and a load would drop these
        // listeners. Tests that leave it out have neither the runner's hit reaction nor the hit
        // particles.
        Crate::OnHit.Add(&player(), &game::Player::HandleHit);
        Crate::OnHit.Add(&*game::FXManager::instance, &game::FXManager::HandleHitFeedbackParticles);
    }

    // Stacks the piece a pickup of this name gives ("Crate": a hamburger, "Candy": a cake,
    // "IceCube": an ice cream) and returns its crate.
    Crate& Carry(const std::string& pickupName) {
        // The pickup's name selects the piece, so a bare object with that name and a Collectible
        // is enough. It is stacked directly, without a trigger.
        auto& pickup = scene().CreateObject(pickupName).AddComponent<game::Collectible>();
        player().HandleStacking(&pickup);
        // The search returns the first crate found below the player, and this relies on a new
        // piece coming ahead of the older ones. If new pieces were appended last, the caller would
        // get the crate of an old one.
        return *player().go->GetComponentInChildren<Crate>();
    }

    engine::SceneObject& PieceOf(const Crate& crate) {
        return crate.transform().parent()->gameObject();
    }

    std::string BubbleText(const std::string& customer) {
        return Get<engine::RichTextLabel>("/" + customer + "/Bubble").text;
    }
    engine::Collider& Plate(const std::string& customer) {
        return Get<engine::BoxCollider>("/" + customer + "/Plate");
    }
    bool Lost() { return player().levelFailed && IsShown("/Canvas/LoseView"); }
};

TEST_F(CrateTest, EnemyKnocksOffOneOfThreePiecesAndTheNextPieceSitsAStepHigher) {
    LoadCrateLevel();
    SubscribeRunnerToHits();
    Carry("Crate");
    Crate& middle = Carry("Crate");
    Carry("Crate");
    engine::SceneObject& piece = PieceOf(middle);
    engine::Vector3 before = piece.transform().position();

    // The piece must leave the stack without moving in the world. Its parent becomes null while
    // its world position stays the same, and two of the three pieces remain, so no loss follows.
    middle.OnTriggerEnter(Thing("Wolf", "Enemy"));
    EXPECT_EQ(piece.transform().parent(), nullptr);
    EXPECT_NEAR(glm::distance(piece.transform().position(), before), 0, 1e-5f);
    EXPECT_EQ(player().GetChildCount(), 2);
    EXPECT_TRUE(ConsoleHas("Handle Hit"));
    EXPECT_EQ(RootsNamed("HitSpark").size(), 1u);
    EXPECT_TRUE(ConsoleHas("Crate Invoked OnHit"));
    EXPECT_EQ(SfxPlays(1), 0);
    EXPECT_EQ(RootsNamed("FailEffect").size(), 0u);
    EXPECT_FALSE(player().levelFailed);
    EXPECT_FALSE(IsShown("/Canvas/LoseView"));

    // Two pieces below it, plus the step the hit left.
    Crate& next = Carry("Crate");
    // An unhit stack of two would put the next piece at 0.5 * 2 = 1. The hit leaves one more step
    // of 0.5, so it sits at 1.5.
    EXPECT_FLOAT_EQ(PieceOf(next).transform().localPosition().y, 0.5f * 2 + 0.5f);
}

TEST_F(CrateTest, EnemyKnockingOffTheLastPieceLosesTheLevelInTheSameStep) {
    LoadCrateLevel();
    SubscribeRunnerToHits();
    Crate& last = Carry("Crate");
    std::vector<std::string> order;
    // These listeners record the state at the moment each event fires. "hit with 1" shows that
    // OnHit comes before the piece is detached, since the stack still counts it.
    Crate::OnHit.AddUnowned(
        [&] { order.push_back("hit with " + std::to_string(player().GetChildCount())); });
    // to_string turns the bool into 0 or 1. The fail sound has already played when OnDie fires,
    // while levelFailed is still false, so a listener of OnDie cannot rely on that flag.
    Crate::OnDie.AddUnowned([&] {
        order.push_back("die after " + std::to_string(SfxPlays(1)) + " fail sound, failed " +
                        std::to_string(player().levelFailed));
    });

    last.OnTriggerEnter(Thing("Wolf", "Enemy"));
    EXPECT_EQ(order, (std::vector<std::string>{"hit with 1", "die after 1 fail sound, failed 0"}));
    EXPECT_EQ(player().GetChildCount(), 0);
    // The manager's own subscription and the one this loss added.
    EXPECT_EQ(RootsNamed("FailEffect").size(), 2u);
    EXPECT_EQ(SfxPlays(1), 1);
    EXPECT_TRUE(Lost());
    EXPECT_TRUE(ConsoleHas("Crate Invoked OnHit"));
}

TEST_F(CrateTest, EachLossThroughACrateSpawnsOneMoreFailEffectThanTheLast) {
    LoadCrateLevel();
    Crate& first = Carry("Crate");
    Crate& second = Carry("Candy");
    engine::Collider& killer = Thing("Saw", "Killer");
    engine::Collider& enemy = Thing("Wolf", "Enemy");

    // Each loss adds another fail effect subscription before OnDie fires. Starting from the
    // manager's own one, the three losses spawn 2, 3 and 4 effects, for totals of 2, 5 and 9.
    first.OnTriggerEnter(killer);
    EXPECT_EQ(RootsNamed("FailEffect").size(), 2u);
    // The step separates the losses into different frames, so their fail sounds are counted one by
    // one.
    Step();
    second.OnTriggerEnter(killer);
    EXPECT_EQ(RootsNamed("FailEffect").size(), 2u + 3);
    Step();
    first.OnTriggerEnter(enemy);  // one piece is left: no loss
    EXPECT_EQ(RootsNamed("FailEffect").size(), 5u);
    // This takes the last piece off the stack, so here an enemy causes a loss just as the killer
    // did.
    second.OnTriggerEnter(enemy);
    EXPECT_EQ(RootsNamed("FailEffect").size(), 5u + 4);
    EXPECT_EQ(SfxPlays(1), 3);
}

TEST_F(CrateTest, KillerEndsTheLevelWithPiecesLeft) {
    LoadCrateLevel();
    Crate& bottom = Carry("Crate");
    Carry("Candy");
    Carry("IceCube");

    bottom.OnTriggerEnter(Thing("Saw", "Killer"));
    EXPECT_EQ(SfxPlays(1), 1);
    EXPECT_EQ(RootsNamed("FailEffect").size(), 2u);
    EXPECT_TRUE(player().died);
    // The camera lets go of the runner when the level is lost to a killer.
    EXPECT_FALSE(Get<engine::VirtualCamera>("/FollowCam").follow);
    EXPECT_TRUE(Lost());
    // A killer ends the level without detaching anything, so all three pieces stay and the touched
    // one is still under the stack.
    EXPECT_EQ(player().GetChildCount(), 3);
    EXPECT_EQ(PieceOf(bottom).transform().parent(), &Object("/Player/Stack").transform());
}

TEST_F(CrateTest, EveryCrateAtTheFinishShowsTheWinScreenTwoSecondsLater) {
    LoadCrateLevel();
    Crate& first = Carry("Crate");
    Crate& second = Carry("Candy");
    engine::Collider& finish = Thing("Line", "Finish");
    size_t sequences = engine().sequences.Count();

    first.OnTriggerEnter(finish);
    second.OnTriggerEnter(finish);
    EXPECT_TRUE(player().levelFinished);
    EXPECT_EQ(SfxPlays(2), 1);  // restarted within the frame, so heard once
    EXPECT_EQ(RootsNamed("FinishEffect").size(), 2u);
    // Each crate starts a wait of its own for the win screen, so two crates add two sequences
    // although the sound is heard once.
    EXPECT_EQ(engine().sequences.Count(), sequences + 2);
    EXPECT_EQ(player().GetChildCount(), 2);

    // The waits last two seconds: at 1.9 the screen is still hidden, and another 0.2 makes 2.1,
    // which is past the end.
    StepSeconds(1.9f);
    EXPECT_FALSE(IsShown("/Canvas/WinView"));
    StepSeconds(0.2f);
    EXPECT_TRUE(IsShown("/Canvas/WinView"));
    EXPECT_FALSE(IsShown("/Canvas/HUD"));
    EXPECT_FALSE(player().levelFailed);
}

TEST_F(CrateTest, WinScreenWaitEndsWithTheCrate) {
    LoadCrateLevel();
    Crate& crate = Carry("Crate");
    crate.OnTriggerEnter(Thing("Line", "Finish"));
    // The wait is tied to the crate that started it. Destroying the crate first cancels it, so the
    // screen stays hidden even after 2.5 seconds.
    scene().Destroy(crate.gameObject());
    StepSeconds(2.5f);
    EXPECT_FALSE(IsShown("/Canvas/WinView"));
}

TEST_F(CrateTest, PlateTakesThePieceAndItsBubbleJudgesIt) {
    LoadCrateLevel({Customer("Customer", {20, 0, 0})});
    EXPECT_EQ(BubbleText("Customer"), kBeforeFirstOrder);
    // A second piece is carried so that delivering one does not empty the stack, which would lose
    // the level.
    Carry("Crate");
    Crate& hamburger = Carry("Crate");
    engine::SceneObject& piece = PieceOf(hamburger);

    hamburger.OnTriggerEnter(Plate("Customer"));
    EXPECT_EQ(BubbleText("Customer"), kThanksForOrder0);
    EXPECT_TRUE(ConsoleHas("Good food ordered well done !!!!"));
    EXPECT_EQ(SfxPlays(0), 1);
    EXPECT_EQ(RootsNamed("PlateEffect").size(), 1u);
    EXPECT_EQ(piece.transform().parent(), nullptr);
    EXPECT_EQ(player().GetChildCount(), 1);
    EXPECT_TRUE(ConsoleHas("Crate Invoked OnTriggerPlate"));
    EXPECT_FALSE(player().levelFailed);
}

TEST_F(CrateTest, EveryBubbleTouchedSoFarJudgesEveryLaterPiece) {
    LoadCrateLevel({Customer("First", {20, 0, 0}), Customer("Second", {30, 0, 0})});
    Crate& hamburger = Carry("Crate");
    Crate& cake = Carry("Candy");
    Crate& another = Carry("Crate");
    // Four pieces are carried for three deliveries, so the stack does not run empty and no loss
    // gets in the way.
    Carry("Crate");

    hamburger.OnTriggerEnter(Plate("First"));
    ASSERT_EQ(BubbleText("First"), kThanksForOrder0);
    Step();
    // Touching the second plate subscribes its bubble, but the first bubble is still subscribed
    // from before. Both judge the cake, which neither of them ordered, and that gives two mismatch
    // lines.
    cake.OnTriggerEnter(Plate("Second"));
    EXPECT_EQ(BubbleText("Second"), kWrongOrder);
    EXPECT_EQ(BubbleText("First"), kWrongOrder);
    EXPECT_EQ(ConsoleCount("Not Matched food ordered!"), 2);

    // The first bubble now listens twice, the second once.
    Step();
    another.OnTriggerEnter(Plate("First"));
    EXPECT_EQ(BubbleText("First"), kThanksForOrder0);
    EXPECT_EQ(BubbleText("Second"), kThanksForOrder0);
    // The first delivery logged one line. The third is heard by the first bubble twice and by the
    // second once, which adds three.
    EXPECT_EQ(ConsoleCount("Good food ordered well done !!!!"), 1 + 3);
    // The plate effect comes once per delivery, however many bubbles are listening.
    EXPECT_EQ(RootsNamed("PlateEffect").size(), 3u);
    EXPECT_EQ(SfxPlays(0), 3);
}

TEST_F(CrateTest, DeliveringTheLastPieceLosesTheLevel) {
    LoadCrateLevel({Customer("Customer", {20, 0, 0})});
    Crate& only = Carry("Crate");
    // The bubble accepts the order, but an empty stack counts as a loss even when it was emptied
    // by a correct delivery.
    only.OnTriggerEnter(Plate("Customer"));
    EXPECT_EQ(BubbleText("Customer"), kThanksForOrder0);
    EXPECT_EQ(RootsNamed("FailEffect").size(), 2u);
    EXPECT_EQ(SfxPlays(1), 1);
    EXPECT_TRUE(Lost());
}

TEST_F(CrateTest, PlateWithoutAnActiveBubbleDeliversNothing) {
    json sleeping = Customer("Sleeping", {30, 0, 0});
    sleeping["children"][1]["active"] = false;
    json loosePlate =
        At(Node("LoosePlate", {{{"type", "BoxCollider"}, {"isTrigger", true}}}), {40, 0, 0});
    loosePlate["tag"] = "Plate";
    LoadCrateLevel({Customer("Empty", {20, 0, 0}, false), sleeping, loosePlate});
    Crate& crate = Carry("Crate");

    // The three plates cover a customer with no bubble, one whose bubble is inactive, and a plate
    // with no customer around it. The same crate can be used for all of them because the error
    // comes before anything has changed.
    for (const char* plate : {"/Empty/Plate", "/Sleeping/Plate", "/LoosePlate"}) {
        SCOPED_TRACE(plate);
        EXPECT_THROW(crate.OnTriggerEnter(Get<engine::BoxCollider>(plate)),
                     engine::MissingReferenceError);
        EXPECT_EQ(player().GetChildCount(), 1);
        EXPECT_EQ(SfxPlays(0), 0);
        EXPECT_EQ(RootsNamed("PlateEffect").size(), 0u);
        EXPECT_FALSE(ConsoleHas("Crate Invoked OnTriggerPlate"));
    }
    EXPECT_EQ(Crate::OnTriggerPlate.Count(), 1u);  // only the FX manager
}

TEST_F(CrateTest, CrateOffAnyPieceStopsAtTheDetachingStep) {
    LoadCrateLevel({Customer("Customer", {20, 0, 0})});
    SubscribeRunnerToHits();
    engine::SceneObject& loose = scene().CreateObject("Hamburger");
    // This crate sits on a root object and so has no piece above it to detach.
    Crate& crate = loose.AddComponent<Crate>();

    EXPECT_THROW(crate.OnTriggerEnter(Thing("Wolf", "Enemy")), engine::MissingReferenceError);
    // The hit particles appear before the detaching step fails, while the console line is written
    // after that step and so is absent.
    EXPECT_EQ(RootsNamed("HitSpark").size(), 1u);
    EXPECT_FALSE(ConsoleHas("Crate Invoked OnHit"));

    EXPECT_THROW(crate.OnTriggerEnter(Plate("Customer")), engine::MissingReferenceError);
    EXPECT_EQ(BubbleText("Customer"), kThanksForOrder0);  // judged before the detaching step
    EXPECT_FALSE(ConsoleHas("Crate Invoked OnTriggerPlate"));

    // The stack is empty, but neither reaction got as far as the loss.
    EXPECT_EQ(SfxPlays(1), 0);
    EXPECT_FALSE(player().levelFailed);
}

TEST_F(CrateTest, OtherTagsLeaveTheCrateAlone) {
    LoadCrateLevel();
    Crate& crate = Carry("Crate");
    // Tags must match exactly, case included: enemy, plate, killer and finish in lower case do
    // nothing.
    for (const char* tag :
         {"Untagged", "Player", "enemy", "plate", "killer", "finish", "Obstacle"}) {
        SCOPED_TRACE(tag);
        crate.OnTriggerEnter(Thing("Other", tag));
        EXPECT_EQ(player().GetChildCount(), 1);
        EXPECT_FALSE(player().levelFinished);
        EXPECT_FALSE(player().levelFailed);
        EXPECT_EQ(SfxPlays(0) + SfxPlays(1) + SfxPlays(2), 0);
    }
}

TEST_F(CrateTest, SceneLoadDropsTheListenersOfTheSceneBefore) {
    LoadCrateLevel({Customer("Customer", {20, 0, 0})});
    int leftovers = 0;
    Crate::OnHit.AddUnowned([&] { ++leftovers; });
    Crate::OnDie.AddUnowned([&] { ++leftovers; });
    Crate::OnTriggerPlate.AddUnowned([&](Crate*) { ++leftovers; });
    Crate::OnTriggerFinish.AddUnowned([&] { ++leftovers; });
    Crate& crate = Carry("Crate");
    Carry("Crate");
    crate.OnTriggerEnter(Thing("Saw", "Killer"));
    crate.OnTriggerEnter(Plate("Customer"));
    // The killer fires OnDie and the plate fires OnTriggerPlate, which makes 2. The listeners of
    // OnHit and OnTriggerFinish have not been called yet, so they are still in place when the
    // scene is loaded again.
    ASSERT_EQ(leftovers, 2);

    engine().scenes.LoadNow(0);
    Step();
    Crate& fresh = Carry("Crate");
    Carry("Crate");
    fresh.OnTriggerEnter(Thing("Saw", "Killer"));
    // Together with the killer, finish and plate touches around it, this fires all four events in
    // the new scene. An old listener left on any of them would raise the count above 2. Enough
    // pieces are carried that the stack never empties.
    Carry("Crate").OnTriggerEnter(Thing("Wolf", "Enemy"));
    Carry("Crate").OnTriggerEnter(Thing("Line", "Finish"));
    fresh.OnTriggerEnter(Plate("Customer"));
    EXPECT_EQ(leftovers, 2);
    // Two and not three: the subscription that the loss in the first scene added is gone, so the
    // new scene starts from the manager's own one again.
    EXPECT_EQ(RootsNamed("FailEffect").size(), 2u);
    EXPECT_EQ(RootsNamed("PlateEffect").size(), 1u);
    EXPECT_EQ(RootsNamed("FinishEffect").size(), 1u);
    EXPECT_EQ(ConsoleCount("Good food ordered well done !!!!"), 2);  // one of them in this scene
}

// Through the physics world: the runner's kinematic body carries the crates' volumes into a
// wall tagged "Enemy", which touches both pieces in the same step.
TEST_F(CrateTest, EnemyTouchingTheWholeStackInOneStepLosesTheLevelOnce) {
    json wall = At(Node("Wall", {{{"type", "BoxCollider"}, {"size", {1, 3, 1}}}}), {10, 0.5f, 4});
    wall["tag"] = "Enemy";
    LoadCrateLevel({wall}, {{{"type", "Rigidbody"}, {"isKinematic", true}}});
    SubscribeRunnerToHits();
    Carry("Crate");
    Carry("Candy");
    StepPhysics();
    // The wall at x 10, z 4 is out of reach of the starting position, so hits counted later come
    // from the move below.
    ASSERT_EQ(ConsoleCount("Crate Invoked OnHit"), 0);

    // The wall is 3 high around y 0.5 and spans -1 to 2, so both pieces, half a unit apart, end up
    // inside it together.
    player().transform().SetPosition({10, 0, 4});
    StepPhysics();
    EXPECT_EQ(ConsoleCount("Crate Invoked OnHit"), 2);
    EXPECT_EQ(ConsoleCount("Handle Hit"), 2);
    EXPECT_TRUE(ChildrenOf("/Player/Stack").empty());
    // Both crates report a hit, but the loss runs once. Two fail effects are what a single first
    // loss spawns, and a second loss would have added three more.
    EXPECT_EQ(RootsNamed("FailEffect").size(), 2u);
    EXPECT_EQ(SfxPlays(1), 1);
    EXPECT_TRUE(Lost());

    // The pieces left behind rest in the wall without reacting again.
    StepPhysics(10);
    EXPECT_EQ(ConsoleCount("Crate Invoked OnHit"), 2);
    EXPECT_EQ(SfxPlays(1), 1);
}

}  // namespace
}  // namespace runner_test
