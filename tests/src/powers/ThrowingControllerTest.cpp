/*
 * Tests the throwing controller and its companions: crossing a navigation link, catching a thrown
 * weapon, throwing a ball by dragging, and moving a body with the keys. The link tests bake a
 * small navigation mesh, let an agent walk to the link and then watch the controller carry it
 * over. The other tests call the controller's or thrower's methods in the order the game's events
 * would, and step frames in between. Expected times and speeds are worked out from frame length,
 * distance and mass, so they depend on the fixed frame of 0.02 s.
 */
#include "engine/animation/AnimationAssets.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "src/powers/Movement.h"
#include "src/powers/PlayerController1.h"
#include "src/powers/ThrowBall.h"
#include "tests/src/powers/PowersFixture.h"

using namespace Engine;

namespace {

class ThrowingTest : public PowersFixture {
protected:
    void SetUp() override {
        PowersFixture::SetUp();
        RegisterNavigationComponents();
    }

    // Two platforms (tops at y = 0) with a gap at z 0 to 2, and a one-way link over it from z = -1 to 3.
    void Chasm() {
        // Centre -5.5 and depth 11 make this platform run from z -11 to 0, and the other from 2 to
        // 13. Only the link joins them.
        Box("Near", {0, -0.5f, -5.5f}, {6, 1, 11});
        Box("Far", {0, -0.5f, 7.5f}, {6, 1, 11});
        auto* link = GameObject::Create("Link")->AddComponent<OffMeshLink>();
        link->startPoint = {0, 0, -1};
        link->endPoint = {0, 0, 3};
        link->biDirectional = false;
        // Baked last, when the platforms and the link exist. A failed assertion here leaves only
        // this helper, not the calling test.
        ASSERT_TRUE(world->GetSystem<NavMesh>().Bake());
    }

    PlayerController1* Player(const Vector3& at, float speed) {
        GameObject* o = GameObject::Create("Player");
        o->GetTransform().SetPosition(at);
        auto* agent = o->AddComponent<NavMeshAgent>();
        // The object stands 1 above the mesh, which is why the tests add (0, 1, 0) to the end of
        // the link.
        agent->SetBaseOffset(1);
        agent->SetAcceleration(0);
        // The agent must stop at the link and leave the crossing to the controller; otherwise
        // there would be nothing to observe.
        agent->SetAutoTraverseOffMeshLink(false);
        auto* player = o->AddComponent<PlayerController1>();
        player->baseSpeed = speed;
        return player;
    }
};

}  // namespace

TEST_F(ThrowingTest, ALinkIsCrossedInAStraightLineAtTheSpeedItWasEnteredWith) {
    Chasm();
    PlayerController1* player = Player({0, 1, -6}, 2);
    auto* agent = player->GetComponent<NavMeshAgent>();
    runner->StepFrames(1);
    ASSERT_TRUE(agent->SetDestination({0, 0, 3}));
    ASSERT_TRUE(runner->RunUntil([&] { return agent->IsOnOffMeshLink(); }, 10));
    // Taken before the controller's next frame, so it is the point from which the crossing begins.
    const Vector3 start = player->GetTransform().Position();
    const Vector3 end = agent->CurrentOffMeshLinkData().endPos + Vector3(0, 1, 0);
    ASSERT_NEAR(glm::length(end - start), 4, 0.1f);

    runner->StepFrames(1);
    ASSERT_TRUE(player->IsCrossingLink());
    EXPECT_TRUE(player->IsPlayerRunning());
    const double began = Time::Now();
    Vector3 halfway{0};
    bool sawHalfway = false;
    // The limit of 5 s ends the loop if the crossing never finishes.
    while (player->IsCrossingLink() && Time::Now() - began < 5) {
        runner->StepFrames(1);
        Vector3 p = player->GetTransform().Position();
        // Every point of the crossing lies on the segment between its ends.
        EXPECT_NEAR(glm::length(glm::cross(p - start, end - start)), 0, 1e-3f);
        // Half of the expected 2 s. The small allowance keeps rounding in the summed frame times
        // from delaying the sample by a frame.
        if (!sawHalfway && Time::Now() - began >= 1.0 - 1e-6) {
            halfway = p;
            sawHalfway = true;
        }
    }
    // A length of 4 at speed 2 takes 2 s; the tolerance is one and a half frames.
    EXPECT_NEAR(Time::Now() - began, glm::length(end - start) / 2, 0.03) << "length over the entry speed";
    EXPECT_NEAR(glm::distance(halfway, (start + end) * 0.5f), 0, 0.05f);
    EXPECT_NEAR(glm::distance(player->GetTransform().Position(), end), 0, 1e-4f);
    EXPECT_FALSE(agent->IsOnOffMeshLink()) << "the link is completed";
}

