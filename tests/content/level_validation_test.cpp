/*
 * Checks the rules that decide whether a level can be won, first on the shipped levels and then on
 * small ones built in code. Each case of the table takes a fresh walled yard that passes as
 * mission 1, spoils it through a function and states the full list of faults expected for a given
 * mission number. The same yard under another number may fail, because the rules on hostages,
 * targets, items and spawners depend on it. The last tests cover line numbers in faults and the
 * rise in enemy count and skill from mission to mission.
 */
#include "content/level_validation.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/content_path.h"
#include "content/level_layout.h"

namespace mordane
{
namespace
{

// Turns a fault list into one string, so a failed comparison prints the faults whole. No faults
// give an empty string, and the order of faults matters.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
    {
        text += line + "\n";
    }
    return text;
}

// The shipped levels: all load, all can be won, and the missions grow harder.
TEST(ShippedLevels, EveryLayoutLoadsAndCanBeWon)
{
    // Filled in mission order, so index 0 holds mission 1; the progression check below compares
    // neighbours and needs the whole list.
    std::vector<LevelLayout> missions;
    for (int mission = 1; mission <= Constants::kMissionCount; ++mission)
    {
        const auto result = LoadLevelLayout(ContentPath(MissionLayoutFile(mission)));
        ASSERT_TRUE(result.ok()) << result.error();
        // Not fatal, unlike the load above: faults in one mission are reported and the loop goes
        // on to the next.
        EXPECT_EQ(Joined(CheckLevelWinnable(result.value(), mission)), "") << "mission " << mission;
        missions.push_back(result.value());
    }
    EXPECT_EQ(Joined(CheckEnemyProgression(missions)), "");

    const auto survival = LoadLevelLayout(ContentPath(kSurvivalLayoutFile));
    ASSERT_TRUE(survival.ok()) << survival.error();
    EXPECT_EQ(Joined(CheckLevelWinnable(survival.value(), kSurvivalLevel)), "");
}

// A walled yard with one enemy, ready for each case to spoil.
LevelLayout Yard()
{
    LevelLayout yard;
    yard.name = "Yard";
    // Only the file name is set and no source lines, so faults on this yard read "yard.json:
    // field" without a line number.
    yard.sourceFile = "yard.json";
    // Centred on the origin, so the ground runs from -15 to 15 on both axes.
    yard.arena.size = {30.0f, 30.0f};
    yard.playerSpawner.position = {0.0f, 0.0f, -12.0f};
    EnemySpawn enemy;
    enemy.position = {0.0f, 0.0f, 10.0f};
    yard.enemies.push_back(enemy);
    return yard;
}

// A 6 x 6 room centred at (-6, 6) whose one doorway opens south.
LevelBuilding Room(float doorWidth)
{
    LevelBuilding room;
    room.position = {-6.0f, 0.0f, 6.0f};
    room.size = {6.0f, 3.0f, 6.0f};
    room.roof = true;
    // A width of 0 leaves the room with no doorway at all, which the sealed cases rely on.
    if (doorWidth > 0.0f)
    {
        room.doors.push_back({WallSide::South, 0.0f, doorWidth, 2.3f});
    }
    return room;
}

HostageSpawn HostageIn(glm::vec3 at)
{
    HostageSpawn hostage;
    hostage.position = at;
    // Half of a 2.5 m trigger height, so a trigger of that size stands on the ground when the
    // hostage does.
    hostage.rescue.centre = at + glm::vec3(0.0f, 1.25f, 0.0f);
    // Two metres beside the yard's player spawner, on open ground unless a case puts something
    // there.
    hostage.rescue.destination = {2.0f, 0.0f, -12.0f};
    return hostage;
}

// The faults are the complete list, so a case must also supply whatever else its mission needs, or
// a second fault would show up.
struct WinCase
{
    const char* what;
    // Picks the rules as well as the count of items: the messages below treat 2 as chapter 1, 7 as
    // chapter 2 and 11 as chapter 3.
    int mission;
    std::function<void(LevelLayout&)> spoil;
    std::vector<std::string> faults; // empty: the level must pass
};

const std::vector<WinCase>& WinCases()
{
    // Built once, on the first call, and handed out by reference.
    static const std::vector<WinCase> cases = {
        {"the plain yard", 1, [](LevelLayout&) {}, {}},
        {"an enemy behind the narrowest doorway",
         1,
         [](LevelLayout& l)
         {
             // 1.4 m is the least width the loader accepts. The 0.8 m capsule has 0.3 m to spare
             // on each side when it walks through the middle.
             l.buildings.push_back(Room(1.4f));
             l.enemies[0].position = {-6.0f, 0.0f, 7.0f};
         },
         {}},
        {"an enemy in a room turned 45 degrees",
         1,
         [](LevelLayout& l)
         {
             l.buildings.push_back(Room(1.4f));
             // The room turns about its own position, so the enemy at (-6, 6) stays in its centre
             // while the walls and doorway run slantwise to the axes.
             l.buildings[0].yaw = 45.0f;
             l.enemies[0].position = {-6.0f, 0.0f, 6.0f};
         },
         {}},
        {"an enemy sealed in a room",
         1,
         [](LevelLayout& l)
         {
             l.buildings.push_back(Room(0.0f));
             l.enemies[0].position = {-6.0f, 0.0f, 6.0f};
         },
         {"yard.json: enemies[0].position: cannot be walked to from the player spawner"}},
        {"an enemy inside a crate",
         1,
         [](LevelLayout& l) {
             // The crate covers x from -1 to 1 and z from 9 to 11, around the enemy at (0, 10).
             // Being inside a box is the one fault given; no second one about walking follows.
             l.boxes.push_back({{0.0f, 0.0f, 10.0f}, {2.0f, 1.0f, 2.0f}});
         },
         {"yard.json: enemies[0].position: stands inside boxes[0]"}},
        {"an enemy behind a wall right across the yard",
         1,
         [](LevelLayout& l) {
             // Spans x from -15 to 15, the full width of the arena, between the player at z = -12
             // and the enemy at z = 10.
             l.boxes.push_back({{0.0f, 0.0f, 0.0f}, {30.0f, 3.0f, 0.5f}});
         },
         {"yard.json: enemies[0].position: cannot be walked to from the player spawner"}},
        {"a wall with a gap the capsule cannot pass",
         1,
         [](LevelLayout& l)
         {
             // 0.7 m gaps in the middle and at both ends: too narrow for the 0.8 m capsule
             l.boxes.push_back({{-7.5f, 0.0f, 0.0f}, {14.3f, 3.0f, 0.5f}});
             // This box begins at x = 0.35 and its mirror image ends at -0.35, so the opening
             // between them is 0.7 m.
             l.boxes.push_back({{7.5f, 0.0f, 0.0f}, {14.3f, 3.0f, 0.5f}});
         },
         {"yard.json: enemies[0].position: cannot be walked to from the player spawner"}},
        {"a patrol node outside the arena",
         1,
         [](LevelLayout& l) {
             // The arena ends at z = 15. Node 0 at z = 10 passes and node 1 at z = 16 fails, so
             // the message names patrol[1], counted from 0.
             l.enemies[0].patrol = {{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 16.0f}};
         },
         {"yard.json: enemies[0].patrol[1]: (0.0, 16.0) is outside the arena"}},
        {"an enemy floating",
         1,
         [](LevelLayout& l) { l.enemies[0].position.y = 3.0f; },
         {"yard.json: enemies[0].position: expected feet on the ground (y = 0), got y = 3.00"}},
        {"the player spawner in a wall",
         1,
         [](LevelLayout& l) {
             // Both faults concern the spawner itself. The enemy is not reported as unreachable,
             // although no walk can start from here.
             l.boxes.push_back({{0.0f, 0.0f, -12.0f}, {4.0f, 3.0f, 1.0f}});
         },
         {"yard.json: playerSpawner.position: stands inside boxes[0]",
          "yard.json: playerSpawner.position: the player has no room to stand here"}},
        {"a mission without enemies",
         1,
         [](LevelLayout& l) { l.enemies.clear(); },
         {"yard.json: enemies: a mission needs at least one enemy"}},
        {"a chapter 1 hostage",
         2,
         [](LevelLayout& l) {
             l.hostages.push_back(HostageIn({5.0f, 0.0f, 5.0f}));
         },
         {"yard.json: hostages: chapter 1 missions take no hostages (a rescue would meet the kill "
          "objective)"}},
        {"a chapter 2 mission without hostages",
         7,
         [](LevelLayout&) {},
         {"yard.json: hostages: chapter 2 missions need at least one hostage"}},
        {"a hostage in a room",
         7,
         [](LevelLayout& l)
         {
             l.buildings.push_back(Room(1.6f));
             l.hostages.push_back(HostageIn({-6.0f, 0.0f, 6.5f}));
         },
         {}},
        {"a hostage whose trigger is out of reach",
         7,
         [](LevelLayout& l)
         {
             l.buildings.push_back(Room(0.0f));
             l.hostages.push_back(HostageIn({-6.0f, 0.0f, 6.0f}));
             // A trigger 1 m square keeps well within the 6 m room. The hostage and the trigger
             // are checked apart, so the sealed room gives two faults.
             l.hostages[0].rescue.size = {1.0f, 2.5f, 1.0f};
         },
         {"yard.json: hostages[0].position: cannot be walked to from the player spawner",
          "yard.json: hostages[0].rescue: the player cannot walk into the trigger"}},
        {"a hostage led into a crate",
         17,
         [](LevelLayout& l)
         {
             l.hostages.push_back(HostageIn({5.0f, 0.0f, 5.0f}));
             l.boxes.push_back({{2.0f, 0.0f, -12.0f}, {1.0f, 1.2f, 1.0f}});
             // Mission 17's item is supplied, which leaves the blocked destination as the sole
             // fault.
             l.items.push_back({ObjectiveItemKind::File, {8.0f, 0.0f, 8.0f}});
         },
         {"yard.json: hostages[0].rescue.destination: stands inside boxes[0]"}},
        {"a rescue chain in a circle",
         19,
         [](LevelLayout& l)
         {
             l.hostages = {HostageIn({5.0f, 0.0f, 5.0f}), HostageIn({-5.0f, 0.0f, 5.0f})};
             // Hostage 0 waits for 1 and 1 waits for 0, so neither is free to begin. The circle is
             // reported once, at its first hostage, not once for each member.
             l.hostages[0].rescue.next = 1;
             l.hostages[1].rescue.next = 0;
             l.items = {{ObjectiveItemKind::File, {8.0f, 0.0f, 8.0f}},
                        {ObjectiveItemKind::File, {9.0f, 0.0f, 8.0f}}};
         },
         {"yard.json: hostages[0].rescue.next: the rescue chain runs in a circle, so it never starts"}},
        {"a chapter 3 mission without targets",
         11,
         [](LevelLayout& l) {
             l.items.push_back({ObjectiveItemKind::File, {8.0f, 0.0f, 8.0f}});
         },
         {"yard.json: targets: chapter 3 missions need at least one target"}},
        {"a truck spawner against a wall",
         11,
         [](LevelLayout& l)
         {
             l.items.push_back({ObjectiveItemKind::File, {8.0f, 0.0f, 8.0f}});
             l.targets.push_back({TargetKind::Truck, {10.0f, 0.0f, -5.0f}});
             // The wall's near face is at 12.5 - 0.5 = 12, just 2 m from the truck spawner at x =
             // 10 and so within the 3.5 m it needs.
             l.boxes.push_back({{12.5f, 0.0f, -5.0f}, {1.0f, 2.0f, 6.0f}});
         },
         {"yard.json: targets[0].position: a TruckSpawner target needs 3.5 m clear all round"}},
        {"one objective item short",
         13,
         [](LevelLayout& l)
         {
             l.targets.push_back({TargetKind::Radar, {8.0f, 0.0f, -4.0f}});
             l.items.push_back({ObjectiveItemKind::Newspaper, {-8.0f, 0.0f, 8.0f}});
         },
         {"yard.json: items: mission 13 needs 2 objective items, found 1"}},
        {"mission 16 still needs its one item",
         16,
         [](LevelLayout& l) {
             l.hostages.push_back(HostageIn({5.0f, 0.0f, 5.0f}));
         },
         {"yard.json: items: mission 16 needs 1 objective items, found 0"}},
        {"an item on a crate by the path and one on a tall stack",
         16,
         [](LevelLayout& l)
         {
             l.hostages.push_back(HostageIn({5.0f, 0.0f, 5.0f}));
             l.boxes.push_back({{-8.0f, 0.0f, 8.0f}, {1.0f, 0.8f, 1.0f}});
             // Lying exactly on the 0.8 m crate top counts neither as inside the box nor as out of
             // reach.
             l.items.push_back({ObjectiveItemKind::BriefcaseSilver, {-8.0f, 0.8f, 8.0f}});
             l.boxes.push_back({{8.0f, 0.0f, 8.0f}, {4.0f, 1.9f, 4.0f}});
             // The stack is 4 m square, so the item is 2 m from its nearest edge and 1.9 m up. It
             // still counts towards the total: two items found where one is needed is a fault of
             // its own.
             l.items.push_back({ObjectiveItemKind::File, {8.0f, 1.9f, 8.0f}});
         },
         {"yard.json: items[1].position: cannot be reached from the player spawner",
          "yard.json: items: mission 16 needs 1 objective items, found 2"}},
        {"an item buried in a crate",
         12,
         [](LevelLayout& l)
         {
             l.targets.push_back({TargetKind::Rocket, {8.0f, 0.0f, -4.0f}});
             l.boxes.push_back({{-8.0f, 0.0f, 8.0f}, {1.0f, 0.8f, 1.0f}});
             // Halfway up a crate 0.8 m high, hence inside it rather than on top.
             l.items.push_back({ObjectiveItemKind::File, {-8.0f, 0.4f, 8.0f}});
         },
         {"yard.json: items[0].position: lies inside boxes[0]"}},
        {"survival with its spawners",
         kSurvivalLevel,
         [](LevelLayout& l)
         {
             l.enemies.clear();
             l.enemySpawners = {{{10.0f, 0.0f, 10.0f}}, {{-10.0f, 0.0f, 10.0f}}};
         },
         {}},
        {"survival without spawners",
         kSurvivalLevel,
         [](LevelLayout& l) { l.enemies.clear(); },
         {"yard.json: enemySpawners: the survival arena needs at least one enemy spawner"}},
        {"a spawner in a mission",
         3,
         [](LevelLayout& l) {
             l.enemySpawners = {{{10.0f, 0.0f, 10.0f}}};
         },
         {"yard.json: enemySpawners: enemy spawners belong to the survival arena only"}},
    };
    return cases;
}

TEST(Winnability, EachFaultIsFoundAndNamed)
{
    for (const WinCase& c : WinCases())
    {
        SCOPED_TRACE(c.what);
        // A new yard for each case, so one case's changes cannot leak into the next.
        LevelLayout layout = Yard();
        c.spoil(layout);
        EXPECT_EQ(Joined(CheckLevelWinnable(layout, c.mission)), Joined(c.faults));
    }
}

TEST(Winnability, FaultsNameTheLineWhenTheLayoutCameFromAFile)
{
    const auto result = ParseLevelLayout(R"({
  "name": "Crate Yard",
  "arena": {"size": [30, 30], "ground": "wood"},
  "playerSpawner": {"position": [0, 0, -12]},
  "boxes": [{"position": [0, 0, 10], "size": [2, 1, 2], "material": "wood"}],
  "enemies": [
    {"position": [0, 0, 10], "skill": 0.5, "weapon": "rifle"}
  ]
})",
                                         "levels/crate_yard.json");
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(Joined(CheckLevelWinnable(result.value(), 1)),
              "levels/crate_yard.json:7: enemies[0].position: stands inside boxes[0]\n");
}

