#pragma once
// Where an enemy can hide from the player: points sampled on three rings around it, kept
// when a ray from the player's head to the point's chest height meets solid level geometry
// close to the point, the enemy can walk there in a straight line and there is room to stand.
// About a hundred short rays at worst, so the brain runs it now and then, never every frame.
#include "engine/core/math.h"

#include <optional>

namespace mordane
{

struct CoverQuery
{
    Vector3 from{0.0f};      // the enemy's feet
    Vector3 threatEye{0.0f}; // the player's head
    float radius = 7.0f;     // farthest it will run for cover
    float preferredThreatDistance = 12.0f;
    float firstAngleDegrees = 0.0f; // turns the sample rings, so searches differ
};

struct CoverSearch
{
    static constexpr int kDirections = 12;
    static constexpr int kRings = 3;
    static constexpr float kChestHeightMetres = 1.1f;
    // The wall that hides a point must stand within this much of it.
    static constexpr float kWallReachMetres = 2.0f;
    static constexpr float kMinThreatMetres = 4.0f;
    static constexpr float kRoomRadiusMetres = 0.35f;
    static constexpr float kWalkProbeHeightMetres = 0.55f;

    // The best hidden point (feet level), or nothing.
    static std::optional<Vector3> Find(const CoverQuery& query);
    // A ray from `eye` to `point` meets static level geometry first.
    static bool HiddenFrom(const Vector3& eye, const Vector3& point, float wallReach);
};

} // namespace mordane
