// The world layer on its own: queries, forces, contact events, sleeping.
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace mordane::test
{
namespace
{

// Stepping by this much runs exactly one tick, so tests count ticks by counting calls.
constexpr float kTick = PhysicsWorld::kFixedStep;

// Holds a world for one test and a name for each collider, so that expectations read as words.
// Box, Sphere and Ball fill both together; Name, Names and Events turn ids back into text.
class WorldTest : public ::testing::Test
{
  protected:
    // Takes half extents, unlike the scene tests: half 0.5 at z 5 has its near face at 4.5. The
    // collider belongs to no body and stands still.
    ColliderId Box(const std::string& name, const Vector3& at, const Vector3& half, int layer = 0,
                   bool trigger = false)
    {
        ColliderDesc d;
        d.shape = ShapeDesc::Box(half);
        d.position = at;
        d.layer = layer;
        d.isTrigger = trigger;
        const ColliderId id = world.CreateCollider(d);
        // Keyed by slot alone, so a collider that reuses a slot replaces the old name there.
        names[id.slot] = name;
        return id;
    }
    ColliderId Sphere(const std::string& name, const Vector3& at, float radius, int layer = 0,
                      bool trigger = false)
    {
        ColliderDesc d;
        d.shape = ShapeDesc::Sphere(radius);
        d.position = at;
        d.layer = layer;
        d.isTrigger = trigger;
        const ColliderId id = world.CreateCollider(d);
        names[id.slot] = name;
        return id;
    }
    // A dynamic ball: a body with one sphere collider.
    BodyId Ball(const std::string& name, const Vector3& at, float radius = 0.5f, float mass = 1.0f,
                bool kinematic = false)
    {
        BodyDesc b;
        b.position = at;
        b.mass = mass;
        b.isKinematic = kinematic;
        const BodyId body = world.CreateBody(b);
        // The collider is made on its own at the body's position and then attached without an
        // offset, so it is centred on the body. The name belongs to the collider; queries and
        // events find it that way.
        world.AttachCollider(Sphere(name, at, radius), body);
        return body;
    }
    std::string Name(ColliderId id) const
    {
        const auto it = names.find(id.slot);
        // An id without a name reads "?", so it stands out in a failure message.
        return it == names.end() ? "?" : it->second;
    }
    // A miss reads "none", which lets tables and plain expectations treat hit and miss alike.
    std::string Name(const std::optional<RayHit>& hit) const { return hit ? Name(hit->collider) : "none"; }
    // Keeps the order it is given, so comparing the result also checks the order of the query.
    std::vector<std::string> Names(const std::vector<ColliderId>& ids) const
    {
        std::vector<std::string> out;
        for (const ColliderId id : ids)
        {
            out.push_back(Name(id));
        }
        return out;
    }
    // "Enter T ball" per event of the last step.
    std::vector<std::string> Events() const
    {
        // Indexed by the event type's value, so the order must follow ContactEventType.
        static const char* kTypes[] = {"Enter", "Stay", "Exit", "Collide"};
        std::vector<std::string> out;
        // The events cover the whole of the last Step call: a call that runs two ticks lists the
        // events of both.
        for (const ContactEvent& e : world.events())
        {
            out.push_back(std::string(kTypes[static_cast<int>(e.type)]) + " " + Name(e.a) + " " + Name(e.b));
        }
        return out;
    }

    PhysicsWorld world;
    std::map<std::uint32_t, std::string> names;
};

// ---- ray casts ----

struct RayCase
{
    const char* what;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    LayerMask mask;
    bool hitTriggers;
    // The name of the collider to be hit, or "none" for a miss.
    const char* expect;
    // In metres along the ray, and compared only when something was hit.
    float distance;
};

class RaycastTest : public WorldTest, public ::testing::WithParamInterface<RayCase>
{
};

// Sets up the same line each time: a trigger at z 2, near at 5, far at 10 on another layer, and a
// sphere behind the origin. Only the ray and its filter differ from case to case.
TEST_P(RaycastTest, FindsTheFirstColliderTheFilterLets)
{
    Box("trigger", {0, 0, 2}, Vector3(0.5f), 0, true);
    Box("near", {0, 0, 5}, Vector3(0.5f));
    Box("far", {0, 0, 10}, Vector3(0.5f), layers::kNpcDamage);
    Sphere("ignored", {0, 0, -5}, 0.5f, layers::kIgnoreRaycast);
    const RayCase& c = GetParam();
    const auto hit = world.Raycast(c.origin, c.direction, c.maxDistance, {c.mask, c.hitTriggers, {}});
    // Compares names first, which also settles whether there is a hit before the distance is read.
    ASSERT_EQ(Name(hit), c.expect) << c.what;
    if (hit)
    {
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.what;
        // The point must lie on the ray at the given distance. The direction is normalised for
        // this, since a direction such as {0, 0, 7} must still report 4.5 and not a fraction of
        // its length.
        EXPECT_NEAR(glm::distance(hit->point, c.origin + Normalized(c.direction) * c.distance), 0.0f, 1e-4f);
        EXPECT_LT(glm::dot(hit->normal, c.direction), 0.0f) << "the normal faces the ray";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    ::testing::Values(
        RayCase{"first of two on the line", {0, 0, 0}, {0, 0, 1}, 100, kAllLayers, false, "near", 4.5f},
        RayCase{"unnormalised direction", {0, 0, 0}, {0, 0, 7}, 100, kAllLayers, false, "near", 4.5f},
        RayCase{"trigger when asked", {0, 0, 0}, {0, 0, 1}, 100, kAllLayers, true, "trigger", 1.5f},
        RayCase{"mask skips the near one", {0, 0, 0}, {0, 0, 1}, 100, LayerBit(13), false, "far", 9.5f},
        RayCase{"too short", {0, 0, 0}, {0, 0, 1}, 4.4f, kAllLayers, false, "none", 0},
        RayCase{"miss", {0, 0, 0}, {1, 0, 0}, 100, kAllLayers, false, "none", 0},
        RayCase{"starting inside passes out", {0, 0, 5}, {0, 0, 1}, 100, kAllLayers, false, "far", 4.5f},
        RayCase{"default layers skip ignore-raycast",
                {0, 0, 0},
                {0, 0, -1},
                100,
                kDefaultRaycastLayers,
                false,
                "none",
                0},
        RayCase{"every layer sees it", {0, 0, 0}, {0, 0, -1}, 100, kAllLayers, false, "ignored", 4.5f}));

// The far box is made first, so creation order would give the wrong list. The trigger is nearest
// of all but is left out, as no filter asks for it.
TEST_F(WorldTest, RaycastAllListsEveryColliderNearestFirst)
{
    Box("far", {0, 0, 10}, Vector3(0.5f));
    Box("near", {0, 0, 5}, Vector3(0.5f));
    Box("trigger", {0, 0, 2}, Vector3(0.5f), 0, true);
    const auto hits = world.RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    std::vector<std::string> got;
    for (const RayHit& h : hits)
    {
        got.push_back(Name(h.collider));
    }
    EXPECT_EQ(got, (std::vector<std::string>{"near", "far"}));
}

TEST_F(WorldTest, RaycastAgreesWithTheFullListOnACrowdedLevel)
{
    // Raycast stops looking once nothing nearer can come; RaycastAll looks at everything.
    std::uint32_t seed = 12345;
    // Gives a number from lo up to hi. The seed wraps around at 32 bits, and its upper 24 bits
    // divided by 2^24 give a fraction from 0 to just below 1: half of that range with next(-40,
    // 40) gives 0.
    auto next = [&seed](float lo, float hi)
    {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 300; ++i)
    {
        ColliderDesc d;
        // One shape in three is a sphere, the others are boxes of uneven size, turned below so
        // that few faces line up with the axes.
        d.shape = i % 3 == 0 ? ShapeDesc::Sphere(next(0.2f, 2.0f))
                             : ShapeDesc::Box({next(0.2f, 3.0f), next(0.2f, 3.0f), next(0.2f, 3.0f)});
        d.position = {next(-40, 40), next(-5, 5), next(-40, 40)};
        d.rotation = Euler(next(0, 90), next(0, 90), 0);
        world.CreateCollider(d);
    }
    for (int i = 0; i < 60; ++i)
    {
        world.Step(kTick); // lets the broadphase settle its trees as it would in play
    }
    int hits = 0;
    for (int i = 0; i < 500; ++i)
    {
        const Vector3 origin(next(-40, 40), next(-5, 5), next(-40, 40));
        const Vector3 direction(next(-1, 1), next(-0.3f, 0.3f), next(-1, 1));
        const auto first = world.Raycast(origin, direction, 60.0f);
        const auto all = world.RaycastAll(origin, direction, 60.0f);
        // Both queries must agree that there is a hit before front() may be read.
        ASSERT_EQ(first.has_value(), !all.empty()) << "ray " << i;
        if (first)
        {
            ++hits;
            ASSERT_EQ(first->collider, all.front().collider) << "ray " << i;
            // Compared without tolerance: the early stop may save work but must not change a
            // single bit of the answer.
            ASSERT_EQ(first->distance, all.front().distance) << "ray " << i;
        }
    }
    // Without this the test would also pass if the rays hit nothing, since two empty answers
    // agree.
    EXPECT_GT(hits, 100) << "the level is crowded enough to mean something";
}

TEST_F(WorldTest, RayHitsTheChildColliderOfACompoundBody)
{
    BodyDesc b;
    b.position = {0, 0, 5};
    b.useGravity = false;
    const BodyId body = world.CreateBody(b);
    world.AttachCollider(Box("hull", {0, 0, 5}, Vector3(0.5f)), body);
    // The turret is made at the hull's position, and the offset given here lifts it to y 2. It
    // then spans 1.5 to 2.5, clear of the ray at y 0.
    world.AttachCollider(Sphere("turret", {0, 0, 5}, 0.5f), body, {0, 2, 0});
    EXPECT_EQ(Name(world.Raycast({0, 0, 0}, {0, 0, 1})), "hull");
    EXPECT_EQ(Name(world.Raycast({0, 2, 0}, {0, 0, 1})), "turret");
    // From y 1 the hull's top at 0.5 and the turret's bottom at 1.5 are both 0.5 away, within the
    // radius of 0.6. The hull was made first and so is listed first.
    EXPECT_EQ(Names(world.OverlapSphere({0, 1, 5}, 0.6f)), (std::vector<std::string>{"hull", "turret"}));
}

TEST_F(WorldTest, QueriesSeeWhereBodiesAreAfterAStep)
{
    const BodyId ball = Ball("ball", {0, 0, 5});
    // Without gravity the ball keeps to the line of the ray.
    world.SetGravity(vec3::zero);
    world.SetBodyVelocity(ball, {0, 0, 60}); // one metre a tick
    for (int i = 0; i < 10; ++i)
    {
        world.Step(kTick);
    }
    ASSERT_NEAR(world.BodyPosition(ball).z, 15.0f, 1e-3f);
    const auto hit = world.Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(Name(hit), "ball");
    // Ten ticks carry the centre from 5 to 15, and the ray meets the surface 0.5 before it. An
    // answer near 4.5 would mean the query still used the starting pose.
    EXPECT_NEAR(hit->distance, 14.5f, 1e-3f);
}

// ---- capsule sweeps ----

// An upright capsule of radius 0.5, its sphere centres 1 apart, swept past one obstacle. Walls,
// floors, crates and characters are worked out exactly; a body or a box tilted off the vertical
// goes to Bullet, which stops a hair short of contact.
struct SweepCase
{
    const char* what;
    ShapeDesc shape;
    Vector3 at;
    Quaternion rotation;
    // Hangs the shape on a dynamic body instead of leaving it fixed, with the same pose.
    bool onBody;
    // Where the middle of the capsule starts. Its lowest point is 1 below that, 0.5 to the lower
    // sphere's centre plus the radius, so a capsule on a floor at y 0 has its middle at 1.
    Vector3 from;
    Vector3 to;
    float distance; // < 0: no hit
    Vector3 normal;
    // Allowed error of the distance; the normal is allowed ten times as much.
    float tolerance;
};

class CapsuleCastTest : public WorldTest, public ::testing::WithParamInterface<SweepCase>
{
};

TEST_P(CapsuleCastTest, StopsWhereTheCapsuleFirstTouches)
{
    const SweepCase& c = GetParam();
    ColliderDesc d;
    d.shape = c.shape;
    d.position = c.at;
    d.rotation = c.rotation;
    const ColliderId id = world.CreateCollider(d);
    if (c.onBody)
    {
        BodyDesc b;
        // The body gets the collider's own pose, so attaching without an offset leaves the shape
        // where the case put it.
        b.position = c.at;
        b.rotation = c.rotation;
        b.useGravity = false;
        world.AttachCollider(id, world.CreateBody(b));
    }
    const auto hit = world.CapsuleCast(0.5f, 1.0f, c.from, c.to);
    // A negative distance marks a case that must not hit, and there is no normal to compare then.
    if (c.distance < 0.0f)
    {
        EXPECT_FALSE(hit) << c.what << ": hit at " << hit->distance;
        return;
    }
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit->collider, id);
    EXPECT_NEAR(hit->distance, c.distance, c.tolerance) << c.what;
    EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 10.0f * c.tolerance) << c.what;
}

const Quaternion kYaw45 = Euler(0.0f, 45.0f, 0.0f);
// A quarter turn lays the crate's own up axis flat. For a cube the outline stays the same, so the
// expected distance is that of an unturned one, while the sweep takes the Bullet path.
const Quaternion kOnItsSide = Euler(90.0f, 0.0f, 0.0f);
const ShapeDesc kSlab = ShapeDesc::Box({5, 0.5f, 5});
const ShapeDesc kStep = ShapeDesc::Box({1, 0.5f, 1});
const ShapeDesc kWall = ShapeDesc::Box({0.5f, 2, 2});
const ShapeDesc kCrate = ShapeDesc::Box(Vector3(0.5f));
const ShapeDesc kPost = ShapeDesc::Box({0.5f, 2, 0.5f});
const ShapeDesc kMan = ShapeDesc::Capsule(0.5f, 2.0f);
const ShapeDesc kBall = ShapeDesc::Sphere(0.5f);
// The surface normal met by a sweep going towards +X, so it points back along -X.
const Vector3 kAlongX{-1, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, CapsuleCastTest,
    ::testing::Values(
        SweepCase{"falls onto a floor",
                  kSlab,
                  {0, -0.5f, 0},
                  {},
                  false,
                  {0, 3, 0},
                  {0, 0, 0},
                  2.0f,
                  {0, 1, 0},
                  1e-4f},
        SweepCase{
            "walks into a wall", kWall, {3, 1, 0}, {}, false, {0, 1, 0}, {5, 1, 0}, 2.0f, kAlongX, 1e-4f},
        // The capsule's foot starts beside the step's top edge, within the box round the rounded
        // box but clear of it.
        SweepCase{"meets a step's edge with its foot",
                  kStep,
                  {0, -0.5f, 0},
                  {},
                  false,
                  {1.3f, 0.95f, 0},
                  {0.3f, 0.95f, 0},
                  0.3f - std::sqrt(0.25f - 0.45f * 0.45f),
                  {std::sqrt(0.25f - 0.45f * 0.45f) / 0.5f, 0.9f, 0},
                  1e-4f},
        SweepCase{"passes just over a floor",
                  kSlab,
                  {0, -0.5f, 0},
                  {},
                  false,
                  {-3, 1.01f, 0},
                  {3, 1.01f, 0},
                  -1,
                  {},
                  0},
        SweepCase{"lifts off a floor it touches",
                  kSlab,
                  {0, -0.5f, 0},
                  {},
                  false,
                  {0, 1.0005f, 0},
                  {0, 2, 0},
                  -1,
                  {},
                  0},
        SweepCase{"pushes into a floor it touches",
                  kSlab,
                  {0, -0.5f, 0},
                  {},
                  false,
                  {0, 1.0005f, 0},
                  {0, 0.5f, 0},
                  0.0f,
                  {0, 1, 0},
                  1e-4f},
        SweepCase{
            "walks into another man", kMan, {3, 1, 0}, {}, false, {0, 1, 0}, {5, 1, 0}, 2.0f, kAlongX, 1e-4f},
        SweepCase{"stands up under a ball",
                  kBall,
                  {0, 4, 0},
                  {},
                  false,
                  {0, 1, 0},
                  {0, 5, 0},
                  1.5f,
                  {0, -1, 0},
                  1e-4f},
        SweepCase{"meets a turned post's corner",
                  kPost,
                  {3, 1, 0},
                  kYaw45,
                  false,
                  {0, 1, 0},
                  {5, 1, 0},
                  2.5f - 0.5f * std::sqrt(2.0f),
                  kAlongX,
                  1e-4f},
        SweepCase{"a crate on its side",
                  kCrate,
                  {3, 1, 0},
                  kOnItsSide,
                  false,
                  {0, 1, 0},
                  {5, 1, 0},
                  2.0f,
                  kAlongX,
                  2e-3f},
        SweepCase{
            "a ball on a body", kBall, {3, 1, 0}, {}, true, {0, 1, 0}, {5, 1, 0}, 2.0f, kAlongX, 2e-3f}));

// The answer is one-sided: true promises that nothing touches, while false may mean a touch or
// merely that it was not worked out. Callers must not read false as a contact.
TEST_F(WorldTest, ACapsuleIsSurelyClearOnlyWhenItTouchesNothing)
{
    Box("floor", {0, -0.5f, 0}, {20, 0.5f, 20});
    Sphere("ball", {3, 1, 0}, 0.5f);
    ColliderDesc tilted;
    tilted.shape = ShapeDesc::Box(Vector3(0.5f));
    tilted.position = {-3, 1, 0};
    tilted.rotation = Euler(0.0f, 0.0f, 30.0f);
    world.CreateCollider(tilted);
    // The lowest point is 1 below the given middle, so 1.005 leaves a gap of 0.005 and 0.99 below
    // sinks in by 0.01.
    EXPECT_TRUE(world.CapsuleSurelyClear(0.5f, 1.0f, {0, 1.005f, 0})) << "resting a hair above the floor";
    EXPECT_FALSE(world.CapsuleSurelyClear(0.5f, 1.0f, {0, 0.99f, 0})) << "sunk into the floor";
    // The ball's centre is 0.9 to the side, less than the two radii of 0.5 together.
    EXPECT_FALSE(world.CapsuleSurelyClear(0.5f, 1.0f, {2.1f, 1.2f, 0})) << "leaning into the ball";
    EXPECT_FALSE(world.CapsuleSurelyClear(0.5f, 1.0f, {-2.2f, 1.2f, 0})) << "near a tilted box: not known";
    EXPECT_TRUE(world.CapsuleSurelyClear(0.5f, 1.0f, {0, 1.2f, 0}, {LayerBit(layers::kNpcDamage), false, {}}))
        << "the filter leaves the floor out";
}

TEST_F(WorldTest, SweepsInARegionSeeWhatSweepsOutsideItSee)
{
    Box("floor", {0, -0.5f, 0}, {20, 0.5f, 20});
    Box("wall", {3, 1, 0}, {0.5f, 2, 2});
    Box("far wall", {10, 1, 0}, {0.5f, 2, 2});
    // The answers without a region are taken first, to be compared with those inside it. This
    // sweep stops with the middle at y 1, after 0.2; the one across ends 1 short of the wall and
    // hits nothing.
    const auto down = world.CapsuleCast(0.5f, 1.0f, {2, 1.2f, 0}, {2, 0.5f, 0});
    const auto across = world.CapsuleCast(0.5f, 1.0f, {0, 1.2f, 0}, {1, 1.2f, 0});
    {
        // The region lasts as long as this object, so the inner braces end it before the final
        // check.
        const PhysicsWorld::SweepRegion region(world, Bounds{{1, 1, 0}, {2, 1.5f, 1}});
        const auto inDown = world.CapsuleCast(0.5f, 1.0f, {2, 1.2f, 0}, {2, 0.5f, 0});
        ASSERT_EQ(Name(inDown), "floor");
        EXPECT_EQ(inDown->distance, down->distance);
        EXPECT_EQ(Name(world.CapsuleCast(0.5f, 1.0f, {0, 1.2f, 0}, {1, 1.2f, 0})), Name(across));
        // Starts beyond the first wall and ends far outside the region, so an answer taken from
        // the region's contents alone would miss the far wall.
        EXPECT_EQ(Name(world.CapsuleCast(0.5f, 1.0f, {5, 1.2f, 0}, {12, 1.2f, 0})), "far wall")
            << "a sweep leaving the region looks beyond it";
    }
    EXPECT_EQ(Name(world.CapsuleCast(0.5f, 1.0f, {5, 1.2f, 0}, {12, 1.2f, 0})), "far wall");
}

// Sweeps the same stretch again and again while the colliders around it change, so contents
// remembered from an earlier call would give a wrong name.
TEST_F(WorldTest, ARegionKeptForAMoverSeesWhatComesNearLater)
{
    ColliderDesc self;
    self.shape = ShapeDesc::Capsule(0.5f, 2.0f);
    self.kinematic = true;
    self.position = {0, 1, 0};
    const ColliderId mover = world.CreateCollider(self);
    const ColliderId crate = Box("crate", {30, 1, 0}, Vector3(0.5f));
    // Names the mover itself, whose capsule stands exactly where the sweep starts and must not get
    // in its way.
    const QueryFilter filter{kAllLayers, false, mover};
    // Each call opens a region with the same bounds, mover and filter and closes it on return, so
    // whatever is kept between calls has to be brought up to date with the changes made in
    // between.
    auto across = [&]
    {
        const PhysicsWorld::SweepRegion region(world, Bounds{{1, 1, 0}, {2, 1.5f, 1}}, mover, filter);
        return Name(world.CapsuleCast(0.5f, 1.0f, {0, 1, 0}, {2, 1, 0}, filter));
    };
    EXPECT_EQ(across(), "none");
    // The crate's face is now at x 1.5, so the capsule would stop at 1, halfway along its sweep.
    world.SetColliderPose(crate, {2, 1, 0}, IdentityRotation());
    EXPECT_EQ(across(), "crate") << "moved into the kept region";
    // Its face at 1.3 comes before the crate's at 1.5, so the post takes over as the first hit.
    const ColliderId post = Box("post", {1.5f, 1, 0}, Vector3(0.2f));
    EXPECT_EQ(across(), "post") << "made inside the kept region";
    world.DestroyCollider(post);
    EXPECT_EQ(across(), "crate") << "gone again";
    world.SetColliderPose(crate, {30, 1, 0}, IdentityRotation());
    EXPECT_EQ(across(), "none");
}

// ---- overlaps ----

struct OverlapCase
{
    const char* what;
    float boxFace; // distance from the centre to the near face of a unit box on +X
    bool trigger;
    LayerMask mask;
    // The opposite of the filter's flag, and therefore negated when the filter is built.
    bool ignoreTriggers;
    bool found;
};

class OverlapTest : public WorldTest, public ::testing::WithParamInterface<OverlapCase>
{
};

TEST_P(OverlapTest, FindsWhatTouchesTheSphere)
{
    const OverlapCase& c = GetParam();
    // The box is placed by its near face: 1.5 puts the centre at 2, and -0.5 puts it at 0, so that
    // the box surrounds the sphere's centre.
    Box("box", {c.boxFace + 0.5f, 0, 0}, Vector3(0.5f), 0, c.trigger);
    const auto found = world.OverlapSphere({0, 0, 0}, 2.0f, {c.mask, !c.ignoreTriggers, {}});
    EXPECT_EQ(found.size(), c.found ? 1u : 0u) << c.what;
}

// Touching counts: a face at exactly 2.0 is found, one at 2.01 is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapTest,
    ::testing::Values(OverlapCase{"inside", 1.5f, false, kAllLayers, true, true},
                      OverlapCase{"around the centre", -0.5f, false, kAllLayers, true, true},
                      OverlapCase{"exactly at the radius", 2.0f, false, kAllLayers, true, true},
                      OverlapCase{"just outside", 2.01f, false, kAllLayers, true, false},
                      OverlapCase{"masked out", 1.5f, false, LayerBit(5), true, false},
                      OverlapCase{"trigger ignored", 1.5f, true, kAllLayers, true, false},
                      OverlapCase{"trigger asked for", 1.5f, true, kAllLayers, false, true}));

