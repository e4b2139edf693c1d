#pragma once
// The minimap's registry: every live marker, and where the map is centred. The renderer and the
// HUD read Markers() each frame; nothing here draws.
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "kits/minimap/marker_kind.h"

#include <vector>

namespace mordane
{

class MapMarker;
class Transform;

struct MinimapMarker
{
    Vector3 position{0.0f}; // world position of the marked object
    MarkerKind kind = MarkerKind::Item;
    Color color = Color::White(); // alpha already lowered while fading
    bool fading = false;
};

// The map's centre and which way is up on it: the player's position and yaw.
struct MinimapCentre
{
    bool valid = false;
    Vector3 position{0.0f};
    float yawDegrees = 0.0f;
};

class Minimap
{
  public:
    // Shown markers in the order they were made.
    static std::vector<MinimapMarker> Markers();
    // The same into `out` (cleared first), so a caller drawing every frame reuses its storage.
    static void CollectMarkers(std::vector<MinimapMarker>& out);

    // The transform the map turns with. Unset (or gone), the first shown player marker is used,
    // and without one the object tagged tags::kPlayer.
    static void SetCentre(Transform* centre);
    static MinimapCentre Centre();
    // A world point on the map plane around `centre`: +y ahead of the player, +x to the right,
    // in metres.
    static Vector2 ToMapPlane(const Vector3& world, const MinimapCentre& centre);

    // Called by MapMarker itself.
    static void Register(MapMarker* marker);
    static void Unregister(MapMarker* marker);
    static std::size_t RegisteredCount();
};

} // namespace mordane
