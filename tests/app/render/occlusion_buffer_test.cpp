#include "app/render/occlusion_buffer.h"

#include "app/render/render_view.h"
#include "tests/app/render/test_scene.h"

#include <gtest/gtest.h>

#include <string>

namespace mordane
{
namespace
{
using testing_scenes::Placed;

constexpr float kAspect = 16.0f / 9.0f;

// The camera 1.7 m up at the origin, looking along +z.
RenderView Camera(const Vector3& position = {0.0f, 1.7f, 0.0f}, float yawDegrees = 0.0f)
{
    CameraDesc camera;
    camera.position = position;
    camera.rotation = Euler(0.0f, yawDegrees, 0.0f);
    camera.fovY = 60.0f;
    camera.nearClip = 0.1f;
    camera.farClip = 300.0f;
    return RenderView::FromCamera(camera, kAspect);
}

const Vector3 kUnitHalf(0.5f);

struct Case
{
    const char* name;
    Vector3 position;
    Vector3 size;
    bool hidden;
};

class OcclusionBufferTest : public ::testing::Test
{
  protected:
    void Begin(const RenderView& view) { buffer_.Begin(view.viewProjection, kAspect, view.position); }
    bool Hidden(const Vector3& position, const Vector3& size) const
    {
        return buffer_.Hidden(Placed(position, size), kUnitHalf);
    }

