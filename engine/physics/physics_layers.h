#pragma once
// The layers the game puts objects on, and the masks that filter physics queries by them.
// A collider sits on its game object's layer (0-31).
#include <cstdint>
#include <string_view>

namespace mordane
{

using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;

namespace layers
{
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2; // ray casts with the default mask pass through it
inline constexpr int kPlayer = 11;
inline constexpr int kNpcDamage = 13; // NPC damage receivers: bodies, hit zones
} // namespace layers

struct LayerName
{
    int layer;
    std::string_view name;
};

inline constexpr LayerName kLayerNames[] = {
    {layers::kDefault, "Default"},
    {layers::kIgnoreRaycast, "Ignore Raycast"},
    {layers::kPlayer, "Player"},
    {layers::kNpcDamage, "NpcDamage"},
};

inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr LayerMask kNoLayers = 0u;
inline constexpr LayerMask LayerBit(int layer)
{
    return LayerMask{1} << static_cast<unsigned>(layer);
}
// Every layer except "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~LayerBit(layers::kIgnoreRaycast);

// -1 for a name that is not in the table.
inline int NameToLayer(std::string_view name)
{
    for (const LayerName& entry : kLayerNames)
    {
        if (entry.name == name)
        {
            return entry.layer;
        }
    }
    return -1;
}

// Empty for a layer without a name.
inline std::string_view LayerToName(int layer)
{
    for (const LayerName& entry : kLayerNames)
    {
        if (entry.layer == layer)
        {
            return entry.name;
        }
    }
    return {};
}

} // namespace mordane