TEST_F(WorldTest, OverlapResultsComeInCreationOrder)
{
    // Spread so the broadphase would hand them back in another order; the third one's slot is
    // reused by the last one, which must still come last.
    const Vector3 spots[] = {{1.5f, 0, 0}, {-1.5f, 0, 0}, {0, 1.5f, 0}, {0, -1.5f, 0}, {0, 0, 1.5f}};
    std::vector<ColliderId> made;
    for (int i = 0; i < 5; ++i)
    {
        made.push_back(Sphere("s" + std::to_string(i), spots[i], 0.25f));
    }
    // Frees the slot before the next sphere is made, which is what lets "late" move into it.
    world.DestroyCollider(made[2]);
    Sphere("late", {0, 0, -1.5f}, 0.25f);
    EXPECT_EQ(Names(world.OverlapSphere({0, 0, 0}, 2.0f)),
              (std::vector<std::string>{"s0", "s1", "s3", "s4", "late"}));
}

TEST_F(WorldTest, OverlapAgainstSpheresAndCapsulesIsExact)
{
    Sphere("sphere", {3, 0, 0}, 1.0f); // touches at exactly 2
    ColliderDesc d;
    // The capsule is turned within its shape, not by the collider's pose, so the query must take
    // the shape's own rotation into account.
    d.shape = ShapeDesc::Capsule(0.5f, 3.0f, vec3::zero, Euler(0, 0, 90)); // lying along X
    d.position = {0, 0, 3.5f};
    names[world.CreateCollider(d).slot] = "capsule"; // its side is 3 away
    // The sphere's surface is at 3 - 1 = 2, exactly the radius, and still counts.
    EXPECT_EQ(Names(world.OverlapSphere({0, 0, 0}, 2.0f)), (std::vector<std::string>{"sphere"}));
    EXPECT_EQ(Names(world.OverlapSphere({0, 0, 0}, 3.0f)), (std::vector<std::string>{"sphere", "capsule"}));
}

