/*
 * Keeps the session's markers as handles and turns them into what a map draws. Registering,
 * unregistering and counting drop dead handles, while the reading methods merely skip them. Centre
 * picks the viewpoint, and ToMapPlane turns world points into its frame.
 */
#include "kits/minimap/minimap.h"

#include "engine/core/game_object.h"
#include "engine/core/session.h"
#include "engine/core/tags.h"
#include "kits/minimap/map_marker.h"

#include <algorithm>

namespace mordane
{
namespace
{
// The game session's markers, as handles so markers of an old scene read empty.
struct MarkerRegistry
{
    std::vector<Handle<MapMarker>> markers;
    Handle<Transform> centre;
};

std::vector<Handle<MapMarker>>& Registry()
{
    return Session::Get<MarkerRegistry>().markers;
}

Handle<Transform>& ExplicitCentre()
{
    return Session::Get<MarkerRegistry>().centre;
}

void Prune()
{
    auto& reg = Registry();
    reg.erase(std::remove_if(reg.begin(), reg.end(), [](const Handle<MapMarker>& h) { return !h; }),
              reg.end());
}

// Yaw comes from the forward vector's ground part: facing +z gives 0 degrees, facing +x gives 90.
MinimapCentre CentreOf(const Transform& t)
{
    const Vector3 f = t.forward();
    return {true, t.position(), std::atan2(f.x, f.z) * kRad2Deg};
}
} // namespace

void Minimap::Register(MapMarker* marker)
{
    Prune();
    // Duplicates are not filtered: a marker registered twice is listed twice until Unregister
    // removes both entries.
    Registry().emplace_back(marker);
}

void Minimap::Unregister(MapMarker* marker)
{
    auto& reg = Registry();
    reg.erase(std::remove_if(reg.begin(), reg.end(),
                             [marker](const Handle<MapMarker>& h) { return !h || h.Get() == marker; }),
              reg.end());
}

std::size_t Minimap::RegisteredCount()
{
    Prune();
    return Registry().size();
}

std::vector<MinimapMarker> Minimap::Markers()
{
    std::vector<MinimapMarker> out;
    CollectMarkers(out);
    return out;
}

void Minimap::CollectMarkers(std::vector<MinimapMarker>& out)
{
    out.clear();
    for (const Handle<MapMarker>& h : Registry())
    {
        const MapMarker* m = h.Get();
        if (m == nullptr || !m->isShown())
        {
            continue;
        }
        Color c = m->color;
        // The fade scales the marker's own alpha, so 0.8 halfway through a fade to zero becomes
        // 0.4.
        c.a *= m->alpha();
        out.push_back({m->transform().position(), m->kind, c, m->isFading()});
    }
}

void Minimap::SetCentre(Transform* centre)
{
    ExplicitCentre() = Handle<Transform>(centre);
}

MinimapCentre Minimap::Centre()
{
    if (const Transform* t = ExplicitCentre().Get())
    {
        return CentreOf(*t);
    }
    for (const Handle<MapMarker>& h : Registry())
    {
        const MapMarker* m = h.Get();
        if (m != nullptr && m->kind == MarkerKind::Player && m->isShown())
        {
            return CentreOf(m->transform());
        }
    }
    if (const GameObject* player = GameObject::FindWithTag(tags::kPlayer))
    {
        return CentreOf(player->transform());
    }
    // Nothing to centre on: valid stays false, which callers need to check before using the
    // position.
    return {};
}

// Height is ignored. At yaw 90 the cosine is 0 and the sine 1, so a point 10 metres along +x,
// straight ahead, maps to (0, 10), and one 10 metres along +z maps to (-10, 0), on the left.
Vector2 Minimap::ToMapPlane(const Vector3& world, const MinimapCentre& centre)
{
    const float yaw = centre.yawDegrees * kDeg2Rad;
    const float dx = world.x - centre.position.x;
    const float dz = world.z - centre.position.z;
    // Undo the player's yaw: what lies ahead of the player goes up the map.
    const float c = std::cos(yaw);
    const float s = std::sin(yaw);
    return {dx * c - dz * s, dx * s + dz * c};
}

} // namespace mordane
