/*
 * Takes one small level, kYard, from JSON text to a running scene. The file tests write it, whole
 * or with one edit, to a temporary file and check the layout or the refusal message. The build
 * tests parse it from memory, call BuildLevel and let game time run to see what the objects do.
 * Expected line numbers are counted in kYard's text, so adding or removing a line there shifts
 * those below it. The geometry tests at the end need neither file nor scene.
 */
#include "content/level_layout.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "content/level_builder.h"
#include "content/level_geometry.h"
#include "game/world/disable_renderer.h"
#include "game/world/rotate_move.h"
#include "kits/ai/squad_leader.h"
#include "kits/ai/squad_member.h"
#include "kits/fps/first_person_motor.h"

#include "engine/audio/audio_source.h"
#include "engine/core/tags.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"

#include "engine/core/game_object.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "tests/support/scene_test.h"

namespace mordane
{
namespace
{

// A small level that loads; each broken case swaps one marked line for a bad one, so the line
// the message must name is known.
constexpr std::string_view kYard = R"({
  "name": "Test Yard",
  "arena": {"size": [30, 30], "ground": "sand"},
  "playerSpawner": {"position": [0, 0, -10], "yaw": 0},
  "boxes": [
    {"position": [5, 0, 0], "size": [2, 1, 2], "material": "wood"}
  ],
  "buildings": [
    {"position": [-6, 0, 6], "size": [6, 3, 6], "material": "brick", "roof": true,
     "doors": [{"side": "south", "width": 1.6, "height": 2.4}]}
  ],
  "enemies": [
    {"position": [0, 0, 10], "skill": 0.5, "weapon": "rifle"},
    {"position": [3, 0, 10], "yaw": 90, "skill": 0.2, "weapon": "smg",
     "patrol": [[3, 0, 12], [6, 0, 12]], "squad": 2}
  ],
  "hostages": [
    {"position": [-6, 0, 6],
     "rescue": {"centre": [-6, 1.25, 6], "size": [3, 2.5, 3], "destination": [0, 0, -8]}}
  ],
  "targets": [
    {"kind": "TruckSpawner", "position": [8, 0, -4], "yaw": 90}
  ],
  "items": [
    {"kind": "Birefcase Silver", "position": [-8, 0.8, 8]}
  ],
  "spinners": [
    {"position": [-6, 3.2, 6], "size": [3, 0.3, 0.8], "yaw": 30, "turn": -45}
  ],
  "choppers": [
    {"position": [-40, 30, -40], "speed": 10, "orbit": {"centre": [0, 20, 0], "radius": 10, "turn": 30}}
  ],
  "drifters": [
    {"position": [0, 30, 0], "size": [8, 1, 6], "drift": [1, 0, 0], "loop": 4, "opacity": 0.8}
  ],
  "blockers": [
    {"position": [10, 0, 0], "size": [0.5, 3, 6]}
  ],
  "climbs": [
    {"approach": {"centre": [5, 1, -4], "size": [3, 2, 2]}, "edge": {"centre": [5, 0.5, -1.5], "size": [2, 1, 1]},
     "top": [5, 1, 0]}
  ]
}
)";

