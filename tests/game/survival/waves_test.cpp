// The wave controller and the survival controller on a bare arena: spawner nodes, a stand-in
// enemy, and the kit's death reports made by hand.
#include "game/mission/game_manager.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"
#include "game/survival/game_manager_survival.h"
#include "game/survival/my_wave_manager.h"
#include "kits/fps/fps_names.h"
#include "kits/fps/weapon_rack.h"
#include "kits/fps/weapon_unit.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace mordane
{
namespace
{

constexpr const char* kStandIn = "Test/Enemy";

class WavesTest : public test::SceneTest
{
  protected:
    void SetUp() override
    {
        Resources::Register(kStandIn,
                            []
                            {
                                GameObject* o = GameObject::Create("Enemy");
                                o->tag = names::kFlesh;
                                return o;
                            });
    }

    // The arena's spawner nodes, then the wave controller (at `controllerAt`), woken together.
    MyWaveManager* Arena(const std::vector<Vector3>& nodes, Vector3 controllerAt = {0.0f, 0.0f, 0.0f})
    {
        // Nothing wakes until EndBuild, so the controller's cover and template can be set after
        // AddComponent and still be in place when it starts.
        engine.BeginBuild();
        for (const Vector3& at : nodes)
        {
            GameObject* node = GameObject::Create("EnemySpawner");
            node->tag = names::kEnemySpawner;
            node->transform().SetPosition(at);
        }
        cover = GameObject::Create("FakeLoading");
        GameObject* o = GameObject::Create("WaveManager");
        o->transform().SetPosition(controllerAt);
        auto* waves = o->AddComponent<MyWaveManager>();
        waves->FakeLoading = cover;
        waves->EnemyTemplate = Resources::Load(kStandIn);
        engine.EndBuild();
        return waves;
    }
    // Positions come in the order the tag search returns them. The seeded test compares whole
    // lists, so it depends on that order as well as on the places.
    static std::vector<Vector3> Spawned()
    {
        std::vector<Vector3> out;
        for (GameObject* o : GameObject::FindGameObjectsWithTag(names::kFlesh))
        {
            out.push_back(o->transform().position());
        }
        return out;
    }

    // Set by the latest Arena call, so a test has to build its arena before it reads this.
    GameObject* cover = nullptr;
};

TEST_F(WavesTest, AWaveEndOnASpentCountIsAnotherEndPaidAgainAndOneEnemyLarger)
{
    // Starting from zero makes the stored total equal to what the waves have paid.
    PlayerPrefs::SetInt(prefkeys::kTotalCash, 0);
    MyWaveManager* waves = Arena({{5.0f, 0.0f, 0.0f}});
    // Wave 1 is out just after 5 s, and the extra 0.05 s steps past that edge. The other tests
    // wait the same time for its three enemies.
    Seconds(5.05f);
    ASSERT_EQ(waves->waveNumber(), 1);
    for (int i = 0; i < 3; ++i)
    {
        // Wave 1 has three enemies, so the third report takes the count to 0 and ends the wave,
        // which pays 600.
        waves->CheckEnemiesStatus();
    }
    EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kTotalCash), 600);
    // A fourth report, with the count already at 0: wave 1 pays once more.
    waves->CheckEnemiesStatus();
    EXPECT_EQ(waves->enemies(), -1);
    EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kTotalCash), 1200);
    // Two waves are due 12 s after the reports: wave 2 of five enemies, then wave 3 of five more.
    Seconds(12.0f);
    EXPECT_EQ(waves->waveNumber(), 3);
    // Ten enemies of waves 2 and 3 are standing, yet the count is 5. A wave of number n has n + 2
    // enemies elsewhere in these tests (3 for wave 1, 22 for wave 20), so wave 2 would have had
    // four without the extra report.
    EXPECT_EQ(waves->enemies(), 5);
    // The reports are made by hand and remove no object, so the three enemies of wave 1 are still
    // found: 3 + 5 + 5 = 13.
    EXPECT_EQ(Spawned().size(), 3u + 5u + 5u);
}