// ---- forces ----

struct ExplosionCase
{
    const char* what;
    Vector3 body;
    // Lowers the point the push comes from by this much, which tilts the direction upwards but
    // leaves the falloff as it was.
    float upwards;
    ForceMode mode;
    Vector3 velocityAfterOneTick;
};

class ExplosionTest : public WorldTest, public ::testing::WithParamInterface<ExplosionCase>
{
};

// Force 10 at the origin, radius 5, on a 0.5 m ball of 2 kg: the nearest point of the ball counts.
TEST_P(ExplosionTest, PushesAwayWithLinearFalloff)
{
    const ExplosionCase& c = GetParam();
    world.SetGravity(vec3::zero);
    const BodyId ball = Ball("ball", c.body, 0.5f, 2.0f);
    // The push is only stored here; the velocity is read after the next tick has applied it.
    world.AddExplosionForce(ball, 10.0f, vec3::zero, 5.0f, c.upwards, c.mode);
    world.Step(kTick);
    const Vector3 v = world.BodyVelocity(ball);
    EXPECT_NEAR(v.x, c.velocityAfterOneTick.x, 1e-4f) << c.what;
    EXPECT_NEAR(v.y, c.velocityAfterOneTick.y, 1e-4f) << c.what;
    EXPECT_NEAR(v.z, c.velocityAfterOneTick.z, 1e-4f) << c.what;
    // A second tick without a new push must leave the velocity alone, which shows that the first
    // one was used up.
    world.Step(kTick);
    EXPECT_NEAR(glm::distance(world.BodyVelocity(ball), v), 0.0f, 1e-4f) << "a push lasts one tick";
}

