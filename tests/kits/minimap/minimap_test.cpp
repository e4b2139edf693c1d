/*
 * Puts markers on objects in a test scene and reads back what the minimap reports: which markers
 * are listed, where and in which colour, and how world points turn into map points around the
 * centre. Minimap answers from the state at the time of the call, so a test changes an object or a
 * marker and asks again. Fades run on game time, which the tests step or freeze.
 */
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "kits/minimap/map_marker.h"
#include "kits/minimap/minimap.h"

#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

namespace mordane::test
{
namespace
{

class MinimapTest : public test::SceneTest
{
  protected:
    // Adding the component is all it takes to be listed; the tests make no separate call to
    // register a marker.
    MapMarker* Marked(const char* name, MarkerKind kind, Vector3 at)
    {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        return o->AddComponent<MapMarker>(kind);
    }
};

TEST_F(MinimapTest, ListsShownMarkersWithPositionKindAndColour)
{
    Marked("enemy", MarkerKind::Enemy, {1, 0, 2});
    Marked("hostage", MarkerKind::Hostage, {3, 0, 4});
    const auto markers = Minimap::Markers();
    ASSERT_EQ(markers.size(), 2u);
    // The list keeps the order in which the markers were added, so the enemy comes first.
    EXPECT_EQ(markers[0].position, Vector3(1, 0, 2));
    EXPECT_EQ(markers[0].kind, MarkerKind::Enemy);
    EXPECT_EQ(markers[0].color, MarkerColor(MarkerKind::Enemy));
    EXPECT_FALSE(markers[0].fading);
    EXPECT_EQ(markers[1].kind, MarkerKind::Hostage);
    EXPECT_EQ(markers[1].color, MarkerColor(MarkerKind::Hostage));
}

TEST_F(MinimapTest, MarkerFollowsItsObject)
{
    MapMarker* m = Marked("enemy", MarkerKind::Enemy, {0, 0, 0});
    m->transform().SetPosition({5, 1, -2});
    ASSERT_EQ(Minimap::Markers().size(), 1u);
    EXPECT_EQ(Minimap::Markers()[0].position, Vector3(5, 1, -2));
}

// How each removal looks on the map right after the call and once the fade would be over.
struct RemovalCase
{
    // Also becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    void (*act)(MapMarker&);
    bool shownAtOnce;
    bool fadingAtOnce;
    bool shownLater;
};

class MarkerRemovalTest : public MinimapTest, public ::testing::WithParamInterface<RemovalCase>
{
};

TEST_P(MarkerRemovalTest, RemovesOrHidesTheMarker)
{
    const RemovalCase& c = GetParam();
    MapMarker* m = Marked("thing", MarkerKind::Target, {0, 0, 0});
    // Added second, so it stands behind the tested marker in the list and is the only one left
    // once that is gone.
    Marked("other", MarkerKind::Item, {1, 0, 0});
    c.act(*m);
    auto markers = Minimap::Markers();
    EXPECT_EQ(m->isShown(), c.shownAtOnce);
    EXPECT_EQ(markers.size(), c.shownAtOnce ? 2u : 1u);
    if (c.shownAtOnce)
    {
        EXPECT_EQ(markers[0].fading, c.fadingAtOnce);
    }
    Seconds(MapMarker::kFadeSeconds + 0.1f);
    EXPECT_EQ(m->isShown(), c.shownLater);
    markers = Minimap::Markers();
    // A wrong size ends the test here, before back() could be called on an empty list.
    ASSERT_EQ(markers.size(), c.shownLater ? 2u : 1u);
    EXPECT_EQ(markers.back().kind, MarkerKind::Item) << "the other marker stays";
}

const RemovalCase kRemovalCases[] = {
    {"DestroyImmediately", [](MapMarker& m) { m.DestroyItem(true); }, false, false, false},
    {"DestroyWithFade", [](MapMarker& m) { m.DestroyItem(false); }, true, true, false},
    {"Hide", [](MapMarker& m) { m.HideItem(); }, false, false, false},
    {"HideThenShow",
     [](MapMarker& m)
     {
         // Hiding can be undone, and the marker returns in full, without a fade.
         m.HideItem();
         m.ShowItem();
     },
     true, false, true},
    {"FadeHurriedByImmediate",
     [](MapMarker& m)
     {
         // The second call cuts the running fade short.
         m.DestroyItem(false);
         m.DestroyItem(true);
     },
     false, false, false},
    {"ImmediateNotUndoneByFade",
     [](MapMarker& m)
     {
         // A marker that is already gone isn't brought back by a later request to fade it.
         m.DestroyItem(true);
         m.DestroyItem(false);
     },
     false, false, false},
    {"DisabledComponent", [](MapMarker& m) { m.SetEnabled(false); }, false, false, false},
    {"InactiveObject", [](MapMarker& m) { m.gameObject().SetActive(false); }, false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Removal, MarkerRemovalTest, ::testing::ValuesIn(kRemovalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MinimapTest, FadingMarkerDimsAndASecondCallDoesNotRestartTheFade)
{
    MapMarker* m = Marked("enemy", MarkerKind::Enemy, {0, 0, 0});
    m->DestroyItem(false);
    Seconds(MapMarker::kFadeSeconds * 0.5f);
    ASSERT_EQ(Minimap::Markers().size(), 1u);
    const float halfway = Minimap::Markers()[0].color.a;
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 0.7f);
    // By the last check 0.5 + 0.6 = 1.1 fade lengths have passed since the first call. Had this
    // call restarted the fade, only 0.6 would have run and the marker would still be listed.
    m->DestroyItem(false);
    Seconds(MapMarker::kFadeSeconds * 0.6f);
    EXPECT_TRUE(Minimap::Markers().empty());
}

TEST_F(MinimapTest, FadeHoldsWhileGameTimeIsFrozen)
{
    MapMarker* m = Marked("enemy", MarkerKind::Enemy, {0, 0, 0});
    m->DestroyItem(false);
    Time::timeScale = 0.0f;
    // Three fade lengths pass at time scale 0 and the marker is still shown; it goes only after
    // time has run again.
    Seconds(MapMarker::kFadeSeconds * 3.0f);
    EXPECT_TRUE(m->isShown());
    Time::timeScale = 1.0f;
    Seconds(MapMarker::kFadeSeconds + 0.1f);
    EXPECT_FALSE(m->isShown());
}

TEST_F(MinimapTest, DestroyedObjectLeavesTheMap)
{
    MapMarker* m = Marked("enemy", MarkerKind::Enemy, {0, 0, 0});
    Destroy(&m->gameObject());
    EXPECT_EQ(Minimap::Markers().size(), 1u) << "the rest of the frame still sees it";
    Seconds(kStep);
    EXPECT_TRUE(Minimap::Markers().empty());
    // Checks that the registration itself is gone, not just that the marker is left out of the
    // list.
    EXPECT_EQ(Minimap::RegisteredCount(), 0u);
}

TEST_F(MinimapTest, CentreIsThePlayerMarkerUnlessSetAndTurnsWithIt)
{
    EXPECT_FALSE(Minimap::Centre().valid);
    MapMarker* player = Marked("player", MarkerKind::Player, {10, 0, 10});
    player->transform().SetRotation(Euler(0, 90, 0)); // facing +X
    MinimapCentre centre = Minimap::Centre();
    ASSERT_TRUE(centre.valid);
    EXPECT_EQ(centre.position, Vector3(10, 0, 10));
    EXPECT_NEAR(centre.yawDegrees, 90.0f, 1e-3f);
    // Facing +X, a point further along +X is straight ahead (up the map), one at -Z is to the right.
    const Vector2 ahead = Minimap::ToMapPlane({15, 0, 10}, centre);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ahead.y, 5.0f, 1e-4f);
    // The offset from the centre is turned by its yaw. At 90 degrees forward is +X and right is
    // -Z, so an offset of {5, 0, 0} maps to (0, 5) and {0, 0, -3} maps to (3, 0).
    const Vector2 right = Minimap::ToMapPlane({10, 0, 7}, centre);
    EXPECT_NEAR(right.x, 3.0f, 1e-4f);
    EXPECT_NEAR(right.y, 0.0f, 1e-4f);

    GameObject* camera = GameObject::Create("camera");
    camera->transform().SetPosition({-1, 2, -3});
    // A set centre wins over the player marker for as long as its object exists.
    Minimap::SetCentre(&camera->transform());
    EXPECT_EQ(Minimap::Centre().position, Vector3(-1, 2, -3));
    DestroyImmediate(camera);
    EXPECT_EQ(Minimap::Centre().position, Vector3(10, 0, 10)) << "a gone centre falls back to the player";
}

TEST_F(MinimapTest, WithoutAPlayerMarkerThePlayerTaggedObjectIsTheCentre)
{
    // No centre is set and no player marker exists here, so the tag is what's left to find the
    // centre by.
    GameObject* player = GameObject::Create("Player");
    player->tag = tags::kPlayer;
    player->transform().SetPosition({2, 0, 3});
    EXPECT_TRUE(Minimap::Centre().valid);
    EXPECT_EQ(Minimap::Centre().position, Vector3(2, 0, 3));
}

} // namespace
} // namespace mordane::test
