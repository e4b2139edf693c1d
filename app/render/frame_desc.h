#pragma once
// What one frame shows, as plain data: the scene walker fills it from the engine's objects and
// the renderer draws it. Clear() keeps the vectors' storage, so a frame allocates nothing once
// the first few frames have sized them.
#include <string_view>
#include <vector>

#include "app/render/font.h"
#include "app/render/material.h"
#include "app/render/mesh.h"
#include "app/render/sprite_library.h"
#include "engine/core/math.h"

namespace mordane
{

struct MeshDraw
{
    RenderMesh mesh = RenderMesh::Box;
    Matrix4 model{1.0f};
    RenderMaterial material = RenderMaterial::Plain;
    Color tint; // multiplies the texture; alpha below 1 draws it see-through, after the solid ones
    // The held weapon: drawn in front of the whole world (a slice of depth of its own) with a
    // near plane of its own, so it never sinks into a wall; lit by the sun and the ambient, in no
    // shadow.
    bool viewModel = false;
    bool castShadows = true; // false: lit and shadowed, but throws no shadow of its own
};

struct PointLightDraw
{
    Vector3 position;
    Color color;
    float intensity = 1.0f;
    float range = 10.0f; // metres; no light at all beyond it
};

enum class BillboardBlend : std::uint8_t
{
    Additive, // fire, flashes, sparks
    Alpha,    // smoke, dust
};

// A camera-facing square: one particle.
struct BillboardDraw
{
    Vector3 position;
    float size = 1.0f;     // metres across
    float rotation = 0.0f; // degrees, around the view direction
    Color color;
    SpriteId sprite = kNoSprite; // kNoSprite: the soft round particle
    BillboardBlend blend = BillboardBlend::Additive;
};

struct CameraDesc
{
    Vector3 position;
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f}; // looks along its +Z, +Y up
    float fovY = 60.0f;                          // degrees, vertical
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float aspect = 0.0f; // width / height; 0 follows the drawable
};

struct SceneLighting
{
    Vector3 sunDirection{-0.4f, -0.8f, 0.45f}; // the way the sunlight travels
    Color sunColor{1.0f, 0.94f, 0.82f};
    float sunIntensity = 1.0f;
    Color skyAmbient{0.50f, 0.55f, 0.63f};    // light from above
    Color groundAmbient{0.36f, 0.32f, 0.26f}; // light bounced from below
    bool fog = true;
    Color fogColor{0.70f, 0.74f, 0.78f};
    float fogDensity = 0.012f; // per metre, squared-exponential
    Color skyTop{0.25f, 0.45f, 0.75f};
    Color skyHorizon{0.72f, 0.78f, 0.84f};
    Color skyGround{0.40f, 0.38f, 0.34f};
    bool sunDisc = true;
};

enum class UiKind : std::uint8_t
{
    Quad,
    Text,
};

// How an image shows a fill amount below 1, as the UI names its fill methods.
enum class FillMethod : std::uint8_t
{
    None,
    Horizontal, // origin 0 left, 1 right
    Vertical,   // origin 0 bottom, 1 top
    Radial360,  // origin 0 bottom, 1 right, 2 top, 3 left
};

// Drawable pixels, top-left origin, y down.
struct UiRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// One UI element, drawn in the order given: a coloured or sprite quad, or a text.
struct UiDraw
{
    UiKind kind = UiKind::Quad;
    UiRect rect;
    Color color;
    bool clip = false; // draw only inside clipRect (scroll views)
    UiRect clipRect;

    // Quads.
    SpriteId sprite = kNoSprite; // kNoSprite: a plain coloured rectangle
    bool sliced = false;         // nine-slice with the sprite's border
    float sliceScale = 1.0f;     // screen pixels per sprite pixel in the border
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float rotation = 0.0f; // degrees clockwise on screen, around the rect's centre
    // Smooth enough to be drawn with the 3D scene at its render scale: the leading soft quads of
    // the list (nothing under them) are, so long as they clip nothing.
    bool soft = false;

    // Texts. The characters must stay alive until Render returns.
    std::string_view text;
    float fontSize = 14.0f; // pixels
    bool bold = false;
    Text::Alignment anchor = Text::Alignment::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    float shadowOffset = 0.0f; // pixels down and right; 0 for no shadow
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.6f};
};

struct FrameDesc
{
    bool hasCamera = false; // without one only the clear colour and the UI are drawn
    CameraDesc camera;
    SceneLighting lighting;
    bool drawSky = true;
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<MeshDraw> meshes;
    std::vector<PointLightDraw> lights;
    std::vector<BillboardDraw> billboards;
    std::vector<UiDraw> ui;

    void Clear()
    {
        hasCamera = false;
        meshes.clear();
        lights.clear();
        billboards.clear();
        ui.clear();
    }
};

} // namespace mordane
