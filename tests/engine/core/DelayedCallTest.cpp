/*
 * Checks when delayed calls run and what ends them. Bell notes the frame number of each ring in
 * its own list, and also counts rings in a static total that can still be read after a Bell is
 * destroyed. Frames last 0.02 s, so a delay of 0.04 falls due in the second frame after
 * scheduling.
 */
#include "tests/engine/core/CoreTest.h"

using namespace Engine;

namespace {

class Bell : public Component {
public:
    static inline int total = 0;
    std::vector<uint64_t> rings;
    void Ring() {
        ++total;
        rings.push_back(Time::FrameCount());
    }
    void RingAndRingAgain() {
        Ring();
        Invoke(&Bell::Ring, 0);
    }
    void Update() override {
        if (ringInUpdate) Invoke(&Bell::Ring, 0);
        // Cleared after the first Update, so one request gives one ring.
        ringInUpdate = false;
    }
    bool ringInUpdate = false;
};

class DelayedCallTest : public CoreTest {
protected:
    DelayedCallTest() { Bell::total = 0; }
    Bell* bell = GameObject::Create("Bell")->AddComponent<Bell>();
};

TEST_F(DelayedCallTest, RunsAfterTheDelayInScaledTime) {
    bell->Invoke(&Bell::Ring, 0.1f);
    EXPECT_TRUE(bell->IsInvoking());
    runner.StepFrames(4);
    EXPECT_TRUE(bell->rings.empty());
    Time::SetTimeScale(0);
    runner.StepFrames(10);
    EXPECT_TRUE(bell->rings.empty());
    Time::SetTimeScale(1);
    runner.StepFrames(1);
    // 0.1 s takes five running frames: four before the pause and one after. The ten paused frames
    // add no time but still count as frames, hence 4 + 10 + 1 = 15.
    EXPECT_EQ(bell->rings, std::vector<uint64_t>{15});
    EXPECT_FALSE(bell->IsInvoking());
}

TEST_F(DelayedCallTest, ADelayOfZeroRunsAtTheNextCheck) {
    bell->ringInUpdate = true;
    runner.StepFrames(1);
    EXPECT_EQ(bell->rings, std::vector<uint64_t>{1});  // same frame: the check follows the frame steps

    // Scheduled from a delayed call: the next check is the next frame's.
    bell->Invoke(&Bell::RingAndRingAgain, 0);
    runner.StepFrames(1);
    EXPECT_EQ(bell->rings, (std::vector<uint64_t>{1, 2}));
    runner.StepFrames(1);
    EXPECT_EQ(bell->rings, (std::vector<uint64_t>{1, 2, 3}));
}

TEST_F(DelayedCallTest, CancelInvokeDropsTheComponentsCalls) {
    Bell* other = GameObject::Create("Other")->AddComponent<Bell>();
    bell->Invoke(&Bell::Ring, 0.02f);
    bell->Invoke(&Bell::Ring, 0.04f);
    other->Invoke(&Bell::Ring, 0.02f);
    bell->CancelInvoke();
    EXPECT_FALSE(bell->IsInvoking());
    EXPECT_TRUE(other->IsInvoking());
    runner.StepFrames(3);
    EXPECT_TRUE(bell->rings.empty());
    EXPECT_EQ(other->rings, std::vector<uint64_t>{1});
}

// Covers a component whose object is destroyed, its sibling on the same object, and one destroyed
// directly. The static total is read at the end because the components and their lists are gone.
TEST_F(DelayedCallTest, CallsEndWithTheirComponent) {
    Bell* second = bell->GetGameObject().AddComponent<Bell>();
    Bell* third = GameObject::Create("Third")->AddComponent<Bell>();
    bell->Invoke(&Bell::Ring, 0.04f);
    second->Invoke(&Bell::Ring, 0.04f);
    third->Invoke(&Bell::Ring, 0.04f);
    Destroy(&bell->GetGameObject());  // at the end of this frame, before the calls are due
    DestroyImmediate(third);
    runner.StepFrames(4);
    EXPECT_EQ(Bell::total, 0);
}

// Delayed calls are checked before the end-of-frame destroys, so a call due in frame 1 still finds
// its component. The second frame shows that it does not run twice.
TEST_F(DelayedCallTest, ACallDueInTheFrameOfAnEndOfFrameDestroyStillRuns) {
    bell->Invoke(&Bell::Ring, 0.02f);
    Destroy(&bell->GetGameObject());
    runner.StepFrames(2);
    EXPECT_EQ(Bell::total, 1);
}

TEST_F(DelayedCallTest, DeactivationKeepsDelayedCalls) {
    bell->Invoke(&Bell::Ring, 0.02f);
    runner.StepFrames(1);
    EXPECT_EQ(bell->rings, std::vector<uint64_t>{1});
    bell->Invoke(&Bell::Ring, 0.02f);
    bell->GetGameObject().SetActive(false);
    runner.StepFrames(1);
    EXPECT_EQ(bell->rings, (std::vector<uint64_t>{1, 2}));
}

}  // namespace
