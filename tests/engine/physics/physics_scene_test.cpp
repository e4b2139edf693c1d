// The component layer in a scene: colliders follow their objects, bodies write back, queries
// answer in components, and callbacks reach both objects and survive what they do.
#include "engine/core/game_object.h"
#include "engine/core/session.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/scene_test.h"

#include <functional>

namespace mordane::test
{
namespace
{

using Strings = std::vector<std::string>;

// "zone enter ball": who was told what about whom, kept by the game session.
struct ContactRecord
{
    // Entries stand in the order the callbacks ran, so tests compare the whole list and thereby
    // check delivery order too.
    std::vector<std::string> told;
};

// Hands out the session's own list, not a copy, so Told().clear() between two phases of a test
// really empties what later callbacks append to.
std::vector<std::string>& Told()
{
    return Session::Get<ContactRecord>().told;
}

// Writes down every physics callback its object receives.
class ContactLog : public Component
{
  public:
    // Called from OnTriggerEnter only, and may stay empty. Tests use it to destroy, deactivate or
    // add things in the middle of delivery.
    std::function<void(Collider&)> onEnter; // runs after the enter is written down
    // Overwritten by each hit and kept by value, so a test can read it once the frames have run.
    Collision lastCollision;

    void OnTriggerEnter(Collider& other) override
    {
        // Written before onEnter runs, because onEnter may destroy either object and the names are
        // read from both.
        Write("enter", other);
        if (onEnter)
        {
            onEnter(other);
        }
    }
    void OnTriggerStay(Collider& other) override { Write("stay", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }
    void OnCollisionEnter(const Collision& c) override
    {
        lastCollision = c;
        Write("hit", *c.collider);
    }

  private:
    void Write(const char* what, Collider& other)
    {
        // The receiver comes first, so "floor hit ball" means the floor's object was told about
        // the ball.
        Told().push_back(gameObject().name + " " + what + " " + other.gameObject().name);
    }
};

// Objects with colliders made in one line.
class PhysicsSceneTest : public SceneTest
{
  protected:
    static constexpr float kFrame = kStep;

