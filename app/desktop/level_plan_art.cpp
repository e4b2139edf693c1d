/*
 * Turns a level layout into a small top-down picture. PaintLevelPlan works out one scale and
 * centre, held in a PlanFrame, and hands it to FillBox for the ground and the solids; the marks
 * are placed through the same frame and drawn by Dot. Shapes are opaque and later ones cover
 * earlier ones, so the order of the calls is the stacking order: ground, solids, targets,
 * hostages, enemies, then the start.
 */
#include "app/desktop/level_plan_art.h"

#include "content/level_geometry.h"
#include "content/level_layout.h"

#include <algorithm>
#include <cmath>

namespace mordane
{
namespace
{
constexpr float kMarginPixels = 8.0f;
constexpr Color kOutside{0.09f, 0.1f, 0.11f, 1.0f};
constexpr Color kSolid{0.2f, 0.2f, 0.21f, 1.0f};
constexpr Color kLowCover{0.36f, 0.34f, 0.3f, 1.0f}; // boxes a soldier can shoot over
constexpr Color kEnemy{0.9f, 0.2f, 0.15f, 1.0f};
constexpr Color kHostage{0.95f, 0.85f, 0.25f, 1.0f};
constexpr Color kTarget{1.0f, 0.55f, 0.1f, 1.0f};
constexpr Color kPlayer{0.35f, 0.75f, 1.0f, 1.0f};
constexpr float kLowCoverMetres = 1.5f;

// World (x, z) to plan pixels: the arena fitted into the picture, north (+z) up.
struct PlanFrame
{
    // Pixels per metre, the same on both axes so shapes keep their proportions; cx and cy are the
    // pixel where the world's origin lands.
    float scale = 1.0f;
    float cx = 0.0f;
    float cy = 0.0f;

    float X(float x) const { return cx + x * scale; }
    float Y(float z) const { return cy - z * scale; }
};

Color Darker(const glm::vec3& tint, float k)
{
    return {tint.x * k, tint.y * k, tint.z * k, 1.0f};
}

// A box turned by its yaw, filled by testing only the pixels of its bounds.
void FillBox(RgbaImage& out, const PlanFrame& f, const LevelBox& box, const Color& colour)
{
    // Only the footprint counts: size.y plays no part in the fill.
    const float half[2] = {box.size.x * 0.5f, box.size.z * 0.5f};
    const glm::vec3 corners[4] = {
        RotateYaw({-half[0], 0.0f, -half[1]}, box.yaw), RotateYaw({half[0], 0.0f, -half[1]}, box.yaw),
        RotateYaw({half[0], 0.0f, half[1]}, box.yaw), RotateYaw({-half[0], 0.0f, half[1]}, box.yaw)};
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const glm::vec3& c : corners)
    {
        minX = std::min(minX, f.X(box.position.x + c.x));
        maxX = std::max(maxX, f.X(box.position.x + c.x));
        minY = std::min(minY, f.Y(box.position.z + c.z));
        maxY = std::max(maxY, f.Y(box.position.z + c.z));
    }
    // Clamping keeps the loops inside the picture; a box wholly outside leaves the first index
    // above the last, so nothing is drawn.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(out.width - 1, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(out.height - 1, static_cast<int>(std::ceil(maxY)));
    // At least one pixel, so thin posts and walls still show.
    const float grow = 0.5f / f.scale;
    for (int y = y0; y <= y1; ++y)
    {
        for (int x = x0; x <= x1; ++x)
        {
            // The inverse of PlanFrame, taken at the pixel's centre and made relative to the box:
            // with scale 2 and cx 150, column 160 is (160.5 - 150) / 2 = 5.25 m east of the
            // origin.
            const float wx = (static_cast<float>(x) + 0.5f - f.cx) / f.scale - box.position.x;
            const float wz = (f.cy - static_cast<float>(y) - 0.5f) / f.scale - box.position.z;
            // Undoing the box's yaw lets the test compare against plain half sizes.
            const glm::vec3 local = RotateYaw({wx, 0.0f, wz}, -box.yaw);
            if (std::fabs(local.x) <= half[0] + grow && std::fabs(local.z) <= half[1] + grow)
            {
                out.Set(x, y, colour);
            }
        }
    }
}

void Dot(RgbaImage& out, float px, float py, float radius, const Color& colour)
{
    for (int y = static_cast<int>(py - radius - 1.0f); y <= static_cast<int>(py + radius + 1.0f); ++y)
    {
        for (int x = static_cast<int>(px - radius - 1.0f); x <= static_cast<int>(px + radius + 1.0f); ++x)
        {
            // Unlike FillBox, the loop bounds are not clamped, so a mark near the edge needs this
            // test on each pixel.
            if (x < 0 || y < 0 || x >= out.width || y >= out.height)
            {
                continue;
            }
            const float d = std::hypot(static_cast<float>(x) + 0.5f - px, static_cast<float>(y) + 0.5f - py);
            if (d <= radius)
            {
                out.Set(x, y, colour);
            }
        }
    }
}
} // namespace

