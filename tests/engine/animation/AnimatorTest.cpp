/*
 * Drives an animator with controllers parsed from JSON text and checks states, parameters and the
 * transforms its clips move. The fixture makes a rig with one child and steps a world in frames of
 * 0.02 s, so times in the tests are frame counts: 25 frames are 0.5 s. A controller has to be set
 * before states are played or parameters written, and behaviour types have to be registered before
 * a controller that names them is parsed. Setting a controller or calling Play acts at once, while
 * transitions and clip poses need a stepped frame.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviourRegistry.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

// Counts entries per state and picks a gesture, as the enemies' gesture hook does.
class GestureHook : public StateMachineBehaviour {
public:
    // The default for a controller that gives no value. The controllers here set 1, which leaves
    // the random choice a single result.
    int maxRandomNumber = 5;
    // Static because the tests hold no pointer to the hook objects a controller uses. It outlives
    // a test, so SetUp sets it back to 0.
    static inline int entries = 0;
    static void Describe(FieldBuilder<GestureHook>& f) {
        f.Field("maxRandomNumber", &GestureHook::maxRandomNumber);
    }
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override {
        ++entries;
        // The integer range leaves out its upper end, hence the + 1: a maximum of 5 gives 1 to 5,
        // and a maximum of 1 gives Range(1, 2), which is 1 each time.
        animator.SetInteger("GestureId", Random::Range(1, maxRandomNumber + 1));
    }
};

// A hook with a fault, as a game's own hook may have.
class ThrowingHook : public StateMachineBehaviour {
public:
    static void Describe(FieldBuilder<ThrowingHook>&) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override {
        throw std::out_of_range("no gesture");
    }
};

AnimatorControllerPtr Parse(const char* text) {
    std::string error;
    nlohmann::json json = nlohmann::json::parse(text);
    // The node points into the local JSON, which is gone when this function returns. A refused
    // description is reported with its error, but the null controller is still returned, since
    // EXPECT does not stop the test.
    auto controller = AnimatorController::FromDescription(FieldNode(&json), error);
    EXPECT_TRUE(controller) << error;
    return controller;
}

// Idle loops; the trigger "Fire" casts once and the cast returns to idle when its clip has played.
const char* const kHands = R"({
  "parameters": [ { "name": "Fire", "type": "trigger" }, { "name": "GestureId", "type": "int" } ],
  "layers": [ { "defaultState": "Idle", "states": [
    { "name": "Idle", "clip": { "loop": true, "length": 1, "tracks": [] },
      "transitions": [ { "to": "Cast", "conditions": [ { "parameter": "Fire", "mode": "if" } ] } ] },
    { "name": "Cast", "clip": { "length": 0.3, "tracks": [] },
      "behaviours": [ { "type": "GestureHook", "fields": { "maxRandomNumber": 1 } } ],
      "transitions": [ { "to": "Idle", "exitTime": 1 } ] },
    { "name": "Hit", "behaviours": [ { "type": "GestureHook", "fields": { "maxRandomNumber": 1 } } ] }
  ] } ]
})";

class AnimatorFixture : public ::testing::Test {
protected:
    // Runs once, before the first test of the fixture, because parsing looks up hooks such as
    // "GestureHook" by their registered name.
    static void SetUpTestSuite() {
        RegisterAnimationComponents();
        StateMachineBehaviourRegistry::Register<GestureHook>("GestureHook");
        StateMachineBehaviourRegistry::Register<ThrowingHook>("ThrowingHook");
    }
    void SetUp() override {
        GestureHook::entries = 0;
        root = GameObject::Create("Rig");
        // The name matters: clips address the child by the path "Hand" from the object that
        // carries the animator.
        hand = GameObject::Create("Hand");
        hand->GetTransform().SetParent(&root->GetTransform());
        animator = root->AddComponent<Animator>();
    }
    bool InState(const char* name) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(name); }

    // Declared ahead of the runner, which is built on it and is destroyed before it.
    World world;
    HeadlessRunner runner{world, 0.02f};
    GameObject* root = nullptr;
    GameObject* hand = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorFixture, TriggerFiresItsTransitionOnce) {
    animator->SetRuntimeAnimatorController(Parse(kHands));
    ASSERT_TRUE(InState("Idle"));
    animator->SetTrigger("Fire");
    // One frame takes the transition and uses up the trigger, which is why it reads false
    // afterwards.
    runner.StepFrames(1);
    EXPECT_TRUE(InState("Cast"));
    EXPECT_FALSE(animator->GetBool("Fire"));
    // Far longer than the 0.3 s cast. Had the trigger stayed set, Idle would have cast again and
    // the entry count below would be above 1.
    runner.RunSeconds(2);
    EXPECT_TRUE(InState("Idle"));
    EXPECT_EQ(GestureHook::entries, 1);

    // A trigger that no transition tests yet waits for one.
    animator->Play("Cast");
    // Cast's one transition waits for the clip's end and tests no parameter, so nothing uses up
    // the trigger in the three frames, 0.06 s, that follow.
    animator->SetTrigger("Fire");
    runner.StepFrames(3);
    EXPECT_TRUE(InState("Cast"));
    EXPECT_TRUE(animator->GetBool("Fire"));
    // Brings the time since Play to 0.56 s. The first cast ends at about 0.3 s, Idle passes on at
    // the waiting trigger, and the second cast lasts until after 0.6 s. A noticeably longer run
    // would find Idle again.
    runner.RunSeconds(0.5f);
    EXPECT_TRUE(InState("Cast")) << "the waiting trigger casts again after the return to idle";
    EXPECT_FALSE(animator->GetBool("Fire"));
}

TEST_F(AnimatorFixture, PlaySwitchesAtOnceAndRunsTheEntryHook) {
    animator->SetRuntimeAnimatorController(Parse(kHands));
    // No frame is stepped in this test, so the switch, the hook and the parameter it sets must all
    // be done when Play returns.
    animator->Play("Hit");
    EXPECT_TRUE(InState("Hit"));
    EXPECT_EQ(GestureHook::entries, 1);
    EXPECT_EQ(animator->GetInteger("GestureId"), 1);
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfoCount(0), 0) << "Hit has no clip";
    // The same call by hashed id instead of by name; both must lead to the same state.
    animator->Play(Hash::StringToId("Idle"));
    EXPECT_TRUE(InState("Idle"));
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfoCount(0), 1);
}

TEST_F(AnimatorFixture, AHookThatThrowsIsLoggedWithTheAnimatorAndTheStateIsEntered) {
    animator->SetRuntimeAnimatorController(Parse(R"({"layers": [{"defaultState": "Idle", "states": [
        {"name": "Idle"}, {"name": "Boom", "behaviours": [{"type": "ThrowingHook"}]}]}]})"));
    LogCapture log;
    animator->Play("Boom");
    // The switch has to hold although the entry hook threw: the exception is caught and logged,
    // and does not come out of Play.
    EXPECT_TRUE(InState("Boom"));
    EXPECT_EQ(log.Count("object 'Rig': component 'Animator': OnStateEnter: no gesture"), 1);
    // The animator must go on updating in the state whose hook failed; an exception escaping from
    // a frame would fail the test here.
    runner.StepFrames(2);
}

TEST_F(AnimatorFixture, PlayingAnUnknownStateKeepsTheCurrentOne) {
    animator->SetRuntimeAnimatorController(Parse(kHands));
    LogCapture log;
    animator->Play("Dance");
    EXPECT_TRUE(InState("Idle"));
    EXPECT_TRUE(log.Contains("Animator on Rig: no state 'Dance'"));
}

TEST_F(AnimatorFixture, ClipMovesANamedChildAlongItsKeys) {
    animator->SetRuntimeAnimatorController(Parse(R"({ "layers": [ { "states": [ { "name": "Swing", "clip": {
        "loop": true, "tracks": [
          { "path": "Hand", "property": "position", "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [2, 0, 0] } ] },
          { "path": "Hand", "property": "rotation", "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [0, 0, 90] } ] },
          { "path": "", "property": "scale", "keys": [ { "time": 0, "value": 1 }, { "time": 1, "value": 3 } ] } ] } } ] } ] })"));
    struct Case {
        float seconds;  // since the previous case
        float x;
    };
    // The seconds add up. At 0.5 s x is half of 2, so 1; at 0.7 s it is 1.4; at 1.2 s the loop has
    // wrapped to 0.2 s and x is 0.4. The clip states no length, so the loop takes it from the last
    // key at 1 s.
    for (Case c : {Case{0.5f, 1.0f}, Case{0.2f, 1.4f}, Case{0.5f, 0.4f}}) {
        runner.RunSeconds(c.seconds);
        EXPECT_NEAR(hand->GetTransform().LocalPosition().x, c.x, 1e-3f) << "loop wraps at 1 s";
    }
    // Still at 0.2 s into the loop: 0.2 * 90 = 18 degrees, and a scale of 1 + 0.2 * 2 = 1.4. The
    // scale keys are single numbers, which stand for all three axes, and their empty path means
    // the animator's own object.
    EXPECT_NEAR(Math::EulerAngles(hand->GetTransform().LocalRotation()).z, 18, 0.1f);
    EXPECT_NEAR(root->GetTransform().LocalScale().y, 1.4f, 1e-3f);
}

TEST_F(AnimatorFixture, AHeldPoseComesBackAfterOthersMoveItAndFollowsItsObjectBeingReplaced) {
    animator->SetRuntimeAnimatorController(Parse(R"({ "layers": [ { "states": [ { "name": "Hold", "clip": {
        "tracks": [
          { "path": "Arm/Hand", "property": "position", "keys": [ { "time": 0, "value": [1, 2, 3] } ] },
          { "path": "Arm/Hand", "property": "rotation", "keys": [ { "time": 0, "value": [0, 0, 90] } ] } ] } } ] } ] })"));
    // The arm is put in after the controller is set. The path "Arm/Hand" leads nowhere until then
    // and must be resolved by the first frame.
    GameObject* arm = GameObject::Create("Arm");
    arm->GetTransform().SetParent(&root->GetTransform());
    hand->GetTransform().SetParent(&arm->GetTransform());
    // The position is compared exactly, since a single key is held without interpolation. The
    // angle goes through a quaternion and back, so it gets a tolerance.
    auto expectHeld = [&](GameObject* object, const char* when) {
        EXPECT_EQ(object->GetTransform().LocalPosition(), Vector3(1, 2, 3)) << when;
        EXPECT_NEAR(Math::EulerAngles(object->GetTransform().LocalRotation()).z, 90, 0.01f) << when;
    };
    runner.StepFrames(2);
    expectHeld(hand, "held from the first frame");

    // The same key every frame: what others did to the pose in between is undone all the same.
    hand->GetTransform().SetLocalPosition(Vector3(0));
    hand->GetTransform().SetLocalRotation(Quaternion(1, 0, 0, 0));
    runner.StepFrames(1);
    expectHeld(hand, "after a script moved it");

    // The object at the path is another one now: renamed away, then destroyed and replaced.
    hand->SetName("OldHand");
    // The old hand is still alive under the arm, just with another name, so a kept pointer would
    // look valid while the path now means this object.
    GameObject* second = GameObject::Create("Hand");
    second->GetTransform().SetParent(&arm->GetTransform());
    runner.StepFrames(1);
    expectHeld(second, "the object now named Hand");
    Destroy(second);
    // Stepped before the replacement is made, so that the destruction goes through first and the
    // animator has to cope with a path that leads nowhere.
    runner.StepFrames(1);
    GameObject* third = GameObject::Create("Hand");
    third->GetTransform().SetParent(&arm->GetTransform());
    runner.StepFrames(1);
    expectHeld(third, "the replacement of a destroyed one");
}

TEST(AnimationTrack, SamplesTheSameWhateverTheKeySearchStartsFrom) {
    // A step at 1 s (two keys at the same time) and a hold from 2 s.
    AnimationTrack track;
    // At 0.99 s the value is 1.98, near the first key at 1 s. At exactly 1 s the second key there
    // counts and gives 10, and from it the track climbs to 20, passing 15 at 1.5 s.
    track.keys = {{0, Vector3(0)}, {1, Vector3(2)}, {1, Vector3(10)}, {2, Vector3(20)}};
    struct Case {
        float time;
        float value;
    };
    // A single search start is handed from case to case, so the jump from 1.5 s back to 0.5 s
    // begins with a position too far along. The second check of each case searches without one and
    // must agree.
    size_t next = 0;
    // Forward in small steps, a jump back, past the end and from before the start.
    for (Case c : {Case{0.25f, 0.5f}, Case{0.5f, 1}, Case{0.99f, 1.98f}, Case{1, 10}, Case{1.5f, 15},
                   Case{0.5f, 1}, Case{3, 20}, Case{-1, 0}, Case{1.75f, 17.5f}}) {
        EXPECT_FLOAT_EQ(track.Sample(c.time, next).x, c.value) << "at " << c.time;
        EXPECT_FLOAT_EQ(track.Sample(c.time).x, c.value) << "at " << c.time << " from the first key";
    }
    // The track has four keys, so 99 lies outside them and must not be used as an index.
    next = 99;
    EXPECT_FLOAT_EQ(track.Sample(0.5f, next).x, 1) << "a start past the keys";
    // A clock gone wrong (NaN) finds no key after it: it holds the first rather than reading past the keys.
    EXPECT_FLOAT_EQ(track.Sample(std::numeric_limits<float>::quiet_NaN(), next).x, 0);
}

TEST_F(AnimatorFixture, ExitTimeWaitsForItsShareOfTheClip) {
    // No default state is named, so the first in the list, A, is the one entered.
    animator->SetRuntimeAnimatorController(Parse(R"({ "layers": [ { "states": [
        { "name": "A", "clip": { "length": 1, "tracks": [] }, "transitions": [ { "to": "B", "exitTime": 0.5 } ] },
        { "name": "B", "speed": 2, "clip": { "length": 1, "tracks": [] }, "transitions": [ { "to": "A", "exitTime": 1 } ] } ] } ] })"));
    // 24 frames are 0.48 s, just short of A's exit at half of its 1 s clip; the next frame reaches
    // 0.5 s.
    runner.StepFrames(24);
    EXPECT_TRUE(InState("A"));
    runner.StepFrames(1);
    EXPECT_TRUE(InState("B"));
    // At double speed 24 frames play 0.96 s of B's clip and the 25th completes it. This works out
    // only if B started from 0 when it was entered.
    runner.StepFrames(24);
    EXPECT_TRUE(InState("B")) << "B plays at double speed: 0.5 s";
    runner.StepFrames(1);
    EXPECT_TRUE(InState("A"));
}

TEST_F(AnimatorFixture, ConditionsCompareTheirParameters) {
    animator->SetRuntimeAnimatorController(Parse(R"({
      "parameters": [ { "name": "AnimationId", "type": "int" }, { "name": "Movement", "type": "float", "default": 0.5 },
                      { "name": "Armed", "type": "bool" } ],
      "layers": [ { "states": [ { "name": "Idle" }, { "name": "Walk" }, { "name": "Attack" }, { "name": "Run" },
                                { "name": "Rest" }, { "name": "Still" }, { "name": "Aim" }, { "name": "Calm" } ],
        "anyState": [
          { "to": "Walk", "conditions": [ { "parameter": "AnimationId", "mode": "equals", "value": 1 } ] },
          { "to": "Attack", "conditions": [ { "parameter": "AnimationId", "mode": "greater", "value": 50 } ] },
          { "to": "Rest", "conditions": [ { "parameter": "AnimationId", "mode": "less", "value": 0 } ] },
          { "to": "Run", "conditions": [ { "parameter": "AnimationId", "mode": "notEqual", "value": 0 },
                                         { "parameter": "Movement", "mode": "greater", "value": 4 } ] },
          { "to": "Still", "conditions": [ { "parameter": "Movement", "mode": "less", "value": 0.1 } ] },
          { "to": "Aim", "conditions": [ { "parameter": "Armed", "mode": "if" } ] },
          { "to": "Calm", "conditions": [ { "parameter": "Armed", "mode": "ifNot" }, { "parameter": "AnimationId", "mode": "equals", "value": 7 } ] } ] } ] })"));
    // Checked before anything is written, while the value can still come only from the
    // controller's description.
    EXPECT_EQ(animator->GetFloat("Movement"), 0.5f) << "parameters start at their defaults";
    struct Case {
        int animationId;
        float movement;
        bool armed;
        const char* state;
    };
    // Each case is meant to satisfy one transition at most. With (2, 5.0) the id is not 0 and the
    // movement is above 4, so Run is entered; with (2, 0.5) just the first of those holds, and
    // Idle stays because all conditions of a transition must be met.
    const Case cases[] = {{0, 0.5f, false, "Idle"},  {1, 0.5f, false, "Walk"}, {99, 0.5f, false, "Attack"},
                          {-3, 0.5f, false, "Rest"}, {2, 5.0f, false, "Run"},  {2, 0.5f, false, "Idle"},
                          {0, 0.0f, false, "Still"}, {0, 0.5f, true, "Aim"},   {7, 0.5f, false, "Calm"}};
    for (const Case& c : cases) {
        // Going back to Idle and writing all three parameters keeps a case independent of the one
        // before it.
        animator->Play("Idle");
        animator->SetInteger("AnimationId", c.animationId);
        // Written by hashed id here and by name elsewhere; both reach the same parameter.
        animator->SetFloat(Hash::StringToId("Movement"), c.movement);
        animator->SetBool("Armed", c.armed);
        runner.StepFrames(1);
        EXPECT_TRUE(InState(c.state)) << "AnimationId " << c.animationId << ", Movement " << c.movement
                                      << ", Armed " << c.armed << ": expected " << c.state;
    }
    // The transition into the current state is passed over; those after it still test their own parameters.
    animator->Play("Walk");
    animator->SetInteger("AnimationId", 1);
    animator->SetFloat("Movement", 0.5f);
    animator->SetBool("Armed", false);
    runner.StepFrames(1);
    EXPECT_TRUE(InState("Walk"));
    // AnimationId is still 1, so Walk's transition, first in the list, holds as well but is passed
    // over as the current state. A single frame is stepped on purpose: from Aim, the transition to
    // Walk would apply again.
    animator->SetBool("Armed", true);
    runner.StepFrames(1);
    EXPECT_TRUE(InState("Aim"));
}

TEST_F(AnimatorFixture, ReplacedControllerTakesEffect) {
    animator->SetRuntimeAnimatorController(Parse(kHands));
    // Left pending, with no frame in between, so the new controller arrives while the old one
    // still has a set trigger.
    animator->SetTrigger("Fire");
    animator->SetRuntimeAnimatorController(Parse(R"({
      "parameters": [ { "name": "AnimationId", "type": "int", "default": 4 } ],
      "layers": [ { "defaultState": "Aim", "states": [ { "name": "Shoot" }, { "name": "Aim", "clip": { "tracks": [
        { "path": "Hand", "property": "position", "keys": [ { "time": 0, "value": [0, 5, 0] } ] } ] } } ] } ] })"));
    // Entered with no frame stepped, and by its name as the default state, since Shoot comes first
    // in the list.
    EXPECT_TRUE(InState("Aim"));
    EXPECT_EQ(animator->GetInteger("AnimationId"), 4);
    EXPECT_FALSE(animator->GetBool("Fire")) << "the old controller's parameters are gone";
    // The pose, unlike the state, is written by a frame, so the hand's height is checked after
    // this step.
    runner.StepFrames(1);
    EXPECT_TRUE(InState("Aim"));
    EXPECT_EQ(hand->GetTransform().LocalPosition().y, 5);
}

TEST_F(AnimatorFixture, ControllerFilesLoadThroughTemplates) {
    // The template paths below, and the controller files they refer to, are looked up from this
    // folder.
    ContentFolder::Set(std::string(QM_SOURCE_DIR) + "/tests/engine/animation/content");
    std::string error;
    GameObject* rig = world.Templates().Get("templates/hand.json", error);
    ASSERT_TRUE(rig) << error;
    // The test plays a copy, and the template itself stays as it was loaded.
    GameObject* copy = Instantiate(rig);
    auto* a = copy->GetComponent<Animator>();
    ASSERT_TRUE(a->RuntimeAnimatorController());
    // 25 frames are 0.5 s into the clip, where the hand should have reached a height of 1.
    runner.StepFrames(25);
    EXPECT_NEAR(copy->GetTransform().Find("Hand")->LocalPosition().y, 1, 1e-3f);
    a->SetTrigger("Fire");
    runner.StepFrames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Cast"));

    // The fault sits in the controller and not in the template, so the error has to carry the
    // controller file's name up to the caller along with the unknown name inside it.
    EXPECT_FALSE(world.Templates().Get("templates/broken.json", error));
    EXPECT_NE(error.find("animation/broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find("Nowhere"), std::string::npos) << error;
}

TEST(AnimatorController, RejectsDataThatDoesNotFit) {
    // This test does not use the fixture, so it registers the hook itself. Run alone, the cases
    // that name it would otherwise fail for the wrong reason, as an unknown type.
    StateMachineBehaviourRegistry::Register<GestureHook>("GestureHook");
    // Each pair holds a description that is valid JSON but must be refused, and a piece of text
    // the error must contain. The second case, for instance, names a default state "Run" that is
    // not among its states, so "Run" has to appear.
    const std::pair<const char*, const char*> cases[] = {
        {R"({ "layers": [] })", "at least one layer"},
        {R"({ "layers": [ { "defaultState": "Run", "states": [ { "name": "Idle" } ] } ] })", "Run"},
        {R"({ "layers": [ { "states": [ { "name": "Idle", "transitions": [ { "to": "Idle",
             "conditions": [ { "parameter": "Speed" } ] } ] } ] } ] })",
         "Speed"},
        {R"({ "parameters": [ { "name": "Speed", "type": "float" } ], "layers": [ { "states": [ { "name": "Idle",
             "transitions": [ { "to": "Idle", "conditions": [ { "parameter": "Speed", "mode": "equals" } ] } ] } ] } ] })",
         "does not suit"},
        {R"({ "layers": [ { "states": [ { "name": "Idle", "behaviours": [ { "type": "Nope" } ] } ] } ] })",
         "Nope"},
        {R"({ "layers": [ { "states": [ { "name": "Idle", "behaviours": [ { "type": "GestureHook",
             "fields": { "maxRandomNumber": "five" } } ] } ] } ] })",
         "maxRandomNumber"},
        {R"({ "layers": [ { "states": [ { "name": "Idle", "clip": { "tracks": [ { "property": "colour",
             "keys": [ { "time": 0, "value": [0, 0, 0] } ] } ] } } ] } ] })",
         "property"},
        {R"({ "layers": [ { "states": [ { "name": 3 } ] } ] })", "string"},
    };
    for (const auto& [text, expected] : cases) {
        // A new string for each case, so a message left from an earlier one cannot satisfy the
        // check.
        std::string error;
        nlohmann::json json = nlohmann::json::parse(text);
        EXPECT_FALSE(AnimatorController::FromDescription(FieldNode(&json), error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}