TEST_F(ThrowingTest, ALinkEnteredWithoutSpeedIsCrossedAtOnce) {
    Chasm();
    PlayerController1* player = Player({0, 1, -6}, 2);
    auto* agent = player->GetComponent<NavMeshAgent>();
    runner->StepFrames(1);
    ASSERT_TRUE(agent->SetDestination({0, 0, 3}));
    ASSERT_TRUE(runner->RunUntil([&] { return agent->IsOnOffMeshLink(); }, 10));
    const Vector3 end = agent->CurrentOffMeshLinkData().endPos + Vector3(0, 1, 0);
    // Standing still with no speed of its own: the pace would be a division by zero.
    agent->SetIsStopped(true);
    // Changed only after the link is reached, since the agent needs its speed to walk there.
    agent->SetSpeed(0);
    runner->StepFrames(1);
    // One frame is enough: the player is put at the far end without ever being seen in the
    // crossing state.
    EXPECT_FALSE(player->IsCrossingLink());
    const Vector3 p = player->GetTransform().Position();
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
    EXPECT_NEAR(glm::distance(p, end), 0, 1e-4f);
}

struct CatchCase {
    float timeToResetHands;
    int framesToCatch;  // frames after the throw's frame at which the catch starts
};

class CatchTest : public ThrowingTest, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(CatchTest, TheCatchStartsAfterTheResetTimeAndTheWeaponIsBackInHandSoonAfter) {
    GameObject* hands = GameObject::Create("Hands");
    std::string error;
    auto controller = AnimationAssets::Controller("quellmark/animation/ThrowHands.json", error);
    ASSERT_TRUE(controller) << error;
    auto* animator = hands->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller);
    GameObject* inHand = GameObject::Create("Weapon");
    GameObject* thrown = GameObject::Create("Thrown");
    GameObject* player = GameObject::Create("Player");
    auto* controller1 = player->AddComponent<PlayerController1>();
    controller1->handsAnimator = animator;
    controller1->weaponInHand = inHand;
    controller1->boomerangForGameplay = {thrown};
    controller1->timeToResetHands = GetParam().timeToResetHands;
    // Brings the objects in line with the weapon being in hand, which hides the thrown one.
    controller1->RefreshWeapon();
    EXPECT_FALSE(thrown->ActiveSelf());
    runner->StepFrames(1);

    // These three steps stand in for a throw: the animation starts the count, then the weapon
    // leaves the hand and appears in flight.
    controller1->PlayThrowAnimation();
    controller1->DisableWeaponInHand();
    thrown->SetActive(true);
    // Runs one frame fewer than framesToCatch. For 6 the throw must still be on after frames 1 to
    // 5 and end on the sixth; for 1 the loop is skipped.
    for (int i = 1; i < GetParam().framesToCatch; ++i) {
        runner->StepFrames(1);
        EXPECT_TRUE(controller1->ThrowInitiated()) << "frame " << i;
    }
    runner->StepFrames(1);
    EXPECT_FALSE(controller1->ThrowInitiated());
    // The animator enters the catching state a frame after the controller has ended the throw.
    runner->StepFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Recieve"));
    EXPECT_FALSE(inHand->ActiveSelf());

    // The weapon returns to the hand after a delay of its own; the extra 0.02 s is one frame of
    // slack.
    runner->RunSeconds(PlayerController1::EnableWeaponDelay + 0.02f);
    EXPECT_TRUE(inHand->ActiveSelf());
    EXPECT_FALSE(thrown->ActiveSelf());
}

// 0.09 s at 0.02 s frames: five frames of counting (to 0.1 s), then the catch.
INSTANTIATE_TEST_SUITE_P(ResetTimes, CatchTest, ::testing::Values(CatchCase{0, 1}, CatchCase{0.09f, 6}));

TEST(ThrowForce, FollowsTheDragSidewaysAndUpAndItsWholeLengthForward) {
    // The drag is 5 long and lasts 0.5 s, so its speed is 10. Sideways that gives 3 / 0.5 = 6, but
    // forward the whole 10 counts, not 4 / 0.5 = 8.
    Vector3 force = ThrowBall::LaunchForce({3, 0, 4}, 0.5f, 1);
    EXPECT_NEAR(force.x, 6, 1e-5f);
    EXPECT_NEAR(force.y, 0, 1e-5f);
    EXPECT_NEAR(force.z, 10, 1e-5f);
    EXPECT_EQ(ThrowBall::LaunchForce({1, 1, 0}, 0, 100), Vector3(0)) << "no time, no speed";
}