    // The parent is set before the position, and `at` is a world position even for a child: the
    // lid and its crate are both put at z 5, and a ray from the origin meets the lid at 4.5.
    static GameObject* Object(const std::string& name, const Vector3& at, int layer = 0,
                              Transform* parent = nullptr)
    {
        GameObject* o = GameObject::Create(name, parent);
        o->layer = layer;
        o->transform().SetPosition(at);
        return o;
    }
    // Hides SceneTest::Box to add the trigger flag. Size is the full edge length, so a box of size
    // 1 at z 5 has its near face at 4.5.
    static GameObject* Box(const std::string& name, const Vector3& at, const Vector3& size, int layer = 0,
                           bool trigger = false)
    {
        GameObject* o = SceneTest::Box(name, at, size, layer);
        o->GetComponent<BoxCollider>()->SetIsTrigger(trigger);
        return o;
    }
    // The collider is added before the body, which picks it up when it arrives. Gravity stays on
    // unless the test turns it off.
    static GameObject* Ball(const std::string& name, const Vector3& at, float radius = 0.5f)
    {
        GameObject* o = Object(name, at);
        o->AddComponent<SphereCollider>()->SetRadius(radius);
        o->AddComponent<Rigidbody>();
        return o;
    }
};

// Gives "none" for null, so a missing collider shows up as a readable mismatch.
std::string NameOf(const Collider* c)
{
    return c == nullptr ? "none" : c->gameObject().name;
}

// The crate has no collider of its own, so the hit must name the child while the body is found on
// the parent.
TEST_F(PhysicsSceneTest, RaycastHitNamesTheChildColliderItsTransformAndItsBody)
{
    GameObject* crate = Object("crate", {0, 0, 5});
    auto* body = crate->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    GameObject* lid = Object("lid", {0, 0, 5}, 0, &crate->transform());
    lid->AddComponent<BoxCollider>();
    RaycastHit hit;
    // No frame has run since the objects were made, so the query has to see them straight away.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(NameOf(hit.collider), "lid");
    EXPECT_EQ(hit.transform, &lid->transform());
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_EQ(hit.collider->attachedRigidbody(), body);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

// Three boxes stand in line at z 2, 4 and 6, and each cast loosens the filter a little, so the
// nearest visible box moves from the wall to the zone to the glass.
TEST_F(PhysicsSceneTest, RaycastSkipsIgnoreRaycastAndTriggersUnlessAsked)
{
    Box("glass", {0, 0, 2}, Vector3(1), layers::kIgnoreRaycast);
    Box("zone", {0, 0, 4}, Vector3(1), 0, true);
    Box("wall", {0, 0, 6}, Vector3(1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(NameOf(hit.collider), "wall");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(NameOf(hit.collider), "zone");
    // This is a static switch and stays on for the casts below, which pass no trigger setting of
    // their own.
    Physics::queriesHitTriggers = true;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(NameOf(hit.collider), "zone");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, kAllLayers));
    EXPECT_EQ(NameOf(hit.collider), "glass");
    // The glass has its near face at 1.5, so a ray of length 1 ends before reaching anything.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 1.0f));
}

TEST_F(PhysicsSceneTest, OverlapSphereGivesCollidersInTheOrderTheyWereMade)
{
    // The nearest face of each outer box is 1.25 from the centre, well inside the radius of 2, so
    // only order and filter decide the result.
    Box("c", {0, 0, -1.5f}, Vector3(0.5f));
    Box("a", {1.5f, 0, 0}, Vector3(0.5f));
    GameObject* gone = Box("gone", {0, 1.5f, 0}, Vector3(0.5f));
    Box("b", {-1.5f, 0, 0}, Vector3(0.5f));
    // Must be the immediate form: the slot has to be free before "late" is made below, or nothing
    // would be reused.
    DestroyImmediate(gone);
    Box("late", {0, -1.5f, 0}, Vector3(0.5f)); // takes the destroyed one's slot
    Box("zone", {0, 0, 0}, Vector3(0.5f), 0, true);
    Strings names;
    for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 2.0f))
    {
        names.push_back(c->gameObject().name);
    }
    EXPECT_EQ(names, (Strings{"c", "a", "b", "late"}));
    // The boxes are all on layer 0, so a mask holding only layer 3 leaves an empty list.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.0f, LayerBit(3)).size(), 0u);
}

TEST_F(PhysicsSceneTest, CollidersFollowTheirTransformAtTheNextStep)
{
    GameObject* wall = Box("wall", {0, 0, 5}, Vector3(1));
    wall->transform().SetPosition({0, 0, 8});
    // Asks the world directly, which still holds the box at z 5 and so answers 5 - 0.5 = 4.5.
    EXPECT_NEAR(Physics::World().Raycast({0, 0, 0}, {0, 0, 1})->distance, 4.5f, 1e-4f) << "not synced yet";
    Physics::SyncTransforms();
    EXPECT_NEAR(Physics::World().Raycast({0, 0, 0}, {0, 0, 1})->distance, 7.5f, 1e-4f);
    // Scale 3 makes the box 3 deep, so its near face moves to 8 - 1.5 = 6.5. The layer is a plain
    // field, and the frame run below carries both changes into the world.
    wall->transform().SetLocalScale({1, 1, 3});
    wall->layer = 13;
    Frames(1);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, LayerBit(0)));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, LayerBit(13)));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-4f) << "scaled along Z";
}