// At 2.5 m the falloff is one half: impulse 5 N s on 2 kg is 2.5 m/s; force 5 N for a tick is 2.5/60.
const Vector3 kLifted = Normalized(Vector3(2.5f, 3.0f, 0.0f));
INSTANTIATE_TEST_SUITE_P(
    Cases, ExplosionTest,
    ::testing::Values(
        ExplosionCase{"impulse along the line", {3, 0, 0}, 0, ForceMode::Impulse, {2.5f, 0, 0}},
        ExplosionCase{"force lasts one tick", {3, 0, 0}, 0, ForceMode::Force, {2.5f / 60.0f, 0, 0}},
        ExplosionCase{"other side, nearer", {0, 0, -2}, 0, ForceMode::Impulse, {0, 0, -3.5f}},
        ExplosionCase{"lifted by the modifier", {3, 0, 0}, 3, ForceMode::Impulse, kLifted * 2.5f},
        ExplosionCase{"velocity change ignores mass", {3, 0, 0}, 0, ForceMode::VelocityChange, {5, 0, 0}},
        ExplosionCase{"nothing at the radius", {5.5f, 0, 0}, 0, ForceMode::Impulse, {0, 0, 0}},
        ExplosionCase{"nothing beyond", {8, 0, 0}, 3, ForceMode::Impulse, {0, 0, 0}}));

