/*
 * Plays AI command clips from a timeline asset and checks what they do to a platoon and its units.
 * Each test first calls LoadTimeline, which writes the asset to the scratch folder and then loads
 * a scene whose director refers to it by name. From there a test takes one of three routes: it
 * activates the director and steps frames, evaluates a hand-built graph at chosen times, or scrubs
 * the edit-time preview. Commands show up as unit states, while the preview shows up only as
 * positions.
 */
#include <gtest/gtest.h>

#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/squad/SquadScene.h"
#include "support/Text.h"

namespace {

using namespace squad_test;
using State = Unit::UnitState;
using testing_support::ExpectNear;

// The extra fields are taken by value, and the four fixed keys are set last, so they win over any
// equal key in `extra`.
json Clip(const std::string& command, double start, double duration, json extra = json::object()) {
    extra["type"] = "AICommandClip";
    extra["commandType"] = command;
    extra["start"] = start;
    extra["duration"] = duration;
    return extra;
}

// A platoon of two bound to one command track, a target unit, and the director (switched off
// unless `playing`).
class CommandTimelineTest : public SquadFixture {
protected:
    void LoadTimeline(json clips, bool playing) {
        // The folder is created first because the file is written straight into it.
        std::filesystem::create_directories(folder_.path() / "mode" / "timelines");
        testing_support::WriteJson(
            folder_.path() / "mode" / "timelines" / "Battle.json",
            {{"tracks", {{{"type", "AICommandTrack"}, {"name", "Squad"}, {"clips", clips}}}}});
        json director = Node("Director", {{{"type", "PlayableDirector"},
                                           {"playableAsset", "Battle"},
                                           {"bindings", {"/Squad"}},
                                           {"exposedNames", {"Enemy"}},
                                           {"exposedValues", {"/Enemy"}}}});
        // LoadBattle already steps one frame. An inactive director lets that frame pass without
        // playing, so a test can decide when time zero is.
        director["active"] = playing;
        LoadBattle({Node("Squad", {{{"type", "Platoon"}, {"units", {"/Squad/A", "/Squad/B"}}}},
                         {UnitAt("A", "Locals", {-2, 0, -10}, "/Templates/Locals"),
                          UnitAt("B", "Locals", {2, 0, -10}, "/Templates/Locals")}),
                    UnitAt("Enemy", "Foreigners", {10, 0, 10}, "/Templates/Foreigners"), director});
    }
    engine::PlayableDirector& Director() { return Get<engine::PlayableDirector>("/Director"); }
    Unit& A() { return UnitAtPath("/Squad/A"); }
};

TEST_F(CommandTimelineTest, EachClipCommandsOnceOnTheFirstFrameInsideIt) {
    LoadTimeline({Clip("GoToAndGuard", 0, 2, {{"targetPosition", {0, 0, 5}}}),
                  Clip("AttackTarget", 5, 1, {{"targetUnit", "Enemy"}})},
                 false);
    // The clip at 0 can only fire from here on, so the next Step is the first played frame.
    Object("/Director").SetActive(true);
    Step();
    EXPECT_EQ(A().state, State::MovingToSpotGuard);  // the first played frame
    // Stop puts the unit in Idle while the first clip still runs until 2. If that clip fired again
    // on a later frame, the state would leave Idle and the check before 5 seconds would fail.
    A().Stop();
    StepSeconds(4.9f);
    EXPECT_EQ(A().state, State::Idle);
    // Together with the 4.9 seconds before, this passes the second clip's start at 5.
    StepSeconds(0.2f);
    EXPECT_EQ(A().state, State::MovingToTarget);
    EXPECT_EQ(A().targetOfAttack.Get(), &UnitAtPath("/Enemy"));
}

TEST_F(CommandTimelineTest, OverlappingClipsCommandInInputOrderAndReEnteringFiresNothing) {
    LoadTimeline({Clip("GoToAndGuard", 0, 2, {{"targetPosition", {0, 0, 5}}}), Clip("Stop", 0, 2)},
                 false);
    engine::PlayableDirector& director = Director();
    // A graph built by hand is evaluated at exact times in any order, including backwards, which
    // stepping frames cannot do.
    engine::PlayableGraph graph(engine::PlayMode::Play, director, Object("/Director"));
    for (const auto& track : director.asset().tracks) graph.AddTrack(*track, &Object("/Squad"));
    graph.Evaluate(0.5);
    EXPECT_EQ(A().state, State::Idle);  // the Stop came second
    // Guarding is a state neither clip produces: one leads to MovingToSpotGuard, the other to
    // Idle. Any repeated command would therefore be visible.
    A().Guard();
    // Both clips end at 2, so time 3 leaves them and time 1 enters them again.
    graph.Evaluate(3);
    graph.Evaluate(1);  // back inside both clips
    EXPECT_EQ(A().state, State::Guarding);
}

TEST_F(CommandTimelineTest, ClipsAreLabelledWithTheirCommandOnceTheMixerIsBuilt) {
    LoadTimeline({Clip("GoToAndIdle", 0, 1), Clip("Die", 2, 1)}, false);
    // Starting the preview is enough to get the labels; no time is set and no frame is played.
    Director().StartPreview();
    const auto& clips = Director().asset().tracks[0]->GetClips();
    EXPECT_EQ(clips[0].displayName, "GoToAndIdle");
    EXPECT_EQ(clips[1].displayName, "Die");
}

TEST_F(CommandTimelineTest, ThePreviewSlidesFromOneFormationToTheNextAndPutsEveryoneBack) {
    LoadTimeline({Clip("GoToAndGuard", 0, 2, {{"targetPosition", {0, 0, 0}}}),
                  Clip("GoToAndIdle", 2, 4, {{"targetPosition", {10, 0, 0}}}), Clip("Stop", 7, 1),
                  Clip("AttackTarget", 9, 2, {{"targetUnit", "Enemy"}})},
                 false);
    // The starting places are kept both for the halfway sum and for the check that the preview
    // restores them.
    engine::Vector3 startA = PositionOf("/Squad/A"), startB = PositionOf("/Squad/B");
    engine::PlayableDirector& director = Director();
    director.StartPreview();
    director.SetPreviewTime(1);  // halfway from where they stood to the first ring
    // A stands at (-2, 0, -10) and its slot is (3, 0, 0), so half of the two-second clip gives
    // (0.5, 0, -5).
    ExpectNear(PositionOf("/Squad/A"), (startA + engine::Vector3(3, 0, 0)) * 0.5f);
    director.SetPreviewTime(4);  // halfway between the two rings
    // Time 4 is the middle of the clip from 2 to 6. A goes from x = 3 to 13 and is at 8; B goes
    // from -3 to 7 and is at 2.
    ExpectNear(PositionOf("/Squad/A"), {8, 0, 0});
    ExpectNear(PositionOf("/Squad/B"), {2, 0, 0});
    director.SetPreviewTime(7.5);  // a Stop moves nothing
    // The preview jumped from 4 to 7.5, so the units keep the last place shown, 8, and not the
    // formation's end at 13.
    ExpectNear(PositionOf("/Squad/A"), {8, 0, 0});
    director.SetPreviewTime(10.999);  // the ring round the target where it stands now
    engine::Vector3 enemy = PositionOf("/Enemy");
    // At 10.999 the clip from 9 to 11 has about 0.0005 of its way left, which the wider tolerance
    // covers.
    ExpectNear(PositionOf("/Squad/A"), enemy + engine::Vector3(3, 0, 0), 0.02f);
    ExpectNear(PositionOf("/Squad/B"), enemy - engine::Vector3(3, 0, 0), 0.02f);
    EXPECT_EQ(A().state, State::Idle);  // nothing was commanded
    director.EndPreview();
    ExpectNear(PositionOf("/Squad/A"), startA);
    ExpectNear(PositionOf("/Squad/B"), startB);
}

TEST_F(CommandTimelineTest, ATrackBoundToSomethingElseDoesNothing) {
    LoadTimeline({Clip("GoToAndGuard", 0, 2, {{"targetPosition", {0, 0, 5}}})}, false);
    // The bound object is a unit without a platoon, so the clip has nothing to command although
    // its time is reached.
    Director().bindings = {&Object("/Enemy")};
    Object("/Director").SetActive(true);
    Step(3);
    EXPECT_EQ(A().state, State::Idle);
    EXPECT_EQ(UnitAtPath("/Enemy").state, State::Idle);
}

TEST_F(CommandTimelineTest, ABrokenTimelineFileIsNamedWithItsTrackAndClip) {
    LoadTimeline({Clip("GoToAndGuard", 0, 2, {{"speed", 3}})}, false);
    try {
        // The file is read here and not while the scene loads with the director inactive, so only
        // this call has to be inside the try block.
        Director().asset();
        FAIL() << "the unknown field was accepted";
    } catch (const engine::SceneError& e) {
        // Track and clip are counted from 0, and the path narrows from file to track to clip to
        // field.
        EXPECT_STREQ(e.what(), "mode/timelines/Battle.json: track 0: clip 0.speed: unknown field");
    }
}

}  // namespace