// Changes the first match alone, so the text to find must be long enough to hit the right entry:
// "yaw": 90 occurs for an enemy and for a target, and "skill" after it settles which. Text that is
// not found fails the test and leaves the level unedited, so a case that no longer fits kYard is
// reported.
std::string Replace(std::string text, std::string_view from, std::string_view to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
    {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Gives each test one temporary file, removed when the test ends, whether it passed or failed.
class LevelFileTest : public ::testing::Test
{
  protected:
    std::filesystem::path Write(const std::string& text)
    {
        // The test's own name is part of the file name, which keeps tests that run side by side
        // from writing over each other. Writing again within one test reuses the same path.
        path_ = std::filesystem::temp_directory_path() /
                ("mordane_layout_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller loads the file. Opening it also empties the file, so a shorter text
        // leaves no tail of the one before.
        std::ofstream(path_) << text;
        return path_;
    }

    void TearDown() override
    {
        // The path stays empty in a test that wrote nothing.
        if (!path_.empty())
        {
            std::filesystem::remove(path_);
        }
    }

    std::filesystem::path path_;
};

TEST_F(LevelFileTest, ReadsEveryPartOfTheYard)
{
    const auto result = LoadLevelLayout(Write(std::string(kYard)));
    ASSERT_TRUE(result.ok()) << result.error();
    const LevelLayout& yard = result.value();
    EXPECT_EQ(yard.name, "Test Yard");
    EXPECT_EQ(yard.arena.ground, SurfaceMaterial::Sand);
    ASSERT_EQ(yard.enemies.size(), 2u);
    EXPECT_EQ(yard.enemies[1].weapon, EnemyWeapon::Smg);
    EXPECT_EQ(yard.enemies[1].squad, 2);
    EXPECT_EQ(yard.enemies[1].patrol.size(), 2u);
    EXPECT_FLOAT_EQ(yard.enemies[1].yaw, 90.0f);
    ASSERT_EQ(yard.hostages.size(), 1u);
    // The yard gives no "next", and -1 is the default for a rescue that wakes no other hostage.
    EXPECT_EQ(yard.hostages[0].rescue.next, -1);
    EXPECT_FLOAT_EQ(yard.hostages[0].rescue.destination.z, -8.0f);
    ASSERT_EQ(yard.targets.size(), 1u);
    // The kind is stored as an enum. These helpers turn it back into the scene's own names, so the
    // odd spelling "Birefcase" and the "(Clone)" ending have to stay exactly as they are.
    EXPECT_EQ(TargetSpawnerTag(yard.targets[0].kind), "TruckSpawner");
    ASSERT_EQ(yard.items.size(), 1u);
    EXPECT_EQ(ObjectiveItemObjectName(yard.items[0].kind), "Birefcase Silver(Clone)");
    ASSERT_EQ(yard.spinners.size(), 1u);
    EXPECT_FLOAT_EQ(yard.spinners[0].turn, -45.0f);
    EXPECT_FLOAT_EQ(yard.spinners[0].yaw, 30.0f);
    EXPECT_EQ(yard.spinners[0].material, SurfaceMaterial::Metal) << "the default";
    ASSERT_EQ(yard.choppers.size(), 1u);
    // In the file the radius sits inside "orbit"; the layout holds it directly on the chopper.
    EXPECT_FLOAT_EQ(yard.choppers[0].radius, 10.0f);
    ASSERT_EQ(yard.drifters.size(), 1u);
    EXPECT_FLOAT_EQ(yard.drifters[0].loop, 4.0f);
    ASSERT_EQ(yard.blockers.size(), 1u);
    EXPECT_TRUE(yard.blockers[0].hidden);
    // LevelSolids lists the blockers last, which is why back() finds the yard's one blocker.
    EXPECT_TRUE(LevelSolids(yard).back().hidden) << "blockers stand in the way of the walk checks too";
    ASSERT_EQ(yard.climbs.size(), 1u);
    EXPECT_FLOAT_EQ(yard.climbs[0].top.y, 1.0f);
    EXPECT_EQ(yard.sourceFile, path_.string());
    EXPECT_EQ(yard.sourceLines.at("enemies[1].position"), 14);
}

// One edit to kYard and the message it must cause. The text in "from" has to occur in kYard; an
// empty "to" deletes it.
struct BrokenCase
{
    const char* what;
    const char* from;
    const char* to;
    const char* message; // what follows the file name
};

// Cases vary by one edit each; the message must name the line and field path and say what was
// expected, with the value found.
const BrokenCase kBroken[] = {
    {"word for a position", R"("position": [3, 0, 10])", R"("position": "north")",
     R"(:14: enemies[1].position: expected an array of 3 numbers, got "north")"},
    {"two numbers for a position", R"("position": [3, 0, 10])", R"("position": [3, 10])",
     ":14: enemies[1].position: expected an array of 3 numbers, got [3,10]"},
    {"skill above 1", R"("skill": 0.2)", R"("skill": 1.5)",
     ":14: enemies[1].skill: expected a number from 0 to 1, got 1.5"},
    {"misspelt key", R"("yaw": 90, "skill")", R"("yaww": 90, "skill")",
     ":14: enemies[1].yaww: unknown field (known fields: \"position\", \"yaw\", \"skill\", \"weapon\", "
     "\"patrol\", "
     "\"squad\")"},
    {"unknown weapon", R"("weapon": "smg")", R"("weapon": "bow")",
     ":14: enemies[1].weapon: expected one of \"pistol\", \"smg\", \"rifle\", \"shotgun\", \"sniper\", "
     "\"lmg\", "
     "got \"bow\""},
    {"unknown material", R"("material": "wood")", R"("material": "marble")",
     ":6: boxes[0].material: expected one of \"concrete\", \"brick\", \"metal\", \"sand\", \"camouflage\", "
     "\"wood\", "
     "got \"marble\""},
    {"negative size", R"("size": [2, 1, 2])", R"("size": [2, -1, 2])",
     ":6: boxes[0].size: expected an array of 3 numbers above 0, got [2,-1,2]"},
    {"unknown spawner kind", R"("kind": "TruckSpawner")", R"("kind": "truckSpawner")",
     ":22: targets[0].kind: expected one of \"RocketSpawner\", \"25mmSpawner\", \"RadarSpawner\", "
     "\"TruckSpawner\", "
     "got \"truckSpawner\""},
    {"objective item spelt the usual way", R"("kind": "Birefcase Silver")", R"("kind": "Briefcase Silver")",
     ":25: items[0].kind: expected one of \"Birefcase Silver\", \"File\", \"Newspaper\", got \"Briefcase "
     "Silver\""},
    {"no player spawner", R"(  "playerSpawner": {"position": [0, 0, -10], "yaw": 0},
)",
     "", ":1: playerSpawner: required field is missing"},
    {"enemy without skill", R"("position": [0, 0, 10], "skill": 0.5, )", R"("position": [0, 0, 10], )",
     ":13: enemies[0].skill: required field is missing"},
    {"key given twice", R"("yaw": 90, "skill": 0.2)", R"("skill": 0.1, "skill": 0.2)",
     ":14: enemies[1].skill: field given twice"},
    {"doorway too narrow", R"("width": 1.6)", R"("width": 1.2)",
     ":10: buildings[0].doors[0].width: expected a number from 1.4 to 400, got 1.2"},
    {"doorway too low", R"("height": 2.4)", R"("height": 2)",
     ":10: buildings[0].doors[0].height: expected a number from 2.2 to 400, got 2"},
    {"doorway past the corner", R"("side": "south", "width")", R"("side": "south", "offset": 2.5, "width")",
     ":10: buildings[0].doors[0].offset: a 1.6 m doorway at offset 2.5 does not fit a wall of 6 m"},
    {"hostage woken by itself", R"("destination": [0, 0, -8]})", R"("destination": [0, 0, -8], "next": 0})",
     ":19: hostages[0].rescue.next: expected the index of another hostage, got 0"},
    {"hostage woken by a hostage that is not there", R"("destination": [0, 0, -8]})",
     R"("destination": [0, 0, -8], "next": 3})",
     ":19: hostages[0].rescue.next: expected a whole number from -1 to 0, got 3"},
    {"squad not a whole number", R"("squad": 2)", R"("squad": 2.5)",
     ":15: enemies[1].squad: expected a whole number from 0 to 1000, got 2.5"},
    {"spinner too fast", R"("turn": -45)", R"("turn": 1000)",
     ":28: spinners[0].turn: expected a number from -720 to 720, got 1000"},
    {"spinner without a turn", R"(, "turn": -45)", "", ":28: spinners[0].turn: required field is missing"},
    {"drifter too fast", R"("drift": [1, 0, 0])", R"("drift": [30, 0, 0])",
     ":34: drifters[0].drift: expected an array of 3 numbers from -20 to 20, got [30,0,0]"},
    {"drifter that cannot be seen", R"("opacity": 0.8)", R"("opacity": 0)",
     ":34: drifters[0].opacity: expected a number from 0.05 to 1, got 0"},
    {"chopper with nowhere to fly", R"(, "orbit": {"centre": [0, 20, 0], "radius": 10, "turn": 30})", "",
     ":31: choppers[0].orbit: required field is missing"},
    {"blocker with a look", R"("size": [0.5, 3, 6]})", R"("size": [0.5, 3, 6], "material": "wood"})",
     ":37: blockers[0].material: unknown field (known fields: \"position\", \"size\", \"yaw\")"},
    {"climb to nowhere", R"(,
     "top": [5, 1, 0])", "", ":40: climbs[0].top: required field is missing"},
    {"tiny arena", R"("size": [30, 30])", R"("size": [30, 3])",
     ":3: arena.size: expected an array of 2 numbers from 10 to 400, got [30,3]"},
};

TEST_F(LevelFileTest, BrokenFilesNameFileLineFieldAndValue)
{
    for (const BrokenCase& c : kBroken)
    {
        SCOPED_TRACE(c.what);
        const auto path = Write(Replace(std::string(kYard), c.from, c.to));
        const auto result = LoadLevelLayout(path);
        ASSERT_FALSE(result.ok());
        // The whole message is compared, including the list of allowed values, so a new weapon,
        // material or field name needs its cases updated.
        EXPECT_EQ(result.error(), path.string() + c.message);
    }
}

using LevelBuildTest = test::SceneTest;

// The spinner stands on its base, turns at its rate in game time, and blocks nobody.
TEST_F(LevelBuildTest, ASpinnerTurnsAboutItsBaseAndBlocksNothing)
{
    const auto result = ParseLevelLayout(kYard, "yard.json");
    ASSERT_TRUE(result.ok()) << result.error();
    BuildLevel(result.value(), 0);
    GameObject* spinner = GameObject::Find("Spinner 0");
    ASSERT_NE(spinner, nullptr);
    ASSERT_NE(spinner->GetComponent<Rotate_Move>(), nullptr);
    EXPECT_EQ(spinner->GetComponent<MeshRenderer>()->size, glm::vec3(3.0f, 0.3f, 0.8f));
    EXPECT_EQ(spinner->GetComponent<Collider>(), nullptr);
    Seconds(1.0f);
    const Vector3 at = spinner->transform().position();
    // The file gives the height of the spinner's base, 3.2, while the object's position is its
    // middle: 3.2 + 0.3 / 2 = 3.35.
    EXPECT_NEAR(at.y, 3.35f, 1e-4f);
    EXPECT_NEAR(Distance(at, {-6.0f, 3.35f, 6.0f}), 0.0f, 1e-4f) << "turns in place";
    // It starts at the file's yaw of 30 degrees and turns by -45 in one second, so it should face
    // -15.
    EXPECT_NEAR(AngleBetween(spinner->transform().rotation(), Euler(0.0f, 30.0f - 45.0f, 0.0f)), 0.0f, 0.2f);
}

// Builds the whole yard before each test, so the tests find their objects by the names BuildLevel
// gives them, such as "Chopper 0".
class LevelSceneryTest : public test::SceneTest
{
  protected:
    void SetUp() override
    {
        // The helicopter's prop has to be registered before BuildLevel runs. A bare object will
        // do, since the tests look at where it is and which way it faces.
        Resources::Register("Props/Chopper", [] { return GameObject::Create("Chopper"); });
        const auto result = ParseLevelLayout(kYard, "yard.json");
        // A fatal failure in SetUp stops GoogleTest from running the test body, so the tests can
        // count on a built scene.
        ASSERT_TRUE(result.ok()) << result.error();
        layout = result.value();
        BuildLevel(layout, 0);
    }

    LevelLayout layout;
};

// The landing point circles at 30 degrees a second, 10 m out (about 5 m/s); the helicopter is
// faster, so it reaches the circle and then keeps to the moving point, nose first.
TEST_F(LevelSceneryTest, TheHelicopterFliesInAndFollowsItsCirclingLandingPoint)
{
    GameObject* chopper = GameObject::Find("Chopper 0");
    GameObject* landing = GameObject::Find("Chopper 0 LandingPoint");
    ASSERT_NE(chopper, nullptr);
    ASSERT_NE(landing, nullptr);
    Seconds(1.0f);
    // Measures the distance from the start and not the direction, because the point it steers for
    // is itself moving.
    EXPECT_NEAR(Distance(chopper->transform().position(), {-40.0f, 30.0f, -40.0f}), 10.0f, 0.2f) << "10 m/s";
    // The start is about 57 m from the centre of the circle, so no point on the circle is more
    // than about 67 m away. Ten seconds at 10 m/s cover 100 m, which leaves time to arrive.
    Seconds(9.0f);
    EXPECT_NEAR(Distance(landing->transform().position(), {0.0f, 20.0f, 0.0f}), 10.0f, 1e-3f) << "on its circle";
    const Vector3 before = landing->transform().position();
    Seconds(1.0f);
    // In one second the point turns 30 degrees, a straight distance of 2 * 10 * sin(15) = 5.2 m,
    // so 4 is a limit with some room.
    EXPECT_GT(Distance(landing->transform().position(), before), 4.0f) << "the landing point moves";
    EXPECT_LT(Distance(chopper->transform().position(), landing->transform().position()), 1e-3f) << "and it keeps up";
    const Vector3 nose = chopper->transform().forward();
    // This is the average direction over the last second, about 15 degrees behind the direction at
    // its end. The cosine of 15 degrees is 0.97, hence a limit of 0.9 and not 1.
    const Vector3 travel = Normalized(landing->transform().position() - before);
    EXPECT_GT(glm::dot(nose, travel), 0.9f) << "it faces the way it flies";
}

TEST_F(LevelSceneryTest, CloudsDriftInGameTimeAndStartOverAfterTheirLoop)
{
    GameObject* cloud = GameObject::Find("Drifter 0");
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->GetComponent<Collider>(), nullptr);
    // The file's opacity arrives as the alpha of the mesh colour.
    EXPECT_FLOAT_EQ(cloud->GetComponent<MeshRenderer>()->color.a, 0.8f);
    const Vector3 start = cloud->transform().position();
    // The drift is 1 m/s along x with a loop of 4 seconds, so the offset in metres equals the game
    // seconds since the loop last began: 3 here, and 0.5 once 4.5 seconds have passed.
    Seconds(3.0f);
    EXPECT_NEAR(cloud->transform().position().x - start.x, 3.0f, 0.05f);
    Time::timeScale = 0.0f;
    Seconds(2.0f);
    EXPECT_NEAR(cloud->transform().position().x - start.x, 3.0f, 0.05f) << "still while the game is paused";
    Time::timeScale = 1.0f;
    Seconds(1.5f); // 4.5 s of game time: started over half a second ago
    EXPECT_NEAR(cloud->transform().position().x - start.x, 0.5f, 0.05f);
}

TEST_F(LevelSceneryTest, ABlockerStopsThePlayerUnseen)
{
    // The blocker is found by its DisableRenderer, and a count of one shows that nothing else in
    // the yard is hidden this way.
    const auto hidden = FindObjectsOfType<DisableRenderer>();
    ASSERT_EQ(hidden.size(), 1u);
    GameObject* blocker = &hidden.front()->gameObject();
    // The mesh is checked after a frame, which gives DisableRenderer its turn to act.
    Frames(1);
    EXPECT_FALSE(blocker->GetComponent<MeshRenderer>()->enabled()) << "never drawn";
    EXPECT_TRUE(blocker->GetComponent<Collider>()->enabled()) << "but solid";
    // The x of 10 comes from the file and ties the object found to the yard's blocker entry.
    EXPECT_NEAR(blocker->transform().position().x, 10.0f, 1e-4f);
}

// The edge sleeps until someone walks into its approach; then jumping there lifts the player
// onto the top of the box, and the legs work again afterwards.
TEST_F(LevelSceneryTest, TheApproachWakesTheEdgeAndJumpingThereClimbsOnTop)
{
    // The player is put together by hand. The capsule's centre is at half its height, 0.9 of 1.8,
    // so the object's position is at its feet: y is 0 on the ground and 1 on top of the box. The
    // motor goes on last, when the controller, the audio source and the camera rig are already
    // there.
    GameObject* player = GameObject::Create("Player");
    player->tag = tags::kPlayer;
    player->layer = layers::kPlayer;
    auto* cc = player->AddComponent<CharacterController>();
    cc->SetHeight(1.8f);
    cc->SetRadius(0.4f);
    cc->SetCenter({0.0f, 0.9f, 0.0f});
    player->AddComponent<AudioSource>();
    GameObject::Create("CameraRig", &player->transform())->transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
    auto* legs = player->AddComponent<FirstPersonMotor>();
    auto* edge = GameObject::Find("Climb 0 Edge")->GetComponent<BoxCollider>();
    ASSERT_NE(edge, nullptr);

    // Along z the edge covers -2 to -1 and the approach -5 to -3, so setting the player down at
    // -1.5 touches the edge without having passed the approach.
    player->transform().SetPosition({5.0f, 0.0f, -1.5f}); // at the edge, not through the approach
    Input::SetVirtualButton("Jump", true);
    Seconds(0.5f);
    EXPECT_FALSE(edge->enabled()) << "asleep: nobody came by the approach";
    // The top of the box is at 1, so a height below 0.9 shows that the held jump did not get the
    // player up there.
    EXPECT_LT(player->transform().position().y, 0.9f);
    // Released here so that the jump further down is a new press and not this one still held.
    Input::SetVirtualButton("Jump", false);

    // The middle of the approach. Half a second standing there is enough to wake the edge, and it
    // must stay awake after the player moves on, or the climb below could not start.
    player->transform().SetPosition({5.0f, 0.0f, -4.0f});
    Seconds(0.5f);
    EXPECT_TRUE(edge->enabled());
    player->transform().SetPosition({5.0f, 0.0f, -1.5f});
    Input::SetVirtualButton("Jump", true);
    // Two frames are enough to start the climb but not to finish it, so the motor is caught while
    // switched off.
    Frames(2);
    Input::SetVirtualButton("Jump", false);
    EXPECT_FALSE(legs->enabled()) << "the climb has the body";
    // Time for the climb to end. The player should then be at the file's "top" point, [5, 1, 0],
    // with the motor switched on again.
    Seconds(1.5f);
    EXPECT_TRUE(legs->enabled());
    EXPECT_NEAR(player->transform().position().y, 1.0f, 0.1f) << "standing on the box";
    EXPECT_NEAR(player->transform().position().z, 0.0f, 0.2f);
}

// A squad's first soldier captains it and knows the rest; a squad of one has nobody to lead.
TEST_F(LevelBuildTest, EachSquadHasACaptainWhoKnowsTheRest)
{
    auto result = ParseLevelLayout(kYard, "yard.json");
    ASSERT_TRUE(result.ok()) << result.error();
    LevelLayout layout = result.value();
    // A copy of the first enemy, moved to x = -3 so the two do not share a spot, and alone in
    // squad 5. Two squads are then in the level, and the single captain found below shows that
    // squad 5 got none.
    EnemySpawn third = layout.enemies[0];
    third.position.x = -3.0f;
    third.squad = 5;
    layout.enemies.push_back(third);
    layout.enemies[0].squad = 2; // with the second enemy
    BuildLevel(layout, 0);
    Frames(1);
    const auto captains = FindObjectsOfType<SquadLeader>();
    ASSERT_EQ(captains.size(), 1u);
    EXPECT_EQ(captains[0]->squadId, 2);
    // The captain's list leaves out the captain: of the two soldiers in squad 2 it holds one.
    ASSERT_EQ(captains[0]->squadMembers.size(), 1u);
    SquadMember* mate = captains[0]->squadMembers[0].Get();
    ASSERT_NE(mate, nullptr);
    EXPECT_NE(&mate->gameObject(), &captains[0]->gameObject());
    // The link runs both ways, from the captain's list to the soldier and from the soldier back to
    // the captain.
    EXPECT_EQ(mate->leader.Get(), captains[0]);
}

// A level may hold only so many enemies; the list is refused at its own line.
TEST(LevelFile, TooManyEnemiesAreRefused)
{
    std::string enemies;
    for (int i = 0; i < 101; ++i)
    {
        enemies +=
            std::string(i == 0 ? "" : ",\n") + R"({"position": [0, 0, 10], "skill": 0.5, "weapon": "rifle"})";
    }
    const std::string text = Replace(
        std::string(kYard), R"({"position": [0, 0, 10], "skill": 0.5, "weapon": "rifle"},)", enemies + ",");
    const auto result = ParseLevelLayout(text, "crowd.json");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "crowd.json:12: enemies: holds 102 entries; a level takes at most 100");
}