TEST_F(WavesTest, TheCoverShowsFromThreeToFiveAndAHalfSecondsAfterTheLastKill)
{
    MyWaveManager* waves = Arena({{5.0f, 0.0f, 0.0f}});
    EXPECT_FALSE(cover->activeSelf()) << "hidden when the controller is made";
    Seconds(5.05f);
    for (int i = 0; i < 3; ++i)
    {
        waves->CheckEnemiesStatus();
    }
    struct Mark
    {
        float seconds; // since the kill
        bool shown;
    };
    float at = 0.0f;
    // Each edge, 3 s and 5.5 s, is checked 0.05 s before and after. The marks must rise, because
    // the loop advances by the difference from the last one: 2.95, 0.1, 2.4 and 0.1 s.
    for (const Mark m : {Mark{2.95f, false}, Mark{3.05f, true}, Mark{5.45f, true}, Mark{5.55f, false}})
    {
        Seconds(m.seconds - at);
        at = m.seconds;
        EXPECT_EQ(cover->activeSelf(), m.shown) << m.seconds << " s";
    }
}

TEST_F(WavesTest, EnemiesStartAtSpawnerNodesPickedByTheSeededGenerator)
{
    const std::vector<Vector3> nodes = {{10.0f, 0.0f, 0.0f}, {-10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}};
    auto run = [&](std::uint64_t seed)
    {
        test::TestGame game;
        // The seed is set after the new game is made and before the arena is built, so the node
        // picks of both waves follow from it.
        Random::InitState(seed);
        MyWaveManager* waves = Arena(nodes);
        game.Seconds(5.05f);
        // Adds 22 enemies to the 3 of wave 1. With even picks, 25 draws miss one of the three
        // nodes about once in 8,000 seeds, so the check that all are used is not a close one.
        waves->StartWaveNow(20);
        return Spawned();
    };
    const std::vector<Vector3> first = run(3);
    ASSERT_EQ(first.size(), 3u + 22u);
    std::set<float> xs;
    for (const Vector3& p : first)
    {
        EXPECT_TRUE(p == nodes[0] || p == nodes[1] || p == nodes[2]) << p.x << " " << p.z;
        // Folds x and z into one number per node: 1000, -1000 and 10. The three differ, so the
        // size of the set is the number of nodes used.
        xs.insert(p.x * 100.0f + p.z);
    }
    EXPECT_EQ(xs.size(), 3u) << "25 enemies drawn over three nodes use every one";
    EXPECT_EQ(run(3), first) << "the same seed, the same waves";
    EXPECT_NE(run(4), first);
}

TEST_F(WavesTest, OneNodeTakesEveryEnemyAndNoNodeStartsThemAtTheController)
{
    {
        SCOPED_TRACE("one node");
        test::TestGame game;
        Arena({{7.0f, 0.0f, 3.0f}});
        game.Seconds(5.05f);
        for (const Vector3& p : Spawned())
        {
            EXPECT_EQ(p, Vector3(7.0f, 0.0f, 3.0f));
        }
    }
    {
        SCOPED_TRACE("no node");
        test::TestGame game;
        // The log belongs to the fixture and spans both games, so it is emptied to make the count
        // of one error below belong to the arena without nodes.
        logged.clear();
        MyWaveManager* waves = Arena({}, {1.0f, 0.0f, 2.0f});
        game.Seconds(5.05f);
        EXPECT_EQ(waves->enemies(), 3);
        // An assertion that stops the test, since the next line indexes the list.
        ASSERT_EQ(Spawned().size(), 3u);
        EXPECT_EQ(Spawned()[0], Vector3(1.0f, 0.0f, 2.0f));
        EXPECT_EQ(Logged(LogLevel::Error,
                         "the survival arena has no object tagged \"EnemySpawner\": enemies start "
                         "at the wave controller"),
                  1);
    }
}