TEST_F(WorldTest, ContinuousForceIsSpentInOneTickWhateverTheFrame)
{
    world.SetGravity(vec3::zero);
    const BodyId ball = Ball("ball", {0, 0, 0}, 0.5f, 2.0f);
    world.AddForce(ball, {60, 0, 0}, ForceMode::Force);
    // Half a tick is saved up, and together with the 3.5 below it makes four whole ticks.
    world.Step(kTick * 0.5f); // no tick yet: the force waits
    EXPECT_EQ(world.BodyVelocity(ball).x, 0.0f);
    world.Step(kTick * 3.5f); // four ticks in one frame
    // 60 N on 2 kg for 1/60 s is 0.5 m/s. Applied again in each of the four ticks it would come to
    // 2.
    EXPECT_NEAR(world.BodyVelocity(ball).x, 0.5f, 1e-5f);
    world.AddForce(ball, {0, 6, 0}, ForceMode::Acceleration);
    world.Step(kTick);
    // An acceleration leaves the mass out: 6 / 60 = 0.1.
    EXPECT_NEAR(world.BodyVelocity(ball).y, 0.1f, 1e-5f);
}

TEST_F(WorldTest, GravityAndMassFromSettings)
{
    const BodyId ball = Ball("ball", {0, 10, 0});
    world.SetBodyMass(ball, 0.25f);
    world.AddForce(ball, {1, 0, 0}, ForceMode::Impulse);
    world.Step(kTick);
    // The mass is changed before the push, so 1 N s on 0.25 kg gives 4 m/s instead of 1.
    EXPECT_NEAR(world.BodyVelocity(ball).x, 4.0f, 1e-4f) << "impulse over the new mass";
    EXPECT_NEAR(world.BodyVelocity(ball).y, -9.81f / 60.0f, 1e-4f);
    world.SetBodyUseGravity(ball, false);
    const float vy = world.BodyVelocity(ball).y;
    world.Step(kTick);
    // With gravity off the ball keeps the fall speed it already had; it does not stop.
    EXPECT_NEAR(world.BodyVelocity(ball).y, vy, 1e-5f);
}