TEST_F(LevelFileTest, SyntaxErrorNamesLineAndColumn)
{
    // Line 13 loses the comma after the skill; the parser stops at the end of the string that
    // follows, column 50.
    const auto path =
        Write(Replace(std::string(kYard), R"("skill": 0.5, "weapon")", R"("skill": 0.5 "weapon")"));
    const auto result = LoadLevelLayout(path);
    ASSERT_FALSE(result.ok());
    // Compares the beginning of the message, up to the parser's own words, and leaves the rest of
    // them open.
    EXPECT_EQ(
        result.error().rfind(path.string() + ":13:50: invalid JSON: syntax error while parsing object", 0),
        0u)
        << result.error();
}

TEST_F(LevelFileTest, CommentsAreAllowedAndKeepLinesRight)
{
    const auto path =
        Write(Replace(std::string(kYard), "  \"enemies\": [\n",
                      "  // the guards\n  /* two of them,\n     one on patrol */\n  \"enemies\": [\n"));
    const auto result = LoadLevelLayout(path);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result.value().sourceLines.at("enemies[1].position"), 17);
}

TEST(LevelFile, MissingFileIsNamed)
{
    const auto result = LoadLevelLayout("/nonexistent/mission_99.json");
    ASSERT_FALSE(result.ok());
    // There is no text to point into, so the message has the path but no line.
    EXPECT_EQ(result.error(), "/nonexistent/mission_99.json: cannot open the file");
}

