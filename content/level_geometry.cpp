/*
 * Turns a layout's arena, buildings, boxes and blockers into one flat list of boxes. A building is
 * worked out in its own frame, centred on the floor: each wall is a span along X or Z, the
 * doorways cut it into pieces, and each piece is turned and moved into the level as it is stored.
 * A box's position is the middle of its underside. Doorways are taken as already checked for fit
 * and overlap, which the layout reader does.
 */
#include "content/level_geometry.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace mordane
{
namespace
{

// A doorway as tall as its wall, or one touching another, leaves a leftover of zero or
// rounding-error size; anything below this is dropped.
constexpr float kSmallestPieceMetres = 0.01f;

struct WallFrame
{
    glm::vec3 centre; // local, on the floor
    bool alongX;      // north and south walls run along X
    float from;       // span along the wall, local to `centre`
    float to;
};

// North is +Z and east is +X. The north and south walls own the corners, so the east and west
// walls stop one thickness short at both ends and no two walls overlap. For a 10 by 8 m building
// with 0.2 m walls, north is centred at z 3.9 and spans -5 to 5, and east is centred at x 4.9 and
// spans -3.8 to 3.8.
WallFrame FrameOf(const LevelBuilding& building, WallSide side)
{
    const float hx = building.size.x / 2.0f;
    const float hz = building.size.z / 2.0f;
    const float t = building.wallThickness;
    switch (side)
    {
    case WallSide::North:
        return {{0.0f, 0.0f, hz - t / 2.0f}, true, -hx, hx};
    case WallSide::South:
        return {{0.0f, 0.0f, -hz + t / 2.0f}, true, -hx, hx};
    case WallSide::East:
        return {{hx - t / 2.0f, 0.0f, 0.0f}, false, -hz + t, hz - t};
    case WallSide::West:
        return {{-hx + t / 2.0f, 0.0f, 0.0f}, false, -hz + t, hz - t};
    }
    return {};
}

// One piece of wall from `a` to `b` along the wall, standing from `bottom` to `top`.
void AddPiece(const LevelBuilding& building, const WallFrame& frame, float a, float b, float bottom,
              float top, std::vector<LevelBox>& out)
{
    if (b - a < kSmallestPieceMetres || top - bottom < kSmallestPieceMetres)
    {
        return;
    }
    const float middle = (a + b) / 2.0f;
    glm::vec3 local =
        frame.centre + (frame.alongX ? glm::vec3(middle, bottom, 0.0f) : glm::vec3(0.0f, bottom, middle));
    const float t = building.wallThickness;
    LevelBox box;
    // The offset is turned before the position is added, so the building pivots about its own
    // centre; each piece also carries the yaw to stay in line with its wall.
    box.position = building.position + RotateYaw(local, building.yaw);
    box.size = frame.alongX ? glm::vec3(b - a, top - bottom, t) : glm::vec3(t, top - bottom, b - a);
    box.yaw = building.yaw;
    box.material = building.material;
    box.tint = building.tint;
    out.push_back(box);
}

} // namespace

glm::vec3 RotateYaw(const glm::vec3& v, float yawDegrees)
{
    const float r = glm::radians(yawDegrees);
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

std::vector<LevelBox> BuildingBoxes(const LevelBuilding& building)
{
    std::vector<LevelBox> boxes;
    for (WallSide side : {WallSide::North, WallSide::South, WallSide::East, WallSide::West})
    {
        const WallFrame frame = FrameOf(building, side);
        std::vector<Doorway> doors;
        std::copy_if(building.doors.begin(), building.doors.end(), std::back_inserter(doors),
                     [side](const Doorway& door) { return door.side == side; });
        // The cursor below only moves forward, so doors must come in order along the wall;
        // otherwise a later piece would wall up an earlier opening.
        std::sort(doors.begin(), doors.end(),
                  [](const Doorway& a, const Doorway& b) { return a.offset < b.offset; });
        float cursor = frame.from;
        for (const Doorway& door : doors)
        {
            const float doorFrom = door.offset - door.width / 2.0f;
            const float doorTo = door.offset + door.width / 2.0f;
            // Solid wall up to the door, then the lintel over it. On a 3 m high wall from -5 to 5,
            // a door 2 m wide and 2.2 m high at offset 1 gives a piece from -5 to 0, a lintel from
            // 0 to 2 standing from 2.2 to 3, and a last piece from 2 to 5 after the loop.
            AddPiece(building, frame, cursor, doorFrom, 0.0f, building.size.y, boxes);
            AddPiece(building, frame, doorFrom, doorTo, door.height, building.size.y, boxes);
            cursor = doorTo;
        }
        AddPiece(building, frame, cursor, frame.to, 0.0f, building.size.y, boxes);
    }
    // The slab lies on top of the walls, so a roofed building stands kRoofMetres taller than its
    // size says.
    if (building.roof)
    {
        LevelBox roof;
        roof.position = building.position + glm::vec3(0.0f, building.size.y, 0.0f);
        roof.size = {building.size.x, kRoofMetres, building.size.z};
        roof.yaw = building.yaw;
        roof.material = building.material;
        roof.tint = building.tint;
        boxes.push_back(roof);
    }
    return boxes;
}

// The arena's size.y is its depth along Z. The inner faces lie exactly on the arena's edge, and
// the north and south walls are longer by a thickness at each end to close the corners: a 100 by
// 60 m arena gets two walls 102 m long centred at z 30.5 and -30.5.
std::vector<LevelBox> BoundaryBoxes(const LevelArena& arena)
{
    const float hx = arena.size.x / 2.0f;
    const float hz = arena.size.y / 2.0f;
    const float t = kBoundaryWallMetres;
    const float h = arena.wallHeight;
    auto wall = [&](glm::vec3 position, glm::vec3 size)
    {
        LevelBox box;
        box.position = position;
        box.size = size;
        box.material = arena.wallMaterial;
        box.tint = arena.wallTint;
        return box;
    };
    return {
        wall({0.0f, 0.0f, hz + t / 2.0f}, {arena.size.x + 2.0f * t, h, t}),
        wall({0.0f, 0.0f, -hz - t / 2.0f}, {arena.size.x + 2.0f * t, h, t}),
        wall({hx + t / 2.0f, 0.0f, 0.0f}, {t, h, arena.size.y}),
        wall({-hx - t / 2.0f, 0.0f, 0.0f}, {t, h, arena.size.y}),
    };
}

std::vector<LevelBox> LevelSolids(const LevelLayout& layout)
{
    std::vector<LevelBox> solids = BoundaryBoxes(layout.arena);
    for (const LevelBuilding& building : layout.buildings)
    {
        const std::vector<LevelBox> pieces = BuildingBoxes(building);
        solids.insert(solids.end(), pieces.begin(), pieces.end());
    }
    solids.insert(solids.end(), layout.boxes.begin(), layout.boxes.end());
    // Blockers are as solid as the rest; they differ only in the hidden flag set when they were
    // read.
    solids.insert(solids.end(), layout.blockers.begin(), layout.blockers.end());
    return solids;
}

} // namespace mordane
