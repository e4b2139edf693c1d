#pragma once
// The surface looks of the world. Each material is a tileable texture made in code at start-up
// (colour in RGB, relief height in A) plus a few lighting numbers.
#include <cstdint>
#include <string_view>

#include "app/render/image.h"

namespace mordane
{

enum class RenderMaterial : std::uint8_t
{
    Plain, // tint only, with a faint grain so big surfaces are not flat
    Concrete,
    Brick,
    Metal,
    Sand,
    Camouflage,
    Wood,
    Grass,
    Asphalt,
    Count,
};

inline constexpr int kRenderMaterialCount = static_cast<int>(RenderMaterial::Count);

// Lower-case names as content writes them ("concrete", "camouflage", ...); false for others.
bool ParseRenderMaterial(std::string_view name, RenderMaterial& out);
std::string_view RenderMaterialName(RenderMaterial kind);

struct MaterialLook
{
    float tileMetres;   // one texture repeat covers this many metres of surface
    float specular;     // strength of the sun's highlight, 0..1
    float shininess;    // Blinn-Phong exponent
    float reliefMetres; // depth of the relief stored in A (mortar joints, seams, grain)
};

const MaterialLook& LookOf(RenderMaterial kind);

// Fills `out` with the size x size tile of `kind` (size a power of two, at least 16). The same
// kind and size always give the same pixels.
void GenerateMaterialImage(RenderMaterial kind, int size, RgbaImage& out);

} // namespace mordane