// The survival controller's own clear, which no survival play reaches.
TEST_F(WavesTest, AllFourObjectivesShowTheClearScreenThreeSecondsLaterAndNoneShowNothing)
{
    // Registered once, ahead of both games. The tag is what lets the checks below see whether the
    // screen has been made.
    Resources::Register(names::kLevelClearMenu,
                        []
                        {
                            GameObject* o = GameObject::Create("ClearMenu");
                            o->tag = names::kClearMenu;
                            return o;
                        });
    for (bool allMet : {false, true})
    {
        SCOPED_TRACE(allMet ? "all met" : "one missing");
        test::TestGame game;
        GameObject* o = GameObject::Create("GameManagerSurvival");
        auto* gm = o->AddComponent<GameManagerSurvival>();
        // The controller gets its first frame before the flags are set by hand, so its start-up
        // comes before them and not after.
        game.Frames(1);
        Constants& state = Constants::Get();
        state.allEnemiesDead = state.allTargetsDestroyed = state.allPickupsCollected = true;
        // With allMet false three of the four objectives are still met, so the run shows that a
        // single missing one holds the screen back.
        state.allHostagesSaved = allMet;
        gm->UpdateStatus();
        game.Seconds(2.95f);
        EXPECT_EQ(GameObject::FindWithTag(names::kClearMenu), nullptr);
        // Moves from 2.95 s to 3.05 s, across the 3 s delay. The run with a missing objective is
        // checked at the same moment and must still find nothing.
        game.Seconds(0.1f);
        EXPECT_EQ(GameObject::FindWithTag(names::kClearMenu) != nullptr, allMet);
    }
}

TEST_F(WavesTest, TheHudShowsThePrimaryWeaponsPictureAndEntryTenWithoutOne)
{
    // Here -1 means that no index is stored at all. That run goes first, before the other one
    // writes the preference.
    for (int primary : {-1, 3})
    {
        SCOPED_TRACE(primary);
        test::TestGame game;
        if (primary >= 0)
        {
            PlayerPrefs::SetInt(prefkeys::kPrimaryWeaponIndex, primary);
        }
        for (int i = 0; i < Constants::kWeaponPictureCount; ++i)
        {
            // Every entry gets its own name, so the sprite tells which index was read.
            Constants::Get().gunsImagesArray[static_cast<std::size_t>(i)] = "picture" + std::to_string(i);
        }
        engine.BeginBuild();
        GameObject* imageObject = GameObject::Create("WeaponImage");
        imageObject->tag = names::kWeaponImage;
        auto* image = imageObject->AddComponent<Image>();
        GameObject::Create("GameManagerSurvival")->AddComponent<GameManagerSurvival>();
        engine.EndBuild();
        game.Frames(1);
        // The stored index is one above the entry shown: 3 gives "picture2". Without a stored
        // index the picture is entry 10.
        EXPECT_EQ(image->sprite, primary < 0 ? "picture10" : "picture2");
        EXPECT_EQ(Constants::Get().targetsToDestroy, 0) << "an arena without targets";
    }
}

// The list has no knife: with the knife in hand the HUD shows the knife, not entry 10.
TEST_F(WavesTest, TheKnifeInHandShowsTheKnife)
{
    // Entry 10 is filled so that falling back to it would show. No primary index is stored here,
    // which in the test above leads to that entry.
    Constants::Get().gunsImagesArray[10] = "picture10";
    engine.BeginBuild();
    GameObject* imageObject = GameObject::Create("WeaponImage");
    imageObject->tag = names::kWeaponImage;
    auto* image = imageObject->AddComponent<Image>();
    auto* rack = GameObject::Create(fps::kWeaponsName)->AddComponent<WeaponRack>();
    auto* knife = GameObject::Create("Knife")->AddComponent<WeaponUnit>();
    knife->stats.weaponKind = weapon_kinds::kMelee;
    // The knife is the rack's one weapon, so no other can be the one in hand.
    rack->weaponOrder.emplace_back(knife);
    GameObject::Create("GameManagerSurvival")->AddComponent<GameManagerSurvival>();
    engine.EndBuild();
    Frames(1);
    EXPECT_EQ(image->sprite, GameManager::kKnifePicture);
}

} // namespace
} // namespace mordane