    OcclusionBuffer buffer_;
};

TEST_F(OcclusionBufferTest, HidesOnlyWhatIsWhollyBehindTheWall)
{
    // A wall 12 m wide and 4 m high, 10 m ahead.
    const Vector3 wallAt{0.0f, 2.0f, 10.0f};
    const Vector3 wallSize{12.0f, 4.0f, 0.5f};
    const Case cases[] = {
        {"a crate well behind it", {1.0f, 0.5f, 16.0f}, {1, 1, 1}, true},
        {"a crate on a crate just behind it", {-2.0f, 1.5f, 11.0f}, {1, 1, 1}, true},
        {"a man on the steps behind it", {3.0f, 1.4f, 11.5f}, {0.5f, 1.8f, 0.3f}, true},
        {"a mast that rises above it", {0.0f, 5.0f, 20.0f}, {0.4f, 10.0f, 0.4f}, false},
        {"a house that reaches past its end", {7.0f, 2.0f, 18.0f}, {6.0f, 4.0f, 6.0f}, false},
        {"a crate in front of it", {0.0f, 0.5f, 6.0f}, {1, 1, 1}, false},
        {"a beam through it", {-3.0f, 1.5f, 10.0f}, {0.3f, 0.3f, 3.0f}, false},
        {"a crate beside it, in the open", {-14.0f, 0.5f, 16.0f}, {1, 1, 1}, false},
        {"a panel laid flat against its back", {0.0f, 2.0f, 10.26f}, {2.0f, 2.0f, 0.02f}, true},
        {"a panel against its front", {0.0f, 2.0f, 9.74f}, {2.0f, 2.0f, 0.02f}, false},
        {"the wall itself", wallAt, wallSize, false},
        {"something round the camera", {0.0f, 1.7f, 0.0f}, {1, 1, 1}, false},
        {"something behind the camera", {0.0f, 1.0f, -8.0f}, {1, 1, 1}, false},
    };
    Begin(Camera());
    EXPECT_TRUE(buffer_.empty());
    buffer_.AddBox(Placed(wallAt, wallSize), kUnitHalf);
    ASSERT_FALSE(buffer_.empty());
    for (const Case& c : cases)
    {
        EXPECT_EQ(Hidden(c.position, c.size), c.hidden) << c.name;
    }
}

TEST_F(OcclusionBufferTest, AWallTheCameraStandsBesideStillHidesWhatIsBehindIt)
{
    // Looking 20 degrees right of a long wall that starts beside the camera (so it crosses the
    // near plane) and runs off ahead on the left.
    Begin(Camera({0.0f, 1.7f, 0.0f}, 20.0f));
    const int cells = buffer_.AddBox(Placed({-1.0f, 3.0f, 20.0f}, {0.4f, 6.0f, 40.0f}), kUnitHalf);
    EXPECT_GT(cells, 0);
    EXPECT_TRUE(Hidden({-4.0f, 1.0f, 20.0f}, {2, 2, 2})) << "a shed behind the wall";
    EXPECT_FALSE(Hidden({4.0f, 1.0f, 12.0f}, {2, 2, 2})) << "a shed on the near side";
}

TEST_F(OcclusionBufferTest, NothingIsHiddenBeforeABoxIsAdded)
{
    Begin(Camera());
    EXPECT_FALSE(Hidden({0.0f, 0.5f, 50.0f}, {1, 1, 1}));
    // A box seen from inside covers nothing: all of its faces turn away from the eye.
    buffer_.AddBox(Placed({0.0f, 1.7f, 0.0f}, {4, 4, 4}), kUnitHalf);
    EXPECT_FALSE(Hidden({0.0f, 0.5f, 50.0f}, {1, 1, 1}));
}

TEST_F(OcclusionBufferTest, TheSkyCanShowOnlyWhereTheGroundAndWallsLeaveItOpen)
{
    constexpr float kFar = 300.0f;
    const Matrix4 ground = Placed({0.0f, 0.0f, 0.0f}, {40.0f, 1.0f, 40.0f}); // 400 m square
    const Vector3 groundHalf{5.0f, 0.0f, 5.0f};
    Begin(Camera());
    EXPECT_TRUE(buffer_.empty());
    buffer_.AddFloor(ground, groundHalf);
    const SceneRect aboveGround = buffer_.OpenBounds(kFar);
    // The ground covers the lower half up to near the horizon, which is at the middle.
    EXPECT_GT(aboveGround.y0, 0.45f);
    EXPECT_LT(aboveGround.y0, 0.5f);
    EXPECT_EQ(aboveGround.y1, 1.0f);
    EXPECT_EQ(aboveGround.x0, 0.0f);
    EXPECT_EQ(aboveGround.x1, 1.0f);
    // Past the far plane the ground is not drawn: there the sky shows, so it is not covered.
    Begin(Camera());
    buffer_.AddFloor(ground, groundHalf);
    EXPECT_LT(buffer_.OpenBounds(20.0f).y0, aboveGround.y0 - 0.05f);
    // A wall across the whole view leaves nothing open.
    buffer_.AddBox(Placed({0.0f, 5.0f, 3.0f}, {40.0f, 10.0f, 0.5f}), kUnitHalf);
    EXPECT_TRUE(buffer_.OpenBounds(kFar).empty());
    // Seen from below, a floor covers nothing.
    Begin(Camera({0.0f, -1.0f, 0.0f}));
    buffer_.AddFloor(ground, groundHalf);
    EXPECT_TRUE(buffer_.empty());
}

TEST_F(OcclusionBufferTest, EveryCellAWallCoversIsAtLeastAsFarAsTheWall)
{
    // What the buffer keeps may only err towards far: a cell is never nearer than the face.
    const RenderView view = Camera();
    Begin(view);
    buffer_.AddBox(Placed({0.0f, 2.0f, 10.0f}, {12.0f, 4.0f, 0.5f}), kUnitHalf);
    int covered = 0;
    for (int y = 0; y < buffer_.height(); ++y)
    {
        for (int x = 0; x < buffer_.width(); ++x)
        {
            const float depth = buffer_.Depth(x, y);
            if (depth < 1e30f)
            {
                ++covered;
                EXPECT_GE(depth, 9.75f - 1e-3f) << x << "," << y;
                EXPECT_LT(depth, 10.5f) << x << "," << y;
            }
        }
    }
    // The wall spans about 62 of the 128 columns (its 12 m at 9.75 m, 60 degrees up and down).
    EXPECT_GT(covered, 0);
}

} // namespace
} // namespace mordane
