#pragma once
// What a minimap marker stands for, and the colour the map draws each kind in.
#include "engine/core/math.h"

#include <string_view>

namespace mordane
{

enum class MarkerKind
{
    Enemy,
    Hostage,
    Target,
    Item,
    Player,
};

// Enemy red, hostage blue, target orange, item yellow, player white.
constexpr Color MarkerColor(MarkerKind kind)
{
    switch (kind)
    {
    case MarkerKind::Enemy:
        return {0.9f, 0.1f, 0.1f, 1.0f};
    case MarkerKind::Hostage:
        return {0.15f, 0.4f, 1.0f, 1.0f};
    case MarkerKind::Target:
        return {1.0f, 0.55f, 0.0f, 1.0f};
    case MarkerKind::Item:
        return {1.0f, 0.9f, 0.1f, 1.0f};
    case MarkerKind::Player:
        return {1.0f, 1.0f, 1.0f, 1.0f};
    }
    return Color::White();
}

constexpr std::string_view MarkerKindName(MarkerKind kind)
{
    switch (kind)
    {
    case MarkerKind::Enemy:
        return "enemy";
    case MarkerKind::Hostage:
        return "hostage";
    case MarkerKind::Target:
        return "target";
    case MarkerKind::Item:
        return "item";
    case MarkerKind::Player:
        return "player";
    }
    return "?";
}

} // namespace mordane