TEST(LevelFile, MissionFileNames)
{
    // Mission numbers are padded to two digits: 1 gives "01" and 20 stays as it is.
    EXPECT_EQ(MissionLayoutFile(1), "levels/mission_01.json");
    EXPECT_EQ(MissionLayoutFile(20), "levels/mission_20.json");
}

// The building's doorway must be a gap in the wall under a lintel, wherever the building faces.
TEST(LevelGeometry, DoorwayIsAGapUnderALintelAtAnyYaw)
{
    // Covers a house square to the axes, one turned by a quarter, one set at a slant and one with
    // a negative yaw.
    for (float yaw : {0.0f, 90.0f, 45.0f, -135.0f})
    {
        SCOPED_TRACE(yaw);
        LevelBuilding house;
        house.position = {10.0f, 0.0f, -4.0f};
        house.size = {6.0f, 3.0f, 8.0f};
        house.yaw = yaw;
        house.roof = true;
        // The east wall runs along z, so the offset of 1 puts the middle of the doorway at z = 1
        // and the gap from 0.2 to 1.8.
        house.doors.push_back({WallSide::East, 1.0f, 1.6f, 2.4f});
        const auto boxes = BuildingBoxes(house);
        // Four walls, the east one in two pieces and a lintel, and the roof.
        ASSERT_EQ(boxes.size(), 7u);
        // Both points are 0.15 m inside the outer face of the east wall, at x = 3, and are turned
        // with the house. One is in the middle of the doorway at z = 1; the other, at z = -2, is
        // where the wall is whole.
        const glm::vec3 doorway = house.position + RotateYaw({2.85f, 0.0f, 1.0f}, yaw);
        const glm::vec3 wall = house.position + RotateYaw({2.85f, 0.0f, -2.0f}, yaw);
        // True when a point is inside one of the boxes. The point is turned back by the box's yaw
        // so that plain comparisons work. A box's position is the middle of its base, so y runs
        // from there up to the full height while x and z reach half the size each way.
        auto holds = [&](glm::vec3 p)
        {
            for (const LevelBox& box : boxes)
            {
                const glm::vec3 local = RotateYaw(p - box.position, -box.yaw);
                if (p.y > box.position.y && p.y < box.position.y + box.size.y &&
                    std::abs(local.x) < box.size.x / 2 && std::abs(local.z) < box.size.z / 2)
                {
                    return true;
                }
            }
            return false;
        };
        // At 1 m the doorway is open. At 2.6 m, between its top at 2.4 and the wall's at 3, the
        // lintel fills it, and beside the doorway the wall is solid at 1 m.
        EXPECT_FALSE(holds(doorway + glm::vec3(0.0f, 1.0f, 0.0f)));
        EXPECT_TRUE(holds(doorway + glm::vec3(0.0f, 2.6f, 0.0f)));
        EXPECT_TRUE(holds(wall + glm::vec3(0.0f, 1.0f, 0.0f)));
    }
}

TEST(LevelGeometry, YawNinetyTurnsForwardToRight)
{
    // Fixes the sign of a yaw: positive turns +z towards +x. A flipped sign would give x = -1
    // here.
    const glm::vec3 turned = RotateYaw({0.0f, 0.0f, 1.0f}, 90.0f);
    EXPECT_NEAR(turned.x, 1.0f, 1e-6f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-6f);
}

} // namespace
} // namespace mordane