TEST_F(WorldTest, KinematicBodiesIgnoreForcesAndMoveWhereTheyAreTold)
{
    const BodyId body = Ball("mover", {0, 0, 0}, 0.5f, 1.0f, true);
    world.AddForce(body, {0, 100, 0}, ForceMode::Impulse);
    world.SetBodyPose(body, {1, 0, 0}, IdentityRotation());
    world.Step(kTick);
    // Compared exactly: the body must stand where it was put, with no trace of the upward impulse.
    EXPECT_EQ(world.BodyPosition(body), Vector3(1, 0, 0));
    EXPECT_EQ(Name(world.Raycast({-5, 0, 0}, {1, 0, 0})), "mover");
}

// ---- contact events ----

struct VisitorCase
{
    const char* what;
    // The first two visitors are bodies with a collider, the last two are colliders without a body
    // that differ only in the kinematic flag.
    enum Kind
    {
        Dynamic,
        KinematicBody,
        KinematicCollider,
        StaticCollider
    } kind;
    // When false, each stage of the test expects an empty list.
    bool reported;
};

class TriggerTest : public WorldTest, public ::testing::WithParamInterface<VisitorCase>
{
};

TEST_P(TriggerTest, EnterStayEachTickThenExit)
{
    const VisitorCase& c = GetParam();
    world.SetGravity(vec3::zero);
    Box("zone", {0, 0, 0}, Vector3(1.0f), 0, true);
    const Vector3 outside(5, 0, 0);
    // Hides whether a body or a bare collider is moved, so the stages below are the same for all
    // four kinds.
    std::function<void(const Vector3&)> moveTo;
    if (c.kind == VisitorCase::Dynamic || c.kind == VisitorCase::KinematicBody)
    {
        const BodyId body = Ball("visitor", outside, 0.5f, 1.0f, c.kind == VisitorCase::KinematicBody);
        moveTo = [this, body](const Vector3& p) { world.SetBodyPose(body, p, IdentityRotation()); };
    }
    else
    {
        ColliderDesc d;
        d.shape = ShapeDesc::Sphere(0.5f);
        d.position = outside;
        d.kinematic = c.kind == VisitorCase::KinematicCollider;
        const ColliderId id = world.CreateCollider(d);
        names[id.slot] = "visitor";
        moveTo = [this, id](const Vector3& p) { world.SetColliderPose(id, p, IdentityRotation()); };
    }
    using S = std::vector<std::string>;
    // One tick outside first, to show that merely existing raises no event.
    world.Step(kTick);
    EXPECT_EQ(Events(), S{});
    // The zone reaches from -1 to 1, so the visitor is well inside at 0.5 and clear of it at 5.
    moveTo({0.5f, 0, 0});
    world.Step(kTick);
    EXPECT_EQ(Events(), c.reported ? S{"Enter zone visitor"} : S{}) << c.what;
    world.Step(kTick);
    EXPECT_EQ(Events(), c.reported ? S{"Stay zone visitor"} : S{}) << c.what;
    world.Step(kTick * 2.0f);
    EXPECT_EQ(Events(), c.reported ? (S{"Stay zone visitor", "Stay zone visitor"}) : S{})
        << "one stay a tick";
    moveTo(outside);
    world.Step(kTick);
    EXPECT_EQ(Events(), c.reported ? S{"Exit zone visitor"} : S{}) << c.what;
    world.Step(kTick);
    // The exit is told once; after it the pair is forgotten.
    EXPECT_EQ(Events(), S{});
}

