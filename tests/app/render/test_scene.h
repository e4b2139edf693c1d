#pragma once
// Scenes for the renderer's tests and timings: a yard with one box of each material, and a
// bigger street of about 500 boxes with 20 people, flashes and smoke.
#include <cmath>

#include "app/render/frame_desc.h"

namespace mordane::testing_scenes
{

inline Matrix4 Placed(const Vector3& position, const Vector3& scale, float yawDegrees = 0.0f)
{
    Matrix4 m = glm::mat4_cast(Euler(0.0f, yawDegrees, 0.0f));
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

inline void AddBox(FrameDesc& frame, RenderMaterial material, const Vector3& position, const Vector3& scale,
                   float yaw = 0.0f, Color tint = Color::White())
{
    frame.meshes.push_back({RenderMesh::Box, Placed(position, scale, yaw), material, tint});
}

inline void DefaultCamera(FrameDesc& frame)
{
    frame.hasCamera = true;
    frame.camera.position = {0.0f, 2.2f, -9.0f};
    frame.camera.rotation = Euler(8.0f, 0.0f, 0.0f);
    frame.camera.fovY = 60.0f;
}

// One upright box of each material in a row at z = 0, x = (i - 4) * 1.6, centred 1.2 m up.
inline Vector3 MaterialBoxPosition(int i)
{
    return {(static_cast<float>(i) - 4.0f) * 1.6f, 1.2f, 0.0f};
}

inline void BuildMaterialYard(FrameDesc& frame)
{
    frame.Clear();
    DefaultCamera(frame);
    frame.meshes.push_back(
        {RenderMesh::Plane, Placed({0, 0, 10}, {6, 1, 6}), RenderMaterial::Sand, Color::White()});
    // A long wall behind and a road in front of the row.
    AddBox(frame, RenderMaterial::Brick, {0, 2.0f, 7.0f}, {30, 4, 0.4f});
    AddBox(frame, RenderMaterial::Asphalt, {0, 0.01f, -4.0f}, {40, 0.02f, 4.0f});
    for (int i = 0; i < kRenderMaterialCount; ++i)
    {
        AddBox(frame, static_cast<RenderMaterial>(i), MaterialBoxPosition(i), {1.3f, 2.4f, 1.3f}, 0.0f,
               i == 0 ? Color(0.85f, 0.25f, 0.2f) : Color::White());
    }
    frame.meshes.push_back({RenderMesh::Cylinder, Placed({-9.5f, 1.0f, 3.0f}, {1.4f, 1.0f, 1.4f}),
                            RenderMaterial::Metal, Color(0.6f, 0.65f, 0.55f)});
    frame.meshes.push_back({RenderMesh::Sphere, Placed({9.0f, 0.8f, 3.0f}, {1.6f, 1.6f, 1.6f}),
                            RenderMaterial::Concrete, Color::White()});
}

// About 500 boxes along a 150 m street (houses, walls, crates, containers, barriers) plus people
// (capsule body, sphere head, box rifle), two explosion flashes and their smoke.
inline void BuildStreet(FrameDesc& frame, int boxes = 500, int people = 20, SpriteId smoke = kNoSprite)
{
    frame.Clear();
    frame.hasCamera = true;
    frame.camera.position = {1.5f, 1.7f, -24.0f};
    frame.camera.rotation = Euler(6.0f, -6.0f, 0.0f);
    frame.camera.fovY = 60.0f;
    frame.camera.farClip = 400.0f;
    frame.meshes.push_back(
        {RenderMesh::Plane, Placed({0, 0, 40}, {30, 1, 30}), RenderMaterial::Sand, Color::White()});
    AddBox(frame, RenderMaterial::Asphalt, {0, 0.01f, 45}, {9, 0.02f, 160});
    int left = boxes - 1;
    auto add =
        [&](RenderMaterial m, const Vector3& p, const Vector3& s, float yaw = 0.0f, Color tint = Color::White())
    {
        if (left > 0)
        {
            AddBox(frame, m, p, s, yaw, tint);
            --left;
        }
    };
    // Lots of 8 m along each side, each with its own kind of thing; the pattern repeats until the
    // box budget is spent.
    for (int lot = 0; left > 0; ++lot)
    {
        const float side = (lot % 2 == 0) ? -1.0f : 1.0f;
        const float z = -20.0f + static_cast<float>(lot / 2 % 20) * 8.0f;
        const float row = static_cast<float>(lot / 40); // later rounds fill the blocks further out
        const float x = side * (12.0f + row * 9.0f);
        switch (lot % 7)
        {
        case 0: // a brick house with a flat concrete roof and a door
        case 4:
        {
            const float h = 4.0f + static_cast<float>(lot % 3) * 1.5f;
            add(lot % 7 == 0 ? RenderMaterial::Brick : RenderMaterial::Concrete, {x, h * 0.5f, z},
                {6.5f, h, 7.0f});
            add(RenderMaterial::Concrete, {x, h + 0.15f, z}, {7.0f, 0.3f, 7.5f});
            add(RenderMaterial::Wood, {x - side * 3.3f, 1.1f, z}, {0.15f, 2.2f, 1.2f});
            break;
        }
        case 1: // a stack of crates
            for (int i = 0; i < 6; ++i)
            {
                add(RenderMaterial::Wood,
                    {x * 0.6f + static_cast<float>(i % 3) * 1.05f, 0.5f + static_cast<float>(i / 3),
                     z + 1.0f},
                    {1, 1, 1}, static_cast<float>((lot * 13 + i * 7) % 12));
            }
            break;
        case 2: // a shipping container
            add(RenderMaterial::Metal, {x * 0.75f, 1.3f, z}, {2.4f, 2.6f, 6.0f}, 0.0f,
                lot % 3 == 0 ? Color(0.55f, 0.25f, 0.2f) : Color(0.35f, 0.5f, 0.65f));
            break;
        case 3: // concrete barriers along the road
            for (int i = 0; i < 3; ++i)
            {
                add(RenderMaterial::Concrete, {side * 5.2f, 0.5f, z + static_cast<float>(i) * 2.6f},
                    {0.6f, 1.0f, 2.4f});
            }
            break;
        case 5: // a compound wall
            add(RenderMaterial::Brick, {x - side * 1.5f, 1.25f, z}, {0.4f, 2.5f, 8.0f});
            break;
        default: // a camouflage tent and a truck
            add(RenderMaterial::Camouflage, {x * 0.8f, 1.2f, z}, {4.0f, 2.4f, 4.0f}, 15.0f);
            add(RenderMaterial::Camouflage, {side * 7.0f, 1.4f, z + 3.0f}, {2.2f, 1.8f, 4.5f}, 0.0f,
                Color(0.7f, 0.75f, 0.6f));
            add(RenderMaterial::Metal, {side * 7.0f, 1.1f, z + 0.1f}, {2.2f, 1.6f, 1.6f}, 0.0f,
                Color(0.4f, 0.45f, 0.35f));
            break;
        }
    }
    for (int p = 0; p < people; ++p)
    {
        const float x = -3.0f + static_cast<float>(p % 5) * 1.5f;
        const float z = -14.0f + static_cast<float>(p / 5) * 7.0f;
        const float yaw = static_cast<float>(p * 37 % 360);
        const Color uniform = p % 4 == 0 ? Color(0.3f, 0.35f, 0.45f) : Color::White();
        // A body 1.6 m tall standing on the ground, a head on top, a rifle at the hip.
        frame.meshes.push_back({RenderMesh::Capsule, Placed({x, 0.8f, z}, {0.5f, 0.8f, 0.5f}, yaw),
                                RenderMaterial::Camouflage, uniform});
        frame.meshes.push_back({RenderMesh::Sphere, Placed({x, 1.72f, z}, {0.28f, 0.3f, 0.28f}, yaw),
                                RenderMaterial::Plain, Color(0.85f, 0.67f, 0.52f)});
        Matrix4 gun = Placed({x, 1.15f, z}, {0.08f, 0.1f, 0.7f}, yaw);
        gun[3] += gun[2] * 0.5f + gun[0] * 3.0f;
        frame.meshes.push_back({RenderMesh::Box, gun, RenderMaterial::Metal, Color(0.3f, 0.3f, 0.3f)});
    }
    // Two explosion flashes, their fire and their smoke.
    frame.lights.push_back({{4.0f, 1.0f, 4.0f}, Color(1.0f, 0.6f, 0.25f), 2.5f, 12.0f});
    frame.lights.push_back({{-6.0f, 1.5f, 30.0f}, Color(1.0f, 0.55f, 0.2f), 2.0f, 10.0f});
    for (int i = 0; i < 30; ++i)
    {
        const float a = static_cast<float>(i) * 0.7f;
        frame.billboards.push_back(
            {{4.0f + std::cos(a) * 0.8f, 0.6f + static_cast<float>(i % 6) * 0.3f, 4.0f + std::sin(a) * 0.8f},
             1.2f,
             static_cast<float>(i * 29 % 360),
             Color(1.0f, 0.5f, 0.15f, 0.25f),
             kNoSprite,
             BillboardBlend::Additive});
    }
    for (int i = 0; i < 40; ++i)
    {
        const float a = static_cast<float>(i) * 1.3f;
        frame.billboards.push_back({{-6.0f + std::cos(a) * 1.2f, 1.5f + static_cast<float>(i % 8) * 0.7f,
                                     30.0f + std::sin(a) * 1.2f},
                                    2.5f,
                                    static_cast<float>(i * 53 % 360),
                                    Color(0.35f, 0.33f, 0.3f, 0.5f),
                                    smoke,
                                    BillboardBlend::Alpha});
    }
}

} // namespace mordane::testing_scenes
