#pragma once
// The pictures the game draws its UI, overlays and particles with, made in code at start-up.
// All are white (or grey) with alpha so the UI colour tints them.
#include <span>
#include <string_view>

#include "app/render/image.h"

namespace mordane
{

// Pixels kept unstretched at each side when a sprite is drawn nine-sliced (buttons, panels).
struct SpriteBorder
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

inline constexpr std::string_view kSpriteWhite = "white";
inline constexpr std::string_view kSpriteCircle = "circle";
inline constexpr std::string_view kSpriteRing = "ring";
inline constexpr std::string_view kSpriteCrosshair = "crosshair";
inline constexpr std::string_view kSpriteHitMarker = "hitmarker";
inline constexpr std::string_view kSpriteRoundedButton = "rounded_button";
inline constexpr std::string_view kSpritePanel = "panel";
inline constexpr std::string_view kSpriteChoiceIdle = "choice_idle";
inline constexpr std::string_view kSpriteChoiceChosen = "choice_chosen";
inline constexpr std::string_view kSpriteSliderTrack = "slider_track";
inline constexpr std::string_view kSpriteSliderHandle = "slider_handle";
inline constexpr std::string_view kSpriteArrow = "arrow";
inline constexpr std::string_view kSpriteVignette = "vignette";
inline constexpr std::string_view kSpriteEdgeLeft = "edge_left";
inline constexpr std::string_view kSpriteEdgeRight = "edge_right";
inline constexpr std::string_view kSpriteEdgeTop = "edge_top";
inline constexpr std::string_view kSpriteEdgeBottom = "edge_bottom";
inline constexpr std::string_view kSpriteSoftParticle = "soft_particle";
inline constexpr std::string_view kSpriteSmoke = "smoke";
inline constexpr std::string_view kSpriteSpark = "spark";
inline constexpr std::string_view kSpriteWeaponPistol = "weapon_pistol";
inline constexpr std::string_view kSpriteWeaponKnife = "weapon_knife";
inline constexpr std::string_view kSpriteWeaponRifle = "weapon_rifle";
inline constexpr std::string_view kSpriteWeaponShotgun = "weapon_shotgun";
inline constexpr std::string_view kSpriteWeaponSniper = "weapon_sniper";
inline constexpr std::string_view kSpriteWeaponSmg = "weapon_smg";
inline constexpr std::string_view kSpriteWeaponLauncher = "weapon_launcher";
inline constexpr std::string_view kSpriteGrenade = "grenade";
inline constexpr std::string_view kSpriteMedikit = "medikit";

struct GeneratedSprite
{
    std::string_view name;
    int width;
    int height;
    SpriteBorder border;
    void (*paint)(RgbaImage& out); // out is already width x height, transparent
};

// Every generated sprite, in a fixed order.
std::span<const GeneratedSprite> GeneratedSprites();

// Paints the named generated sprite into `out` (resized); false for an unknown name.
bool PaintGeneratedSprite(std::string_view name, RgbaImage& out);

} // namespace mordane
