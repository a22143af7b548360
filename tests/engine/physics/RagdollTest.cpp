/*
 * Builds small jointed figures out of capsules and rigidbodies, runs them through physics frames
 * and checks how they stand, fall and recover. MakeFigure hangs hips, spine and head below one
 * another and puts the Ragdoll on the object above; the tests reach them as limbs[0] to limbs[2]
 * in that order. A figure stands kinematic until Disconnect lets it go limp, and Connect with
 * ResetLimbs brings back its rest pose. The last test needs no Ragdoll: it joins two bodies by a
 * knee and pulls on it with gravity.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Ragdoll.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;

namespace {

// A three-limb figure standing 2 m up: hips, spine above them, head above that.
GameObject* MakeFigure(World& world, bool asTemplate) {
    GameObject* root = asTemplate ? world.CreateTemplate("Figure") : GameObject::Create("Figure");
    GameObject* parent = root;
    Rigidbody* previous = nullptr;
    const char* names[] = {"Hips", "Spine", "Head"};
    for (int i = 0; i < 3; ++i) {
        GameObject* limb = asTemplate ? world.CreateTemplate(names[i]) : GameObject::Create(names[i]);
        limb->GetTransform().SetParent(&parent->GetTransform(), false);
        // Offsets are local, so they add up down the chain: the hips at 2 m, the spine at 2.6, the
        // head at 3.2.
        limb->GetTransform().SetLocalPosition({0, i == 0 ? 2.0f : 0.6f, 0});
        auto* capsule = limb->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.15f);
        capsule->SetHeight(0.5f);
        Rigidbody* body = limb->AddComponent<Rigidbody>();
        // The hips come first and have no earlier body, so they get no joint; the spine is tied to
        // the hips and the head to the spine.
        if (previous) limb->AddComponent<CharacterJoint>()->connectedBody = previous;
        previous = body;
        parent = limb;
    }
    root->AddComponent<Ragdoll>();
    return root;
}

}  // namespace

using RagdollTest = PhysicsFixture;

TEST_F(RagdollTest, RootLimbFollowsTheHierarchyAndDestroyedLimbs) {
    Ragdoll* ragdoll = MakeFigure(world, false)->GetComponent<Ragdoll>();
    Rigidbody* hips = ragdoll->limbs[0].Get();
    Rigidbody* spine = ragdoll->limbs[1].Get();
    ASSERT_EQ(ragdoll->RootRigidbody(), hips);
    // Asked again after each change: an answer kept from before would name the wrong limb.
    spine->GetTransform().SetParent(nullptr);
    EXPECT_EQ(ragdoll->RootRigidbody(), spine);
    spine->GetTransform().SetParent(&hips->GetTransform());
    EXPECT_EQ(ragdoll->RootRigidbody(), hips);
    world.DestroyImmediate(hips);
    EXPECT_EQ(ragdoll->RootRigidbody(), spine);
}

TEST_F(RagdollTest, GoesLimpFallsAndStandsUpIntoItsRestPose) {
    Ragdoll* ragdoll = MakeFigure(world, false)->GetComponent<Ragdoll>();
    Rigidbody* hips = ragdoll->RootRigidbody();
    ASSERT_NE(hips, nullptr);
    EXPECT_EQ(hips->GetGameObject().Name(), "Hips");
    ASSERT_EQ(ragdoll->limbs.size(), 3u);
    Transform& head = ragdoll->limbs[2]->GetTransform();
    Vector3 restHead = head.Position();

    runner.StepFrames(20);
    EXPECT_TRUE(hips->IsKinematic());
    EXPECT_FLOAT_EQ(head.Position().y, restHead.y);

    ragdoll->Disconnect();
    // Pushed after Disconnect, since a kinematic body takes no push. Free hips would cover 1.5 m
    // in half a second, but the joints make them drag the other two limbs along, so no more than
    // 0.5 m is asked for.
    hips->AddForce({0, 0, -3}, ForceMode::VelocityChange);
    runner.StepFrames(25);  // half a second: a free fall of 1.2 m
    float middle = 0;
    // The limbs swing about one another, so their mean height is compared and not that of one
    // limb; it starts at (2 + 2.6 + 3.2) / 3 = 2.6.
    for (const auto& limb : ragdoll->limbs) middle += limb->GetTransform().Position().y / 3;
    EXPECT_NEAR(middle, 2.6f - 1.2f, 0.15f);
    EXPECT_LT(hips->GetTransform().Position().z, -0.5f);
    // The joints hold the limbs together while they fall.
    for (int i = 1; i < 3; ++i) {
        float gap = glm::distance(ragdoll->limbs[i]->GetTransform().Position(),
                                  ragdoll->limbs[i - 1]->GetTransform().Position());
        EXPECT_NEAR(gap, 0.6f, 0.1f);
    }

    ragdoll->Connect();
    ragdoll->ResetLimbs();
    runner.StepFrames(20);
    EXPECT_TRUE(hips->IsKinematic());
    EXPECT_NEAR(glm::distance(hips->GetTransform().LocalPosition(), Vector3(0, 2, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(head.Position(), restHead), 0, 1e-5f);
    // A kinematic body gets its speed from its moves, so the jump back to the rest pose must have
    // died out by now.
    EXPECT_NEAR(glm::length(hips->Velocity()), 0, 1e-6f);
}

TEST_F(RagdollTest, SweepFindsTheLimbItMeets) {
    Ragdoll* ragdoll = MakeFigure(world, false)->GetComponent<Ragdoll>();
    RaycastHit hit;
    // The swept ball covers heights 2.5 to 2.7 and the spine's capsule 2.35 to 2.85; the hips end
    // at 2.25 and the head begins at 2.95, so no other limb is in the way.
    ASSERT_TRUE(Physics::SphereCast({0, 2.6f, -5}, 0.1f, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.GetRigidbody(), ragdoll->limbs[1].Get());
    EXPECT_EQ(&hit.collider->GetGameObject(), &ragdoll->limbs[1]->GetGameObject());
}

TEST_F(RagdollTest, LimbsOfOneRagdollPassThroughEachOtherButNotThoseOfAnother) {
    auto limp = [](GameObject* figure) {
        auto* ragdoll = figure->GetComponent<Ragdoll>();
        for (const Ref<Rigidbody>& limb : ragdoll->limbs) limb->SetUseGravity(false);
        ragdoll->Disconnect();
        return ragdoll;
    };
    // The head folded down into its own hips: nothing but a contact could part them.
    Ragdoll* a = limp(MakeFigure(world, false));
    // The head hangs from the spine, so -0.6 undoes the spine's own 0.6 and puts the head on the
    // hips' centre.
    a->limbs[2]->GetTransform().SetLocalPosition({0, -0.6f, 0});
    runner.StepFrames(25);
    const Vector3 hips = a->limbs[0]->GetTransform().Position();
    EXPECT_NEAR(glm::distance(a->limbs[2]->GetTransform().Position(), hips), 0, 0.02f);

    // A second figure's hips in the same place are pushed out.
    GameObject* other = MakeFigure(world, false);
    // Upright capsules of radius 0.15 touch at 0.3 m between their axes; at 0.1 m they overlap by
    // 0.2 and must be driven apart past 0.25.
    other->GetTransform().SetPosition({0.1f, 0, 0});
    Ragdoll* b = limp(other);
    runner.StepFrames(25);
    EXPECT_GT(glm::distance(b->limbs[0]->GetTransform().Position(), a->limbs[0]->GetTransform().Position()),
              0.25f);
}

TEST_F(RagdollTest, TemplateCopiesJoinTheirOwnLimbs) {
    GameObject* tpl = MakeFigure(world, true);
    GameObject* a = Instantiate(tpl, Vector3(0, 0, 0), Quaternion(1, 0, 0, 0));
    GameObject* b = Instantiate(tpl, Vector3(5, 0, 0), Quaternion(1, 0, 0, 0));
    Ragdoll* ragdollA = a->GetComponent<Ragdoll>();
    Ragdoll* ragdollB = b->GetComponent<Ragdoll>();
    ASSERT_EQ(ragdollB->limbs.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(ragdollB->limbs[i]->GetTransform().IsChildOf(&b->GetTransform()));
    auto* joint = ragdollB->limbs[1]->GetGameObject().GetComponent<CharacterJoint>();
    EXPECT_EQ(joint->connectedBody.Get(), ragdollB->limbs[0].Get());

    ragdollA->Disconnect();
    runner.StepFrames(25);
    EXPECT_LT(ragdollA->RootRigidbody()->GetTransform().Position().y, 1.5f);
    EXPECT_FLOAT_EQ(ragdollB->RootRigidbody()->GetTransform().Position().y, 2);
}

TEST_F(RagdollTest, AKneeBendsBackwardOnlyAndNotSideways) {
    struct Case {
        const char* pull;
        Vector3 gravity;
        float minBend, maxBend;
    };
    // Pulled backward the shin swings toward the pull (90 degrees, inside its 140; the joint's friction
    // may stop it a little short); forward and sideways it stays at its limits.
    const Case cases[] = {
        {"backward", {0, 0, -9.81f}, 70, 100},
        {"forward", {0, 0, 9.81f}, 0, 8},
        {"sideways", {9.81f, 0, 0}, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pull);
        GameObject* thigh = GameObject::Create("Thigh");
        thigh->GetTransform().SetPosition({0, 2, 0});
        thigh->AddComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject* shin = GameObject::Create("Shin");
        shin->GetTransform().SetPosition({0, 1.5f, 0});
        auto* capsule = shin->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.06f);
        capsule->SetHeight(0.4f);
        // Moved down by half its height, the capsule hangs from the shin's origin, which is thus
        // the knee.
        capsule->SetCenter({0, -0.2f, 0});
        shin->AddComponent<Rigidbody>();
        auto* knee = shin->AddComponent<CharacterJoint>();
        knee->connectedBody = thigh->GetComponent<Rigidbody>();
        // Twist runs from 0 to 140, so the knee bends one way from straight; the two swings leave
        // 5 degrees, within the 8 that the cases allow.
        knee->lowTwistLimit = 0;
        knee->highTwistLimit = 140;
        knee->swing1Limit = 5;
        knee->swing2Limit = 5;
        world.GetSystem<PhysicsWorld>().Settings().gravity = c.gravity;
        runner.StepFrames(100);

        Vector3 down =
            glm::normalize(shin->GetTransform().TransformPoint({0, -0.2f, 0}) - Vector3(0, 1.5f, 0));
        // Angle away from hanging straight down, whichever way: down = (0, 0, -1) gives acos(0) =
        // 90 degrees. Rounding can push the cosine past 1, where acos returns NaN, hence the
        // clamp.
        float bend = glm::degrees(std::acos(std::clamp(-down.y, -1.0f, 1.0f)));
        EXPECT_GE(bend, c.minBend);
        EXPECT_LE(bend, c.maxBend);
        EXPECT_NEAR(glm::distance(shin->GetTransform().Position(), Vector3(0, 1.5f, 0)), 0, 0.02f)
            << "the joint holds";
        Destroy(thigh);
        Destroy(shin);
        runner.StepFrames(1);
    }
}