TEST_F(PhysicsSceneTest, DisabledCollidersLeaveTheWorldAndComeBackWhereTheirObjectIs)
{
    GameObject* wall = Box("wall", {0, 0, 5}, Vector3(1));
    wall->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    wall->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    // Moved while inactive, the wall must come back at z 9 and not at its old place. No frame runs
    // in this test, so activation itself has to bring the pose along.
    wall->SetActive(false);
    wall->transform().SetPosition({0, 0, 9});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    wall->SetActive(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
}

TEST_F(PhysicsSceneTest, DynamicBodyFallsAndWritesItsPoseBack)
{
    // Centre -0.5 and height 1 put the top of the floor at y 0, which the resting heights in these
    // tests count from.
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* ball = Ball("ball", {0, 3, 0});
    Frames(30);
    // Half a second of free fall is 0.5 * 9.81 * 0.25, about 1.23 m, so the ball must be below
    // roughly 1.87 with the 0.1 margin.
    EXPECT_LT(ball->transform().position().y, 3.0f - 0.5f * 9.81f * 0.25f + 0.1f);
    Frames(120);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsSceneTest, TimeScaleZeroRunsNoSteps)
{
    GameObject* ball = Ball("ball", {0, 3, 0});
    Time::timeScale = 0.0f;
    Frames(30);
    // Compared exactly: without a step nothing may write to the transform, not even a rounding
    // error.
    EXPECT_EQ(ball->transform().position().y, 3.0f);
    EXPECT_EQ(PhysicsSystem::Get().stepsLastFrame(), 0);
    Time::timeScale = 1.0f;
    Frames(1);
    // One step and not thirty-one: the paused frames must not pile up time to be caught up later.
    EXPECT_EQ(PhysicsSystem::Get().stepsLastFrame(), 1);
    EXPECT_LT(ball->transform().position().y, 3.0f);
}

TEST_F(PhysicsSceneTest, MovingABodyByHandTeleportsIt)
{
    GameObject* ball = Ball("ball", {0, 3, 0});
    Frames(10);
    // Put there in mid-fall. The next step must start from this position instead of writing the
    // old one back, and must keep the downward speed gained so far.
    ball->transform().SetPosition({10, 50, 0});
    Frames(1);
    EXPECT_NEAR(ball->transform().position().x, 10.0f, 1e-4f);
    EXPECT_GT(ball->transform().position().y, 49.0f);
    EXPECT_LT(ball->GetComponent<Rigidbody>()->velocity().y, 0.0f) << "it keeps falling from there";
}

TEST_F(PhysicsSceneTest, ChildCollidersRideTheirBodyUntilItGoes)
{
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* cart = Object("cart", {0, 2, 0});
    cart->AddComponent<BoxCollider>()->SetSize({2, 0.5f, 1});
    GameObject* flag = Object("flag", {0, 3, 0}, 0, &cart->transform());
    auto* pole = flag->AddComponent<SphereCollider>();
    pole->SetRadius(0.25f);
    auto* body = cart->AddComponent<Rigidbody>(); // added last: picks up both colliders
    EXPECT_EQ(pole->attachedRigidbody(), body);
    Frames(120);
    // The box is 0.5 high, so the cart rests at about 0.25. The flag is then checked against the
    // measured height, which leaves out the small error of the resting contact.
    const float cartY = cart->transform().position().y;
    EXPECT_NEAR(cartY, 0.25f, 0.03f);
    EXPECT_NEAR(flag->transform().position().y, cartY + 1.0f, 1e-3f);
    EXPECT_NEAR(pole->bounds().center.y, cartY + 1.0f, 1e-3f);
    // Destroy is deferred, so a frame has to pass before the pole is without a body.
    Destroy(body);
    Frames(1);
    EXPECT_EQ(pole->attachedRigidbody(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, cartY + 1.0f, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(NameOf(hit.collider), "flag") << "left behind as a fixed collider";
}

// ---- callbacks ----

TEST_F(PhysicsSceneTest, CollisionEnterTellsBothObjectsFromTheirOwnSide)
{
    // The floor is made before the ball, and the expected list relies on that: the older object is
    // told first.
    GameObject* floor = Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* floorLog = floor->AddComponent<ContactLog>();
    GameObject* ball = Ball("ball", {0, 1, 0});
    auto* ballLog = ball->AddComponent<ContactLog>();
    Frames(60);
    EXPECT_EQ(Told(), (Strings{"floor hit ball", "ball hit floor"}));
    const Collision& seenByBall = ballLog->lastCollision;
    EXPECT_EQ(seenByBall.gameObject, floor);
    ASSERT_FALSE(seenByBall.contacts.empty());
    // Each side gets the contact turned its own way: the ball sees the normal pointing up, the
    // floor sees the same contact pointing down.
    EXPECT_GT(seenByBall.contacts[0].normal.y, 0.9f) << "from the floor towards the ball";
    EXPECT_EQ(seenByBall.contacts[0].thisCollider, ball->GetComponent<Collider>());
    // The ball drops 0.5 m before touching, which gives about 3.1 m/s. From its own side the floor
    // seems to move up at that speed, hence the positive sign.
    EXPECT_GT(seenByBall.relativeVelocity.y, 2.0f) << "the floor comes up at the falling ball";
    EXPECT_LT(floorLog->lastCollision.contacts[0].normal.y, -0.9f);
    EXPECT_EQ(floorLog->lastCollision.rigidbody, ball->GetComponent<Rigidbody>());
}

// The parameter is true for the character controller and false for the rigidbody.
class VisitorTest : public PhysicsSceneTest, public ::testing::WithParamInterface<bool>
{
};

// The visitor is a body moved by hand, or a character controller walking through.
TEST_P(VisitorTest, TriggerEnterStayAndExitReachBothObjects)
{
    const bool walker = GetParam();
    Box("floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* zone = Box("zone", {5, 1, 0}, {2, 2, 2}, 0, true);
    zone->AddComponent<ContactLog>();
    GameObject* visitor = Object("visitor", {0, 0.1f, 0});
    visitor->AddComponent<ContactLog>();
    CharacterController* cc = nullptr;
    if (walker)
    {
        cc = visitor->AddComponent<CharacterController>();
        // Raises the capsule so that the object's position lies at its feet, just above the floor.
        cc->SetCenter({0, 1, 0});
    }
    else
    {
        visitor->AddComponent<SphereCollider>();
        visitor->AddComponent<Rigidbody>()->SetUseGravity(false);
        visitor->transform().SetPosition({0, 1, 0});
    }
    // Brings the visitor to x and runs one frame. Move takes a displacement, so the walker's is
    // worked out from where it stands now, with a small push down; the body is simply placed.
    auto step = [&](float x)
    {
        if (walker)
        {
            cc->Move({x - visitor->transform().position().x, -0.1f, 0});
        }
        else
        {
            visitor->transform().SetPosition({x, 1, 0});
        }
        Frames(1);
    };
    // The zone reaches from x 4 to 6. The first step stays outside it, so the enter belongs to the
    // second step alone.
    step(0.0f);
    step(5.0f);
    EXPECT_EQ(Told(), (Strings{"zone enter visitor", "visitor enter zone"}));
    Told().clear();
    // Both places are still inside, and each frame gives one stay to each object.
    step(5.2f);
    step(5.4f);
    EXPECT_EQ(Told(),
              (Strings{"zone stay visitor", "visitor stay zone", "zone stay visitor", "visitor stay zone"}));
    Told().clear();
    step(10.0f);
    EXPECT_EQ(Told(), (Strings{"zone exit visitor", "visitor exit zone"}));
}

INSTANTIATE_TEST_SUITE_P(BodyOrWalker, VisitorTest, ::testing::Values(false, true));

// The event goes to the collider's own object first and then to the object that holds the body,
// which is why the sensor is listed before the truck.
TEST_F(PhysicsSceneTest, TriggerOnAChildOfABodyAlsoTellsTheBodysObject)
{
    GameObject* truck = Object("truck", {0, 0, 0});
    // Kinematic, so gravity does not pull the truck away from the crate.
    truck->AddComponent<Rigidbody>()->SetIsKinematic(true);
    truck->AddComponent<ContactLog>();
    GameObject* sensor = Object("sensor", {0, 0, 0}, 0, &truck->transform());
    auto* box = sensor->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({3, 3, 3});
    sensor->AddComponent<ContactLog>();
    Box("crate", {0, 0, 0}, Vector3(1)); // fixed: only the moving truck's trigger sees it
    Frames(1);
    EXPECT_EQ(Told(), (Strings{"sensor enter crate", "truck enter crate"}));
}

// How the mine gets rid of a visitor while the step's events are still being delivered.
enum class Removal
{
    // The visitor lives on until delivery is over, so it still hears of its own enter.
    Deferred,
    // Gone before its own turn to be told comes.
    Immediate,
    // The object still exists but must not be told either.
    Deactivate,
};

class DestroyInCallbackTest : public PhysicsSceneTest, public ::testing::WithParamInterface<Removal>
{
};

// A mine that removes whatever walks into it, three visitors on the same step, and every
// visitor listening too: the delivery loop must skip what is gone and carry on.
TEST_P(DestroyInCallbackTest, DeliveryCarriesOnPastWhatACallbackRemoved)
{
    const Removal removal = GetParam();
    // Spans x -3 to 3, wide enough for visitors at -2, 0 and 2. Those have radius 0.5, so they
    // stay 1 m apart and do not touch each other.
    GameObject* mine = Box("mine", {0, 0, 0}, {6, 2, 2}, 0, true);
    auto* log = mine->AddComponent<ContactLog>();
    log->onEnter = [removal](Collider& other)
    {
        GameObject* victim = &other.gameObject();
        switch (removal)
        {
        case Removal::Deferred:
            Destroy(victim);
            break;
        case Removal::Immediate:
            DestroyImmediate(victim);
            break;
        case Removal::Deactivate:
            victim->SetActive(false);
            break;
        }
    };
    Physics::gravity = vec3::zero;
    float x = -2.0f;
    for (const char* name : {"v1", "v2", "v3"})
    {
        Ball(name, {x, 10, 0})->AddComponent<ContactLog>();
        x += 2.0f;
    }
    // Lets the visitors exist for a step above the mine first, so the enters come from the move
    // alone.
    Frames(1);
    Told().clear();
    // All three land in the mine together.
    x = -2.0f;
    for (const char* name : {"v1", "v2", "v3"})
    {
        GameObject::Find(name)->transform().SetPosition({x, 0, 0});
        x += 2.0f;
    }
    Frames(1);
    const Strings deferred{"mine enter v1", "v1 enter mine", "mine enter v2",
                           "v2 enter mine", "mine enter v3", "v3 enter mine"};
    // After "mine enter v1" the callback removes v1, so "v1 enter mine" is dropped and delivery
    // goes on with v2.
    const Strings gone{"mine enter v1", "mine enter v2", "mine enter v3"};
    EXPECT_EQ(Told(), removal == Removal::Deferred ? deferred : gone);
    Told().clear();
    Frames(2);
    EXPECT_EQ(Told(), Strings{}) << "nothing left to tell";
    // Holds for the deactivated visitor as well: Find does not return inactive objects.
    EXPECT_EQ(GameObject::Find("v2"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, DestroyInCallbackTest,
                         ::testing::Values(Removal::Deferred, Removal::Immediate, Removal::Deactivate));

TEST_F(PhysicsSceneTest, ACallbackThatDestroysItsOwnTriggerDoesNotCrash)
{
    GameObject* pickup = Box("pickup", {0, 0, 0}, {2, 2, 2}, 0, true);
    auto* log = pickup->AddComponent<ContactLog>();
    // Destroys the object that owns this very callback while two visitors are waiting in the same
    // step.
    log->onEnter = [pickup](Collider&) { DestroyImmediate(pickup); };
    Physics::gravity = vec3::zero;
    // At -0.55 and 0.55 the balls leave a gap of 0.1, so both are in the trigger without touching
    // each other.
    Ball("a", {-0.55f, 0, 0})->AddComponent<ContactLog>();
    Ball("b", {0.55f, 0, 0})->AddComponent<ContactLog>();
    Frames(2);
    // Once the pickup is gone, a's own enter and both messages about b are dropped.
    EXPECT_EQ(Told(), Strings{"pickup enter a"});
}

TEST_F(PhysicsSceneTest, AListenerAddedByACallbackIsToldFromTheNextStep)
{
    GameObject* zone = Box("zone", {0, 0, 0}, {6, 2, 2}, 0, true);
    auto* log = zone->AddComponent<ContactLog>();
    log->onEnter = [zone](Collider&) {
        // Adds a second log only once. During v1's enter there is one log, at v2's there are two,
        // so the count stops at two.
        if (zone->GetComponents<ContactLog>().size() == 1)
        {
            zone->AddComponent<ContactLog>();
        }
    };
    Physics::gravity = vec3::zero;
    Ball("v1", {-2, 0, 0});
    Ball("v2", {2, 0, 0});
    Frames(1);
    EXPECT_EQ(Told(), (Strings{"zone enter v1", "zone enter v2"}));
    Told().clear();
    Frames(1);
    // The new log missed v2's enter in the step that added it. From here both logs write, giving
    // two stays for each visitor.
    EXPECT_EQ(Told(), (Strings{"zone stay v1", "zone stay v1", "zone stay v2", "zone stay v2"}));
}

// ---- the character controller component ----

TEST_F(PhysicsSceneTest, CharacterControllerMovesItsTransformAndFollowsHandMoves)
{
    Box("floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* player = Object("player", {0, 3, 0}, layers::kPlayer);
    auto* cc = player->AddComponent<CharacterController>();
    cc->SetCenter({0, 1, 0});
    float fall = 0.0f;
    for (int i = 0; i < 90; ++i)
    {
        // On the ground a steady -1 keeps pressing the capsule down so that isGrounded holds; in
        // the air the speed grows by 20 m/s each second. From 3 m that takes a little over half a
        // second of the 90 frames.
        fall = cc->isGrounded() ? -1.0f : fall - 20.0f * kFrame;
        cc->Move(Vector3(0, fall, 0) * kFrame);
        Frames(1);
    }
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(player->transform().position().y, cc->skinWidth(), 0.01f);
    // Placed by hand between two moves, so Move must start from the transform and not from where
    // it last stopped.
    player->transform().SetPosition({10, 0.2f, 0});
    cc->Move({1, -0.1f, 0});
    EXPECT_NEAR(player->transform().position().x, 11.0f, 1e-3f) << "moved on from where it was put";
    // One metre within a single frame of 1/60 s.
    EXPECT_NEAR(cc->velocity().x, 60.0f, 0.1f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({11, 1, -5}, {0, 0, 1}, hit));
    // The controller is itself the collider that queries return, and it has no rigidbody.
    EXPECT_EQ(hit.collider, cc);
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(PhysicsSceneTest, CharacterControllerCrouchesWithoutLeavingTheFloor)
{
    Box("floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* player = Object("player", {0, 0.2f, 0});
    auto* cc = player->AddComponent<CharacterController>();
    cc->SetCenter({0, 1, 0});
    // Settles the player first, so that `standing` is the resting height. No frames run here: Move
    // acts at once.
    for (int i = 0; i < 30; ++i)
    {
        cc->Move({0, -0.1f, 0});
    }
    const float standing = player->transform().position().y;
    for (const float height : {1.0f, 2.0f, 1.0f, 2.0f})
    {
        cc->SetHeight(height);
        // The centre follows half the height so the feet stay put. Between the two calls, height 2
        // with centre 0.5 would reach 0.5 below the floor, so Move comes only after both are set.
        cc->SetCenter({0, height * 0.5f, 0});
        for (int i = 0; i < 5; ++i)
        {
            cc->Move({0.05f, -0.1f, 0});
            ASSERT_TRUE(cc->isGrounded()) << "height " << height;
            ASSERT_NEAR(player->transform().position().y, standing, 1e-3f);
        }
    }
    EXPECT_NEAR(cc->bounds().size().y, 2.0f, 1e-4f);
}

} // namespace
} // namespace mordane::test