// The zone itself is fixed, so the visitor has to be of a moving kind. Moving a static collider by
// hand does not make it one.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerTest,
    ::testing::Values(VisitorCase{"dynamic body", VisitorCase::Dynamic, true},
                      VisitorCase{"kinematic body", VisitorCase::KinematicBody, true},
                      VisitorCase{"character-like collider", VisitorCase::KinematicCollider, true},
                      VisitorCase{"static collider", VisitorCase::StaticCollider, false}));

TEST_F(WorldTest, SleepingBodyStaysInsideItsTrigger)
{
    Box("floor", {0, -0.5f, 0}, {10, 0.5f, 10});
    Box("zone", {0, 0.5f, 0}, Vector3(1.0f), 0, true);
    const BodyId ball = Ball("ball", {0, 0.5f, 0});
    // Five seconds at rest give the ball time to fall asleep; the assertion below makes sure it
    // did.
    for (int i = 0; i < 60 * 5; ++i)
    {
        world.Step(kTick);
    }
    ASSERT_TRUE(world.BodyIsSleeping(ball));
    world.Step(kTick);
    // Sleeping must not look like leaving, so the stay goes on. The zone also reaches into the
    // floor, but two fixed colliders give no event, so the ball's is the only one.
    EXPECT_EQ(Events(), std::vector<std::string>{"Stay zone ball"});
}

