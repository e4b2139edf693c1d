// The shipped survival arena as the game builds it: a late wave comes in from several sides,
// finds the player wherever it starts, and fights without heaping up at a spawner.
#include "content/game_content.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"
#include "game/survival/my_wave_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/tags.h"
#include "kits/ai/npc_brain.h"
#include "kits/fps/player_vitals.h"
#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace mordane
{
namespace
{

using SurvivalArenaTest = test::SceneTest;

// The wave is looked at twice. One frame after the start each enemy still stands where it
// appeared, which shows the spawners used; after 25 seconds the distances to the player show
// whether the wave found him.
TEST_F(SurvivalArenaTest, WaveFiftyComesFromSeveralSidesAndEngagesThePlayer)
{
    ASSERT_EQ(RegisterGameContent(), "");
    SceneManager::LoadScene(names::kSurvivalScene);
    Frames(2);
    GameObject* player = GameObject::FindWithTag(tags::kPlayer);
    ASSERT_NE(player, nullptr);
    // Keeps the player alive under fire from 52 enemies for the whole wait, so the later checks
    // still have a target.
    player->GetComponentInChildren<PlayerVitals>()->invulnerable = true;
    const std::vector<GameObject*> nodes = GameObject::FindGameObjectsWithTag(names::kEnemySpawner);
    ASSERT_GE(nodes.size(), 4u);

    MyWaveManager::Instance()->StartWaveNow(50);
    Frames(1);
    const std::vector<NpcBrain*> wave = NpcBrain::All();
    ASSERT_EQ(wave.size(), 52u);
    // A set counts a spawner once however many enemies appeared at it, so its size is the number
    // of different spawners used.
    std::set<const GameObject*> used;
    for (NpcBrain* brain : wave)
    {
        for (GameObject* node : nodes)
        {
            if (Distance(node->transform().position(), brain->transform().position()) < 1.0f)
            {
                used.insert(node);
            }
        }
    }
    EXPECT_GE(used.size(), 4u) << "52 enemies over the arena's spawners come from several sides";

    Seconds(25.0f);
    const Vector3 playerAt = player->transform().position();
    int fighting = 0;
    int atASpawner = 0;
    // Both start values give way to the first enemy measured. An empty wave would leave farthest
    // at 0 and pass the 30 m check, but the count of 52 fighters would fail.
    float nearest = 1e9f;
    float farthest = 0.0f;
    for (NpcBrain* brain : NpcBrain::All())
    {
        const Vector3 at = brain->transform().position();
        fighting += brain->state() == NpcState::Combat ? 1 : 0;
        for (GameObject* node : nodes)
        {
            // This counts pairs of enemy and spawner, so one enemy near two spawners adds two;
            // that does not matter while the expected total is zero.
            atASpawner += Distance(node->transform().position(), at) < 3.0f ? 1 : 0;
        }
        nearest = std::min(nearest, Distance(at, playerAt));
        farthest = std::max(farthest, Distance(at, playerAt));
    }
    EXPECT_EQ(fighting, 52) << "every enemy hunts the player from wherever it started";
    EXPECT_EQ(atASpawner, 0) << "nobody stands idle at a spawner";
    EXPECT_LT(farthest, 30.0f) << "the whole wave has closed in (the arena is 72 m across)";
    EXPECT_GT(nearest, 1.0f);
    EXPECT_GT(NpcBrain::All()[0]->shotsFired(), 0);
}

} // namespace
} // namespace mordane