void PaintLevelPlan(const LevelLayout& layout, RgbaImage& out)
{
    out.Resize(kLevelPlanWidth, kLevelPlanHeight);
    const float w = static_cast<float>(kLevelPlanWidth) - 2.0f * kMarginPixels;
    const float h = static_cast<float>(kLevelPlanHeight) - 2.0f * kMarginPixels;
    const float arenaX = layout.arena.size.x + 2.0f * kBoundaryWallMetres;
    const float arenaZ = layout.arena.size.y + 2.0f * kBoundaryWallMetres;
    PlanFrame f;
    // The tighter axis decides, so the whole arena and its walls fit: 284 x 184 usable pixels over
    // 100 x 80 m give min(2.84, 2.3) = 2.3.
    f.scale = std::min(w / arenaX, h / arenaZ);
    f.cx = static_cast<float>(kLevelPlanWidth) * 0.5f;
    f.cy = static_cast<float>(kLevelPlanHeight) * 0.5f;
    for (int y = 0; y < out.height; ++y)
    {
        for (int x = 0; x < out.width; ++x)
        {
            out.Set(x, y, kOutside);
        }
    }
    LevelBox ground;
    ground.size = {layout.arena.size.x, 1.0f, layout.arena.size.y};
    FillBox(out, f, ground, Darker(layout.arena.groundTint, 0.55f));
    for (const LevelBox& box : LevelSolids(layout))
    {
        if (box.hidden || box.position.y >= kLowCoverMetres * 2.0f)
        {
            continue; // unseen fences and roofs on stilts
        }
        // Height alone picks the colour: a box exactly 1.5 m tall still counts as low cover.
        FillBox(out, f, box, box.size.y <= kLowCoverMetres ? kLowCover : kSolid);
    }
    // Marks are 0.9 m in radius but never under 3 pixels: at scale 2.3 that is 3, at scale 5 it is
    // 4.5.
    const float mark = std::max(3.0f, 0.9f * f.scale);
    for (const TargetSpawn& t : layout.targets)
    {
        // One pixel wider than the later marks, so a target sharing its spot with one still shows
        // a rim.
        Dot(out, f.X(t.position.x), f.Y(t.position.z), mark + 1.0f, kTarget);
    }
    for (const HostageSpawn& hostage : layout.hostages)
    {
        Dot(out, f.X(hostage.position.x), f.Y(hostage.position.z), mark, kHostage);
    }
    for (const EnemySpawn& e : layout.enemies)
    {
        Dot(out, f.X(e.position.x), f.Y(e.position.z), mark, kEnemy);
    }
    // The start: a ring, so it reads apart from the enemies' dots.
    const float px = f.X(layout.playerSpawner.position.x);
    const float py = f.Y(layout.playerSpawner.position.z);
    Dot(out, px, py, mark + 2.5f, kPlayer);
    // The same darkened tint as the ground fill, so the middle of the ring looks like open ground.
    Dot(out, px, py, mark, Darker(layout.arena.groundTint, 0.55f));
}

} // namespace mordane