TEST(Winnability, EnemyCountMustClimb)
{
    std::vector<LevelLayout> missions(Constants::kMissionCount, Yard());
    for (int n = 1; n <= Constants::kMissionCount; ++n)
    {
        missions[n - 1].sourceFile = MissionLayoutFile(n);
        missions[n - 1].enemies.assign(static_cast<std::size_t>(3 + n), missions[n - 1].enemies[0]);
        for (EnemySpawn& enemy : missions[n - 1].enemies)
        {
            // Rises from 0.14 in mission 1 to 0.9 in mission 20, so the unspoilt list passes.
            enemy.skill = 0.1f + 0.04f * static_cast<float>(n);
        }
    }
    EXPECT_EQ(Joined(CheckEnemyProgression(missions)), "");

    missions[11].enemies.resize(5); // mission 12 drops from 14 to 5
    // Index 15 is mission 16. With the loop below, its chapter falls behind as a whole; skill is
    // reported by chapter, not by mission.
    for (EnemySpawn& enemy : missions[15].enemies)
    {
        enemy.skill = 0.05f;
    }
    for (int n = 17; n <= 20; ++n)
    {
        for (EnemySpawn& enemy : missions[n - 1].enemies)
        {
            enemy.skill = 0.2f;
        }
    }
    // The averages are taken over enemies, not missions. Missions 11 to 15 have 14, 5, 16, 17 and
    // 18 enemies at skills 0.54 to 0.70, which gives 44.2 / 70 = 0.63; a plain mean of the five
    // skills would be 0.62. Missions 16 to 20 give 18.15 / 105 = 0.17.
    EXPECT_EQ(Joined(CheckEnemyProgression(missions)),
              "levels/mission_12.json: mission 12 has 5 enemies, well below mission 11's 14\n"
              "chapter 4's enemies (skill 0.17) are less skilled than the chapter before (0.63)\n");
}

} // namespace
} // namespace mordane