TEST_F(ThrowingTest, ADragThrowsABallWithTheForceOfTheDrag) {
    GameObject* camera = GameObject::Create("Camera");
    camera->AddComponent<Camera>();
    GameObject* ballTemplate = world->CreateTemplate("Ball");
    ballTemplate->AddComponent<SphereCollider>();
    auto* body = ballTemplate->AddComponent<Rigidbody>();
    // A mass other than 1 shows that the throw is applied as a force, not set as a speed.
    body->SetMass(2);
    body->SetUseGravity(false);
    GameObject* spawn = GameObject::Create("Spawn");
    spawn->GetTransform().SetPosition({0, -1, 1});
    GameObject* pad = GameObject::Create("Pad");
    pad->GetTransform().SetPosition({0, 0, 5});
    auto* thrower = pad->AddComponent<ThrowBall>();
    thrower->ballTemplate = ballTemplate;
    thrower->instantiationPosition = &spawn->GetTransform();

    const Vector2 from(270, 300), to(330, 600);
    Input::InjectTouchDown(1, from);
    runner->StepFrames(1);
    thrower->OnPointerDown();
    Input::InjectTouchMove(1, to);
    // Together with the frame after the release this makes 25 frames, or 0.5 s, the duration used
    // in the expected force.
    runner->StepFrames(24);
    Input::InjectTouchUp(1, to);
    runner->StepFrames(1);
    thrower->OnPointerUp();

    const Camera* view = Camera::Main();
    // Both screen points are projected at depth 5, the distance of the pad, so the drag is
    // measured in the plane where the pad stands.
    Vector3 d = view->ScreenToWorldPoint({to, 5}) - view->ScreenToWorldPoint({from, 5});
    // A force acting for one fixed step changes the speed by force * step / mass, and the mass is
    // 2.
    Vector3 expected = ThrowBall::LaunchForce(d, 25 * Frame, 100) * Time::FixedDeltaTime() / 2.0f;
    Rigidbody* ball = nullptr;
    world->ForEachObject([&](GameObject& o) {
        if (o.Name().find("Ball") != std::string::npos) ball = o.GetComponent<Rigidbody>();
        return ball != nullptr;
    });
    ASSERT_NE(ball, nullptr);
    EXPECT_NEAR(glm::distance(ball->GetTransform().Position(), Vector3(0, -1, 1)), 0, 1e-4f);
    // The force takes effect only in the next step; until then the ball rests at the spawn point.
    runner->StepFrames(1);
    EXPECT_NEAR(glm::distance(ball->Velocity(), expected), 0, 1e-3f * glm::length(expected));
}

struct MoveCase {
    std::vector<KeyCode> keys;
    float yaw;
    Vector3 velocity;
};

class MovementTest : public ThrowingTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovementTest, TheKeysMoveTheBodyAlongItsOwnAxes) {
    GameObject* cart = GameObject::Create("Cart");
    cart->GetTransform().SetEulerAngles({0, GetParam().yaw, 0});
    cart->AddComponent<SphereCollider>();
    auto* body = cart->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    // A falling speed given in advance shows whether the keys overwrite the vertical part.
    body->SetVelocity({0, -3, 0});
    cart->AddComponent<Movement>();
    for (KeyCode key : GetParam().keys) Input::InjectKeyDown(key);
    runner->StepFrames(3);
    EXPECT_NEAR(glm::distance(body->Velocity(), GetParam().velocity), 0, 1e-3f)
        << "the vertical speed is kept";
    // Input is shared between tests, so a key left down could move the next cart.
    for (KeyCode key : GetParam().keys) Input::InjectKeyUp(key);
}

// Walking runs at 5 and shift doubles it. A yaw of 90 turns forward to +x and right to -z, so D
// with shift gives z -10 and S gives x -5.
INSTANTIATE_TEST_SUITE_P(Keys, MovementTest,
                         ::testing::Values(MoveCase{{KeyCode::W}, 0, {0, -3, 5}},
                                           MoveCase{{KeyCode::LeftShift, KeyCode::W}, 0, {0, -3, 10}},
                                           MoveCase{{KeyCode::LeftShift, KeyCode::D}, 90, {0, -3, -10}},
                                           MoveCase{{KeyCode::S}, 90, {-5, -3, 0}}));
