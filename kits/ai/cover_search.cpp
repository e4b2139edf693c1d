/*
 * Samples points around the enemy ring by ring, nearest first, and keeps the lowest-scoring one
 * that passes the tests. Arithmetic comes before physics, so a point that cannot beat the best so
 * far costs no ray. No state is kept between calls.
 */
#include "kits/ai/cover_search.h"

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "kits/ai/ai_names.h"

namespace mordane
{
namespace
{
bool IsStatic(const RaycastHit& hit)
{
    // A walking character or a body moved by physics may leave, so neither counts as a wall.
    if (hit.collider == nullptr || dynamic_cast<const CharacterController*>(hit.collider) != nullptr)
    {
        return false;
    }
    return hit.rigidbody == nullptr || hit.rigidbody->isKinematic();
}
} // namespace

bool CoverSearch::HiddenFrom(const Vector3& eye, const Vector3& point, float wallReach)
{
    const Vector3 to = point - eye;
    const float distance = glm::length(to);
    if (distance < 1e-3f)
    {
        return false;
    }
    RaycastHit hit;
    if (!Physics::Raycast(eye, to / distance, hit, distance, ai::kSightBlockers,
                          QueryTriggerInteraction::Ignore))
    {
        return false;
    }
    // The wall must be near the point: with the point 10 m away, a hit at 8.5 m leaves 1.5 m and
    // passes, while one at 7 m leaves 3 m and fails.
    return IsStatic(hit) && distance - hit.distance <= wallReach;
}

std::optional<Vector3> CoverSearch::Find(const CoverQuery& q)
{
    std::optional<Vector3> best;
    float bestScore = 0.0f;
    for (int r = 1; r <= kRings; ++r)
    {
        const float ring = q.radius * static_cast<float>(r) / kRings;
        for (int i = 0; i < kDirections; ++i)
        {
            const float angle =
                (q.firstAngleDegrees + 360.0f * static_cast<float>(i) / kDirections) * kDeg2Rad;
            const Vector3 way(std::sin(angle), 0.0f, std::cos(angle));
            const Vector3 point = q.from + way * ring;
            Vector3 flatToThreat = q.threatEye - point;
            flatToThreat.y = 0.0f;
            const float threatDistance = glm::length(flatToThreat);
            if (threatDistance < kMinThreatMetres)
            {
                continue;
            }
            // Lower is better: a 7 m run ending 10 m from the threat, with 12 m preferred, scores
            // 7 + 0.3 * 2 = 7.6.
            const float score = ring + 0.3f * std::fabs(threatDistance - q.preferredThreatDistance);
            // A tie keeps the earlier point, which is never on a farther ring.
            if (best && score >= bestScore)
            {
                continue;
            }
            if (!HiddenFrom(q.threatEye, point + vec3::up * kChestHeightMetres, kWallReachMetres))
            {
                continue;
            }
            // A straight walk there, a little past the point, so it is not inside a wall.
            const Vector3 knee = q.from + vec3::up * kWalkProbeHeightMetres;
            if (Physics::Raycast(knee, way, ring + kRoomRadiusMetres, ai::kSightBlockers,
                                 QueryTriggerInteraction::Ignore))
            {
                continue;
            }
            // The wall ray and the walk ray are thin lines; this sphere finds geometry beside them
            // that would leave no room to stand.
            if (!Physics::OverlapSphere(point + vec3::up * kChestHeightMetres, kRoomRadiusMetres,
                                        ai::kSightBlockers, QueryTriggerInteraction::Ignore)
                     .empty())
            {
                continue;
            }
            best = point;
            bestScore = score;
        }
    }
    return best;
}

} // namespace mordane
