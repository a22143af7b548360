/*
 * Checks that transforms in a hierarchy turn local poses into the right world poses, and that what
 * they keep between reads does not go stale. The tests build small trees, write local or world
 * values at some level, then read a pose at the same level or further down. Results worked out by
 * hand are compared through Near, within a tolerance; the bit-for-bit tests compare with
 * FreshPoseOf, which recomputes a pose from the local values alone. The order of reads and writes
 * is part of what is tested: a read in the middle lets a transform keep something that the next
 * write has to invalidate.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <glm/gtx/string_cast.hpp>

#include "tests/engine/core/CoreTest.h"

using namespace Engine;

namespace {

// An absolute bound, not scaled by the size of the values compared.
constexpr float Tolerance = 1e-4f;

::testing::AssertionResult Near(const Vector3& a, const Vector3& b) {
    // A NaN in either vector makes this comparison false, so it counts as a failure.
    if (glm::length(a - b) < Tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << glm::to_string(a) << " vs " << glm::to_string(b);
}

// Rotations are equal up to sign.
::testing::AssertionResult Near(const Quaternion& a, const Quaternion& b) {
    // For unit quaternions the dot is the cosine of half the angle between them, and q and -q give
    // -1 for the same turn. The cosine is flat near 1, so the bound is looser than it looks: 1e-4
    // lets through about 1.6 degrees.
    if (std::abs(std::abs(glm::dot(a, b)) - 1) < Tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << glm::to_string(a) << " vs " << glm::to_string(b);
}

// Equal to the bit: a -0 where the other has +0 is a difference that Bullet may carry on.
template <class T>
bool SameBits(const T& a, const T& b) {
    // T must have no padding, whose bytes could differ between equal values. Unlike ==, this tells
    // -0 from +0 and finds a NaN equal to an identical NaN.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

class TransformTest : public CoreTest {
protected:
    // Makes a new object on each call, even for a name already in use; tests that build several
    // trees of N0, N1 and so on rely on that.
    Transform& Node(const std::string& name) { return GameObject::Create(name)->GetTransform(); }
};

TEST_F(TransformTest, WorldPoseComposesTheParentsPose) {
    Transform& parent = Node("P");
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalRotation(Math::Euler(0, 90, 0));
    parent.SetLocalScale(Vector3(2));
    Transform& child = Node("C");
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 1});
    child.SetLocalRotation(Math::Euler(0, 90, 0));

    // A quarter turn about y takes +z to +x; scale 2 doubles the offset.
    EXPECT_TRUE(Near(child.Position(), {3, 2, 3}));
    EXPECT_TRUE(Near(child.Rotation(), Math::Euler(0, 180, 0)));
    EXPECT_TRUE(Near(child.LossyScale(), Vector3(2)));
    EXPECT_TRUE(Near(child.Forward(), {0, 0, -1}));
    EXPECT_TRUE(Near(parent.Right(), {0, 0, -1}));
    EXPECT_TRUE(Near(parent.Up(), {0, 1, 0}));
    // Scale, then turn, then shift: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (3, 2, 3).
    EXPECT_TRUE(Near(parent.TransformPoint({0, 0, 1}), {3, 2, 3}));
    EXPECT_TRUE(Near(parent.InverseTransformPoint({3, 2, 3}), {0, 0, 1}));

    // A world position has to be taken back through the parent: the offset (-1, -2, -3) turned
    // back by 90 degrees is (3, -2, -1), and halved for the scale it is (1.5, -1, -0.5).
    child.SetPosition({0, 0, 0});
    EXPECT_TRUE(Near(child.Position(), {0, 0, 0}));
    EXPECT_TRUE(Near(child.LocalPosition(), {1.5f, -1, -0.5f}));
    // GLM takes w first, so this is the identity. Under a parent turned by 90 degrees the child
    // has to turn back by 90 to reach it.
    child.SetRotation(Quaternion(1, 0, 0, 0));
    EXPECT_TRUE(Near(child.LocalRotation(), Math::Euler(0, -90, 0)));
}

// Each write here is made two levels above the child or on the child itself, after its pose has
// been read, so a stale value at any level shows up in the next expectation.
TEST_F(TransformTest, WorldPoseReadOnceFollowsALaterChangeHigherUp) {
    Transform& grand = Node("G");
    Transform& parent = Node("P");
    parent.SetParent(&grand);
    parent.SetLocalScale(Vector3(2));
    Transform& child = Node("C");
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 1});
    // Read first, so that whatever is kept from the reading would be stale.
    EXPECT_TRUE(Near(child.Position(), {0, 0, 2}));
    EXPECT_TRUE(Near(child.LossyScale(), Vector3(2)));
    // The inverse has to be read before the change as well, since it may be kept apart from the
    // pose: (4 - 2) / 2 = 1 now, and (12 - 6) / 6 = 1 once the scale is 6.
    EXPECT_TRUE(Near(child.InverseTransformPoint({0, 0, 4}), {0, 0, 1}));

    grand.SetLocalScale(Vector3(3));
    EXPECT_TRUE(Near(child.LossyScale(), Vector3(6)));
    EXPECT_TRUE(Near(child.Position(), {0, 0, 6}));
    EXPECT_TRUE(Near(child.InverseTransformPoint({0, 0, 12}), {0, 0, 1}));
    grand.SetLocalRotation(Math::Euler(0, 90, 0));
    EXPECT_TRUE(Near(child.Rotation(), Math::Euler(0, 90, 0)));
    EXPECT_TRUE(Near(child.Position(), {6, 0, 0}));
    // Turned back by 90 degrees, (12, 0, 0) is (0, 0, 12); divided by the scale of 6 it leaves a
    // local z of 2.
    child.SetPosition({12, 0, 0});
    EXPECT_TRUE(Near(child.LocalPosition(), {0, 0, 2})) << "placed through the parents' turned inverse";
    // Taken out from under the scaled parents, it keeps its world scale as its own.
    child.SetParent(nullptr);
    EXPECT_TRUE(Near(child.LossyScale(), Vector3(6)));
    EXPECT_TRUE(Near(child.LocalScale(), Vector3(6)));
}

struct ReparentCase {
    const char* name;
    Vector3 parentPosition;
    Vector3 parentEuler;
    float parentScale;
};

class ReparentTest : public TransformTest, public ::testing::WithParamInterface<ReparentCase> {};

// Attaches and detaches with SetParent's default, which keeps the world pose by rewriting the
// local one. The parents' scales are even on purpose: an uneven scale above a turned child would
// shear it, and no local rotation and scale can undo a shear.
TEST_P(ReparentTest, KeepsTheWorldPose) {
    const ReparentCase& c = GetParam();
    Transform& grand = Node("G");
    grand.SetLocalRotation(Math::Euler(10, 0, 0));
    Transform& parent = Node("P");
    parent.SetParent(&grand);
    // Set in world terms after the attachment, so the parent's local pose has to absorb the
    // grandparent's turn of 10 degrees.
    parent.SetPosition(c.parentPosition);
    parent.SetRotation(Math::Euler(c.parentEuler));
    parent.SetLocalScale(Vector3(c.parentScale));
    Transform& child = Node("C");
    child.SetPosition({4, -1, 2});
    child.SetRotation(Math::Euler(20, 30, 40));
    child.SetLocalScale(Vector3(1.5f));

    // The local scale has to make up for the parent's: under a scale of 3 the 1.5 becomes 0.5
    // locally, under 0.5 it becomes 3.
    child.SetParent(&parent);
    EXPECT_TRUE(Near(child.Position(), {4, -1, 2}));
    EXPECT_TRUE(Near(child.Rotation(), Math::Euler(20, 30, 40)));
    EXPECT_TRUE(Near(child.LossyScale(), Vector3(1.5f)));

    child.SetParent(nullptr);
    EXPECT_TRUE(Near(child.Position(), {4, -1, 2}));
    EXPECT_TRUE(Near(child.Rotation(), Math::Euler(20, 30, 40)));
    EXPECT_TRUE(Near(child.LocalScale(), Vector3(1.5f)));
}

// The names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Parents, ReparentTest,
                         ::testing::Values(ReparentCase{"Identity", {0, 0, 0}, {0, 0, 0}, 1},
                                           ReparentCase{"Moved", {1, 2, 3}, {0, 0, 0}, 1},
                                           ReparentCase{"Rotated", {1, 2, 3}, {30, 60, 90}, 1},
                                           ReparentCase{"Scaled", {-2, 0, 5}, {0, 0, 0}, 3},
                                           ReparentCase{"RotatedAndScaled", {1, 2, 3}, {-45, 120, 10}, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, ReparentingWithoutKeepingTheWorldPoseKeepsTheLocalPose) {
    Transform& parent = Node("P");
    parent.SetPosition({10, 0, 0});
    Transform& child = Node("C");
    child.SetLocalPosition({1, 0, 0});
    // With false the local pose is left alone and the world pose jumps: 10 + 1 = 11.
    child.SetParent(&parent, false);
    EXPECT_TRUE(Near(child.LocalPosition(), {1, 0, 0}));
    EXPECT_TRUE(Near(child.Position(), {11, 0, 0}));
}

TEST_F(TransformTest, HierarchyQueries) {
    Transform& root = Node("Root");
    Transform& arm = Node("Arm");
    Transform& hand = Node("Hand");
    Transform& leg = Node("Leg");
    arm.SetParent(&root);
    hand.SetParent(&arm);
    leg.SetParent(&root);
    EXPECT_EQ(root.ChildCount(), 2);
    EXPECT_EQ(root.GetChild(1), &leg);
    // Find follows a path that starts at the direct children. It does not search deeper, so "Hand"
    // alone finds nothing, and a path that breaks off half way gives null.
    EXPECT_EQ(root.Find("Arm/Hand"), &hand);
    EXPECT_EQ(root.Find("Hand"), nullptr);
    EXPECT_EQ(root.Find("Arm/Foot"), nullptr);
    EXPECT_EQ(hand.Root(), &root);
    EXPECT_TRUE(hand.IsChildOf(&root));
    EXPECT_FALSE(root.IsChildOf(&hand));
    EXPECT_EQ(leg.SiblingIndex(), 1);
    // Moving leg to the front shifts arm back; until then children stand in the order they were
    // attached.
    leg.SetSiblingIndex(0);
    EXPECT_EQ(root.GetChild(0), &leg);

    // A parent cannot become its own descendant's child.
    root.SetParent(&hand);
    EXPECT_EQ(root.Parent(), nullptr);
    // Objects with a parent are not listed as roots, and the refused attachment must not have
    // taken root off the list either.
    EXPECT_EQ(world.ActiveScene()->RootObjects(), std::vector<GameObject*>{&root.GetGameObject()});
    hand.SetParent(nullptr);
    EXPECT_EQ(world.ActiveScene()->RootObjects().size(), 2u);
    EXPECT_EQ(hand.GetGameObject().GetScene(), world.ActiveScene());
}

// Version lets a reader notice a changed world pose by comparing two numbers. Reading must not
// raise it, and a write on a parent has to raise it for the child too.
TEST_F(TransformTest, VersionGrowsWhenTheWorldPoseChangesAlsoThroughAParent) {
    Transform& parent = Node("P");
    Transform& child = Node("C");
    child.SetParent(&parent);
    uint64_t v = child.Version();
    EXPECT_EQ(child.Version(), v);
    parent.SetLocalPosition({1, 0, 0});
    EXPECT_GT(child.Version(), v);
    v = child.Version();
    parent.Rotate({0, 10, 0});
    EXPECT_GT(child.Version(), v);
    v = child.Version();
    // Detaching keeps the world pose, yet the version still has to grow.
    child.SetParent(nullptr);
    EXPECT_GT(child.Version(), v);
}

TEST_F(TransformTest, PosesSetInOneBatchComposeAsIfSetOneByOne) {
    Transform& parent = Node("P");
    Transform& child = Node("C");
    child.SetParent(&parent);
    child.SetLocalPosition({0, 1, 0});
    uint64_t v = child.Version();
    uint64_t batch = Transform::NewPoseBatch();
    // The quarter turn about z takes the child's +y offset to -x.
    parent.SetLocalRotation(Math::Euler(0, 0, 90), batch);
    EXPECT_TRUE(Near(child.Position(), {-1, 0, 0}));
    // Read in between: the next writes of the batch must not leave the read pose behind.
    parent.SetLocalPosition({5, 0, 0}, batch);
    child.SetLocalPosition({0, 2, 0}, batch);
    // The parent's 5 plus the child's (0, 2, 0) turned to (-2, 0, 0) gives 3. A pose left over
    // from the read above would still give -1.
    EXPECT_TRUE(Near(child.Position(), {3, 0, 0}));
    EXPECT_TRUE(Near(child.Rotation(), Math::Euler(0, 0, 90)));
    EXPECT_GT(child.Version(), v);

    // Unread in between, a batch moves each version once.
    v = child.Version();
    batch = Transform::NewPoseBatch();
    child.SetLocalPosition({0, 3, 0}, batch);
    parent.SetLocalPosition({6, 0, 0}, batch);
    parent.SetLocalRotation(Quaternion(1, 0, 0, 0), batch);
    // Three writes, two of them on the parent, count as one change because nothing read the child
    // between them.
    EXPECT_EQ(child.Version(), v + 1);
    EXPECT_TRUE(Near(child.Position(), {6, 3, 0}));
    EXPECT_TRUE(Near(child.Rotation(), Quaternion(1, 0, 0, 0)));
}

TEST_F(TransformTest, AMoveMarksEveryTransformBelowItOnce) {
    // Leaves at every depth, branches of branches, and a chain below them.
    Transform& top = Node("Top");
    std::vector<Transform*> below;
    auto add = [&](Transform& parent) -> Transform& {
        // Named by its index in below, since the size is taken before the push; a failure message
        // thus points to the entry.
        Transform& t = Node("N" + std::to_string(below.size()));
        t.SetParent(&parent, false);
        t.SetLocalPosition({1, 0, 0});
        below.push_back(&t);
        return t;
    };
    Transform& a = add(top);
    add(top);
    Transform& b = add(a);
    add(a);
    Transform* chain = &add(b);
    for (int i = 0; i < 6; ++i) chain = &add(*chain);
    add(b);
    struct Case {
        const char* name;
        bool batched;
    };
    for (Case c : {Case{"one by one", false}, Case{"in one batch", true}}) {
        std::vector<uint64_t> versions;
        for (Transform* t : below) versions.push_back(t->Version());
        const uint64_t changes = Transform::Changes();
        // A batch of 0 means that the write stands alone, so each write raises the versions by
        // itself.
        const uint64_t batch = c.batched ? Transform::NewPoseBatch() : 0;
        // The lower moves first: a batch must not mark it again through the top.
        b.SetLocalPosition({0, 1, 0}, batch);
        top.SetLocalPosition(top.LocalPosition() + Vector3(0, 0, 1), batch);
        for (size_t i = 0; i < below.size(); ++i) {
            // Unbatched, b and what hangs from it move twice, once with b and once with top; the
            // rest move once. Since b is below top too, the count for b itself needs IsChildOf to
            // hold for a transform and itself.
            const uint64_t moves = !c.batched && below[i]->IsChildOf(&b) ? 2 : 1;
            EXPECT_EQ(below[i]->Version(), versions[i] + moves)
                << c.name << ", " << below[i]->GetGameObject().Name();
        }
        EXPECT_GT(Transform::Changes(), changes);
        // From top down to the end of the chain there are nine steps of 1 along x, but b now has
        // (0, 1, 0) instead, which leaves 8 along x and 1 along y. The position is taken relative
        // to top because top moves on in each case.
        EXPECT_TRUE(Near(chain->Position(), top.Position() + Vector3(8, 1, 0))) << c.name;
    }
}

// The world pose worked out afresh up the chain of parents, without anything kept from earlier reads.
struct FreshPose {
    Matrix4 world;
    Quaternion rotation;
    Vector3 scale;
};

// Works up to the root by recursion, then multiplies on the way back down. Callers compare the
// result to the bit, so even a rearrangement that is equal on paper, such as normalising the
// rotation only once at the end, can change the last bits and fail the tests.
FreshPose FreshPoseOf(const Transform& t) {
    Matrix4 local = glm::mat4_cast(t.LocalRotation());
    // Scaling the columns of the rotation is the same as multiplying by a scale matrix on the
    // right. A negative factor also turns the column's +0 entries into -0.
    local[0] *= t.LocalScale().x;
    local[1] *= t.LocalScale().y;
    local[2] *= t.LocalScale().z;
    local[3] = Vector4(t.LocalPosition(), 1);
    if (!t.Parent()) return {local, t.LocalRotation(), t.LocalScale()};
    FreshPose parent = FreshPoseOf(*t.Parent());
    // The scale is a plain product per axis, so it ignores any shear that turned, unevenly scaled
    // parents put into the matrix.
    return {parent.world * local, glm::normalize(parent.rotation * t.LocalRotation()),
            parent.scale * t.LocalScale()};
}

TEST_F(TransformTest, KeptWorldPosesMatchFreshOnesBitForBit) {
    // Root, two under it, a chain below the first; each case moves, scales and reads them in some order.
    struct Step {
        enum Kind { Move, Place, Scale, Read } kind;
        int node;
    };
    struct Case {
        const char* name;
        bool batched;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"scale the root, then move below it", true, {{Step::Scale, 0}, {Step::Move, 3}, {Step::Read, 4}}},
        {"read a scale, then scale above it",
         true,
         {{Step::Move, 3}, {Step::Read, 4}, {Step::Scale, 1}, {Step::Move, 0}}},
        {"place parents before children", true, {{Step::Place, 0}, {Step::Place, 1}, {Step::Place, 3}}},
        {"place children before parents", true, {{Step::Place, 3}, {Step::Read, 1}, {Step::Place, 0}}},
        {"moves keep a scale read earlier",
         false,
         {{Step::Read, 4}, {Step::Move, 0}, {Step::Read, 4}, {Step::Scale, 3}, {Step::Move, 1}}},
        {"scale a leaf, then its parents", true, {{Step::Scale, 4}, {Step::Scale, 3}, {Step::Scale, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<Transform*> nodes;
        for (int i = 0; i < 5; ++i) {
            Transform& t = Node("N" + std::to_string(i));
            // Node 0 is the root, 1 and 2 hang from it, 3 from 1 and 4 from 3. A parent must have
            // a lower index than its children, because it is looked up in nodes while they are
            // still being filled.
            static constexpr int ParentOf[] = {-1, 0, 0, 1, 3};
            if (ParentOf[i] >= 0) t.SetParent(nodes[ParentOf[i]], false);
            t.SetLocalPosition({0.3f * i, 1, -0.7f});
            t.SetLocalRotation(Math::Euler(10.0f * i, 25, -5));
            t.SetLocalScale({1 + 0.5f * i, 1, 2 - 0.3f * i});
            nodes.push_back(&t);
        }
        // Reads the scales before the steps, so that the writes meet transforms that have already
        // been read.
        for (Transform* t : nodes) t->LossyScale();
        const uint64_t batch = c.batched ? Transform::NewPoseBatch() : 0;
        float step = 1;
        for (const Step& s : c.steps) {
            Transform& t = *nodes[s.node];
            // Grows with each step, reads included, so no two writes in a case use the same value
            // and a leftover from an earlier one cannot pass for the new.
            step += 0.37f;
            switch (s.kind) {
                case Step::Move:
                    t.SetLocalPosition(t.LocalPosition() + Vector3(step, 0, 1), batch);
                    break;
                case Step::Place:
                    t.SetPositionAndRotation({step, 2, 3}, Math::Euler(0, 40 * step, 10), batch);
                    break;
                case Step::Scale:
                    t.SetLocalScale(Vector3(step, 0.5f, -1.5f), batch);
                    break;
                case Step::Read:
                    // The values are dropped; reading is the step, as it may make the transform
                    // keep what it worked out.
                    t.LossyScale(), t.Position();
                    break;
            }
        }
        // Leaves first, while their own matrices are still to be worked out.
        std::vector<Transform::WorldPose> poses(nodes.size());
        // Counts from the last index down to 0: the test runs before the decrement, so the
        // unsigned index is not used after it wraps. The poses are stored first because the matrix
        // reads below would change what is kept.
        for (size_t i = nodes.size(); i-- > 0;) poses[i] = nodes[i]->Pose();
        for (size_t i = 0; i < nodes.size(); ++i) {
            Transform* t = nodes[i];
            const FreshPose fresh = FreshPoseOf(*t);
            const std::string where = std::string(c.name) + ", " + t->GetGameObject().Name();
            EXPECT_TRUE(SameBits(poses[i].position, Vector3(fresh.world[3]))) << where;
            EXPECT_TRUE(SameBits(poses[i].rotation, fresh.rotation)) << where;
            // Here == is exact but takes -0 and +0 as equal, a looser check than SameBits.
            EXPECT_EQ(t->LocalToWorldMatrix(), fresh.world) << where;
            EXPECT_EQ(t->Rotation(), fresh.rotation) << where;
            EXPECT_EQ(t->LossyScale(), fresh.scale) << where;
        }
    }
}

TEST_F(TransformTest, PosesReadTogetherMatchPositionAndRotationBitForBit) {
    // Chains of local scales from the root down. Mirrors and flat scales put signed zeros into the
    // matrices, as do the zero offsets and quarter turns below: a sum of them must keep glm's sign.
    struct Case {
        const char* name;
        std::vector<Vector3> scales;
    };
    const std::vector<Case> cases = {
        {"a root alone", {{1, 1, 1}}},
        {"even scales", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
        {"uneven scales", {{2, 0.5f, 1}, {1, 3, 0.25f}, {0.7f, 1, 1.3f}}},
        {"a mirrored root", {{-1, 1, 1}, {1, 1, 1}, {1, -2, 1}}},
        {"mirrored throughout", {{-1, -1, -1}, {-2, -0.5f, -1}, {-1, -1, -3}, {-1, 2, -1}}},
        {"flat ones", {{1, 0, 1}, {1, 1, 1}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        for (bool quarterTurns : {false, true}) {
            std::vector<Transform*> chain;
            for (size_t i = 0; i < c.scales.size(); ++i) {
                Transform& t = Node("N" + std::to_string(i));
                // Attaching with false keeps the local pose, so a flat parent, whose scale of 0
                // has no inverse, need not be inverted.
                if (!chain.empty()) t.SetParent(chain.back(), false);
                // Even nodes get -0 in x and odd ones -0 in z; for node 0, -0.25 * 0 makes z a -0
                // as well.
                t.SetLocalPosition(i % 2 ? Vector3(0, 1.5f, -0.0f) : Vector3(-0.0f, 0, -0.25f * i));
                t.SetLocalRotation(quarterTurns ? Math::Euler(0, 90, 0) : Math::Euler(15.0f * i, -30, 5));
                t.SetLocalScale(c.scales[i]);
                chain.push_back(&t);
            }
            // Read from the leaf up while nothing is kept, then again from what the first reads kept.
            for (int pass = 0; pass < 2; ++pass) {
                for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                    const Transform& t = **it;
                    // Taken before Position is called on the same transform, so that the first
                    // pass cannot lean on what that call may keep.
                    const Transform::WorldPose pose = t.Pose();
                    const FreshPose fresh = FreshPoseOf(t);
                    const std::string where = std::string(c.name) + (quarterTurns ? ", turned" : "") +
                                              ", pass " + std::to_string(pass) + ", " +
                                              t.GetGameObject().Name();
                    EXPECT_TRUE(SameBits(pose.position, Vector3(fresh.world[3]))) << where;
                    EXPECT_TRUE(SameBits(pose.rotation, fresh.rotation)) << where;
                    EXPECT_TRUE(SameBits(pose.position, t.Position())) << where;
                }
            }
        }
    }
}

TEST_F(TransformTest, MovesAndTurns) {
    Transform& t = Node("T");
    t.SetRotation(Math::Euler(0, 90, 0));
    // Without a space given, the move follows the transform's own axes: its +z points along the
    // world's +x after the quarter turn.
    t.Translate({0, 0, 2});
    EXPECT_TRUE(Near(t.Position(), {2, 0, 0}));
    t.Translate({0, 0, 2}, Space::World);
    EXPECT_TRUE(Near(t.Position(), {2, 0, 2}));
    t.LookAt({2, 0, 10});
    EXPECT_TRUE(Near(t.Forward(), {0, 0, 1}));
    t.LookAt({2, 5, 2});  // straight up: still a valid rotation
    EXPECT_TRUE(Near(t.Forward(), {0, 1, 0}));
}

TEST(MathTest, EulerAnglesRoundTrip) {
    // The x angles lie within 90 degrees of 0, with 350 standing for -10. Beyond that the same
    // turn has a second set of angles, as (100, 0, 0) equals (80, 180, 180), and the angles need
    // not come back as given.
    for (Vector3 e : {Vector3(0, 0, 0), Vector3(10, 20, 30), Vector3(350, 200, 5), Vector3(80, 0, 270)}) {
        Vector3 back = Math::EulerAngles(Math::Euler(e));
        EXPECT_TRUE(Near(Math::Euler(back), Math::Euler(e)));
        EXPECT_TRUE(Near(back, e)) << "euler " << glm::to_string(e);
    }
    // z first, then x, then y.
    Quaternion q = Math::Euler(90, 90, 0);
    EXPECT_TRUE(Near(q * Math::Forward, {0, -1, 0}));
    EXPECT_TRUE(Near(Math::Euler(0, 0, 90) * Math::Right, {0, 1, 0}));
    EXPECT_TRUE(Near(Math::LookRotation({1, 0, 0}) * Math::Forward, {1, 0, 0}));
}

}  // namespace

namespace {

TEST_F(CoreTest, HierarchiesStopAtTheDepthLimitWithAMessage) {
    LogCapture log;
    Transform* bottom = nullptr;
    // The first object is a root at depth 0, so the loop makes MaxDepth + 1 objects and the last
    // one sits exactly at the limit.
    for (int depth = 0; depth <= Transform::MaxDepth; ++depth) bottom = &Make("Link", bottom)->GetTransform();
    EXPECT_EQ(bottom->Depth(), Transform::MaxDepth);
    EXPECT_TRUE(log.Lines().empty());
    Transform& extra = Make("Extra")->GetTransform();
    extra.SetParent(bottom);
    EXPECT_EQ(extra.Parent(), nullptr);
    // The expected text spells the limit out as 100 while the loop uses MaxDepth, so the two have
    // to be changed together.
    EXPECT_EQ(
        log.Count("object 'Extra' stays where it is: under 'Link' the hierarchy would be deeper than 100 "
                  "levels"),
        1);
    // A copy made directly under the full chain must obey the limit too, and ends up without a
    // parent.
    EXPECT_EQ(world.Instantiate(extra.GetGameObject(), bottom)->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(std::isfinite(bottom->Position().x));
}

}  // namespace
