/*
 * Checks what one walk over a small built level leaves in the frame description: meshes, lights,
 * billboards, camera, sun and UI rects. The fixture builds the level and walks it once before each
 * test, so the tests read three things side by side: the expected numbers in scene, the walker's
 * own counts, and the filled frame. The scene has to stand before the walk, since the frame is
 * filled from the objects alive at that moment. One test walks the same frame again to see that
 * its storage is reused.
 */
#include "app/desktop/scene_walker.h"
#include "engine/core/engine.h"
#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "tests/app/desktop/walker_scene.h"

#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mordane
{
namespace
{

class SceneWalkerTest : public test::SceneTest
{
  protected:
    void SetUp() override
    {
        scene = test::BuildWalkerScene();
        walker.Walk(frame);
    }
    test::WalkerScene scene;
    SceneWalker walker; // no sprite library: UI images are plain quads
    FrameDesc frame;
};

TEST_F(SceneWalkerTest, ShownThingsOnlyWithTheHeldWeaponCounted)
{
    // Four shown meshes in the level and two weapon parts make six; the switched-off, hidden and
    // stored ones must not add to it.
    EXPECT_EQ(static_cast<int>(frame.meshes.size()), scene.shownMeshes);
    EXPECT_EQ(walker.counts().viewModelMeshes, scene.viewModelMeshes);
    const auto held = std::count_if(frame.meshes.begin(), frame.meshes.end(),
                                    [](const MeshDraw& m) { return m.viewModel; });
    EXPECT_EQ(held, scene.viewModelMeshes);
    // The count holds the ten lights found, while the frame's list stops at kMaxPointLights. The
    // two differ only because the level has more lights than the cap.
    EXPECT_EQ(walker.counts().pointLights, scene.pointLights);
    EXPECT_EQ(static_cast<int>(frame.lights.size()), SceneWalker::kMaxPointLights);
    EXPECT_EQ(static_cast<int>(frame.billboards.size()), scene.particles);
    ASSERT_GT(scene.particles, 0);
    EXPECT_EQ(frame.billboards[0].blend, BillboardBlend::Alpha);
}

TEST_F(SceneWalkerTest, CameraSunAndNearestLights)
{
    ASSERT_TRUE(frame.hasCamera);
    EXPECT_FLOAT_EQ(frame.camera.fovY, scene.cameraFieldOfView);
    EXPECT_FLOAT_EQ(frame.camera.aspect, scene.cameraAspect);
    EXPECT_NEAR(glm::distance(frame.camera.position, scene.cameraPosition), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(frame.lighting.sunDirection, scene.sunForward), 0.0f, 1e-5f);
    EXPECT_GT(frame.lighting.sunIntensity, 0.0f);
    // The eight nearest of ten, the farthest two left out.
    float farthest = 0.0f;
    bool nearestKept = false;
    for (const PointLightDraw& l : frame.lights)
    {
        // The lights kept stand at z = 4, 6, ... 18 with the camera at z = 0, so the farthest is 4
        // + 2 * 7 = 18 m away. A ninth light would make it 20.
        farthest = std::max(farthest, glm::distance(l.position, scene.cameraPosition));
        nearestKept = nearestKept || glm::distance(l.position, scene.nearestLight) < 1e-4f;
    }
    EXPECT_TRUE(nearestKept);
    EXPECT_NEAR(farthest, 4.0f + 2.0f * 7.0f, 1e-3f);
}

TEST_F(SceneWalkerTest, EngineShapesMeetTheRenderersSizes)
{
    // The engine's cylinder is 1 m tall (the renderer's 2 m), its plane 1 m square (the renderer's 10 m).
    bool sawDrum = false;
    bool sawGround = false;
    bool sawGlass = false;
    for (const MeshDraw& m : frame.meshes)
    {
        // The length of a model matrix column is the scale along that axis: column 1 for height,
        // column 0 for width.
        const float height = glm::length(Vector3(m.model[1]));
        const float width = glm::length(Vector3(m.model[0]));
        if (m.mesh == RenderMesh::Cylinder)
        {
            sawDrum = true;
            // A drum 1 m tall drawn with a 2 m mesh needs a scale of 0.5.
            EXPECT_NEAR(height, 0.5f, 1e-5f);
        }
        if (m.mesh == RenderMesh::Plane)
        {
            sawGround = true;
            EXPECT_NEAR(width, 10.0f, 1e-4f); // 100 m of engine plane is ten renderer planes across
        }
        if (m.tint.a < 1.0f)
        {
            sawGlass = true;
        }
        if (m.material == RenderMaterial::Brick)
        {
            EXPECT_EQ(m.mesh, RenderMesh::Box);
        }
    }
    EXPECT_TRUE(sawDrum);
    EXPECT_TRUE(sawGround);
    EXPECT_TRUE(sawGlass);
}

TEST_F(SceneWalkerTest, MinimapDotsSitInTheMapAroundThePlayer)
{
    // The map quad comes first, then the enemy ahead and the far target on the rim; never the player.
    ASSERT_EQ(walker.counts().minimapDots, 2);
    // Finds the map quad by its width and left edge; y is left out here and checked on its own
    // below. If several rects match, the last one wins.
    int map = -1;
    for (int i = 0; i < static_cast<int>(frame.ui.size()); ++i)
    {
        const UiRect& r = frame.ui[static_cast<std::size_t>(i)].rect;
        if (std::abs(r.width - scene.mapSize) < 0.5f && std::abs(r.x - scene.mapX) < 0.5f)
        {
            map = i;
        }
    }
    ASSERT_GE(map, 0);
    // The two dots are read at map + 1 and map + 2, so both must exist before they are indexed.
    ASSERT_GE(static_cast<int>(frame.ui.size()), map + 3);
    const UiRect& area = frame.ui[static_cast<std::size_t>(map)].rect;
    EXPECT_NEAR(area.y, scene.mapY, 0.5f); // top-left origin, y down
    const float cx = scene.mapX + scene.mapSize * 0.5f;
    const float cy = scene.mapY + scene.mapSize * 0.5f;
    auto centreOf = [&](int i)
    {
        const UiRect& r = frame.ui[static_cast<std::size_t>(i)].rect;
        return Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    };
    const Vector2 ahead = centreOf(map + 1);
    EXPECT_NEAR(ahead.x, cx, 0.5f);
    // The map's centre is at 20 + 100 = 120 on both axes, so the enemy's dot must lie above y =
    // 110.
    EXPECT_LT(ahead.y, cy - 10.0f); // ahead is up on the map
    const Vector2 right = centreOf(map + 2);
    // The target is 500 m to the right, yet its dot must stay between x = 120 + 70 = 190 and the
    // map's right edge at 220.
    EXPECT_GT(right.x, cx + scene.mapSize * 0.35f);
    EXPECT_LT(right.x, scene.mapX + scene.mapSize);
    EXPECT_NEAR(right.y, cy, 0.5f);
}

TEST_F(SceneWalkerTest, AWarmFrameKeepsItsStorage)
{
    // SetUp has already walked once, so the vectors have their full size here. Unchanged data
    // pointers after two more walks mean no reallocation, and the unchanged mesh count below shows
    // that a walk replaces the old contents rather than adding to them.
    const auto* meshes = frame.meshes.data();
    const auto* ui = frame.ui.data();
    walker.Walk(frame);
    walker.Walk(frame);
    EXPECT_EQ(frame.meshes.data(), meshes);
    EXPECT_EQ(frame.ui.data(), ui);
    EXPECT_EQ(static_cast<int>(frame.meshes.size()), scene.shownMeshes);
}

} // namespace
} // namespace mordane