TEST_F(WorldTest, DestroyingTheFloorWakesWhatSleepsOnIt)
{
    const ColliderId floor = Box("floor", {0, -0.5f, 0}, {10, 0.5f, 10});
    const BodyId ball = Ball("ball", {0, 0.5f, 0});
    for (int i = 0; i < 60 * 5; ++i)
    {
        world.Step(kTick);
    }
    ASSERT_TRUE(world.BodyIsSleeping(ball));
    world.DestroyCollider(floor);
    // Half a second of free fall is about 1.2 m, enough to take the ball from 0.5 to below where
    // the floor's middle was. A ball left asleep would still hang at 0.5.
    for (int i = 0; i < 30; ++i)
    {
        world.Step(kTick);
    }
    EXPECT_LT(world.BodyPosition(ball).y, -0.5f);
}

TEST_F(WorldTest, LandingIsOneCollisionEnterWithTheNormalUp)
{
    Box("floor", {0, -0.5f, 0}, {10, 0.5f, 10});
    Ball("ball", {0, 2, 0});
    int enters = 0;
    for (int i = 0; i < 120; ++i)
    {
        world.Step(kTick);
        for (const ContactEvent& e : world.events())
        {
            // Solid contacts report only the enter: in the ticks the ball spends lying there, no
            // stay or exit may turn up.
            ASSERT_EQ(e.type, ContactEventType::CollisionEnter);
            ++enters;
            EXPECT_EQ(Name(e.a), "floor") << "the older collider comes first";
            EXPECT_EQ(Name(e.b), "ball");
            ASSERT_GE(e.pointCount, 1);
            // The normal points from the second collider to the first, so with the floor first it
            // points down.
            EXPECT_LT(e.points[0].normal.y, -0.9f) << "from the ball towards the floor";
            // The velocity is the first collider's minus the second's. After a drop of 1.5 m the
            // ball falls at about 5.4 m/s, which gives roughly +5.4.
            EXPECT_GT(e.relativeVelocity.y, 3.0f) << "the floor rises to meet the ball";
        }
    }
    EXPECT_EQ(enters, 1);
}

TEST_F(WorldTest, LayersThatDoNotCollidePassThrough)
{
    Box("floor", {0, -0.5f, 0}, {10, 0.5f, 10}, 4);
    const BodyId ball = Ball("ball", {0, 1, 0});
    // Set after both colliders exist, so the change has to reach colliders that are already in the
    // world.
    world.SetLayerCollision(0, 4, false);
    for (int i = 0; i < 60; ++i)
    {
        world.Step(kTick);
    }
    // A floor that held the ball would keep it at 0.5; a free fall of one second takes it far
    // below -1.
    EXPECT_LT(world.BodyPosition(ball).y, -1.0f);
    EXPECT_FALSE(world.GetLayerCollision(4, 0)) << "the matrix is symmetric";
}

TEST_F(WorldTest, DestroyedColliderEndsItsContactsSilently)
{
    world.SetGravity(vec3::zero);
    const ColliderId zone = Box("zone", {0, 0, 0}, Vector3(1.0f), 0, true);
    Ball("ball", {0, 0, 0});
    world.Step(kTick);
    ASSERT_EQ(Events(), std::vector<std::string>{"Enter zone ball"});
    world.DestroyCollider(zone);
    world.Step(kTick);
    // No exit is sent, since one of the pair no longer exists to be named.
    EXPECT_EQ(Events(), std::vector<std::string>{});
    // The id goes stale with its collider, so code that keeps ids can ask before using one.
    EXPECT_FALSE(world.IsValid(zone));
}

} // namespace
} // namespace mordane::test
