/*
 * Rebuilds a frame description from the live scene for the renderer to draw. Walk clears the
 * frame, sets the lighting and camera, then visits the active objects and turns their meshes,
 * lights and particle systems into draw entries. Point lights are gathered in a list first and
 * trimmed to the nearest once the visit is over, and the UI pieces follow, with minimap dots added
 * right after the area they belong to. The member lists and counts are working state of one walk,
 * so a walker serves one Walk at a time.
 */
#include "app/desktop/scene_walker.h"

#include "app/render/sprite_library.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/render_settings.h"
#include "kits/minimap/minimap.h"

#include <algorithm>

namespace mordane
{
namespace
{
// The renderer's ambient pair around the scene's one ambient colour: a cooler sky above and a
// warmer, darker bounce from the ground.
constexpr Vector3 kSkyAmbientFactor{1.19f, 1.25f, 1.31f};
constexpr Vector3 kGroundAmbientFactor{0.86f, 0.73f, 0.54f};
constexpr float kSkyGroundFactor = 0.5f;
// Glass shows what is behind it however it was tinted.
constexpr float kGlassAlpha = 0.35f;
// Below half a step of an 8-bit channel nothing shows.
constexpr float kInvisibleAlpha = 0.5f / 255.0f;

// Scales the colour channels only; alpha is forced to 1 whatever the input holds.
Color Scaled(const Color& c, const Vector3& f)
{
    return {c.r * f.x, c.g * f.y, c.b * f.z, 1.0f};
}

// The engine's cylinder is 1 m tall and its plane 1 m square; the renderer's are 2 m and 10 m.
Matrix4 MeshFit(MeshKind kind)
{
    // Each factor is the engine's size over the renderer's: 1 m / 2 m = 0.5 for the cylinder's
    // height, 1 m / 10 m = 0.1 for the plane's sides. Other shapes pass through unscaled.
    switch (kind)
    {
    case MeshKind::Cylinder:
        return glm::scale(Matrix4(1.0f), Vector3(1.0f, 0.5f, 1.0f));
    case MeshKind::Plane:
        return glm::scale(Matrix4(1.0f), Vector3(0.1f, 1.0f, 0.1f));
    default:
        return Matrix4(1.0f);
    }
}

RenderMesh MeshOf(MeshKind kind)
{
    switch (kind)
    {
    case MeshKind::Box:
        return RenderMesh::Box;
    case MeshKind::Sphere:
        return RenderMesh::Sphere;
    case MeshKind::Cylinder:
        return RenderMesh::Cylinder;
    case MeshKind::Capsule:
        return RenderMesh::Capsule;
    case MeshKind::Plane:
        return RenderMesh::Plane;
    }
    // Reached only by a value that no case names, which is then drawn as a box.
    return RenderMesh::Box;
}

// Skin, cloth, glass and lamps have no texture of their own: their colour carries them.
RenderMaterial MaterialOf(MaterialKind kind)
{
    switch (kind)
    {
    case MaterialKind::Concrete:
        return RenderMaterial::Concrete;
    case MaterialKind::Brick:
        return RenderMaterial::Brick;
    case MaterialKind::Metal:
        return RenderMaterial::Metal;
    case MaterialKind::Sand:
        return RenderMaterial::Sand;
    case MaterialKind::Camouflage:
        return RenderMaterial::Camouflage;
    case MaterialKind::Wood:
        return RenderMaterial::Wood;
    default:
        return RenderMaterial::Plain;
    }
}

FillMethod FillOf(UiPiece::Fill fill)
{
    switch (fill)
    {
    case UiPiece::Fill::None:
        return FillMethod::None;
    case UiPiece::Fill::Horizontal:
        return FillMethod::Horizontal;
    case UiPiece::Fill::Vertical:
        return FillMethod::Vertical;
    case UiPiece::Fill::Radial360:
        return FillMethod::Radial360;
    }
    return FillMethod::None;
}

UiRect RectOf(const UiBox& b)
{
    return {b.x, b.y, b.width, b.height};
}

void SetLighting(FrameDesc& frame, const Camera* camera)
{
    SceneLighting& l = frame.lighting;
    // Starting from fresh defaults keeps the last frame's sun from lingering when its light has
    // gone.
    l = SceneLighting{};
    l.skyAmbient = Scaled(RenderSettings::ambient, kSkyAmbientFactor);
    l.groundAmbient = Scaled(RenderSettings::ambient, kGroundAmbientFactor);
    l.fog = RenderSettings::fogDensity > 0.0f;
    l.fogColor = RenderSettings::fogColor;
    l.fogDensity = RenderSettings::fogDensity;
    l.skyTop = RenderSettings::skyTop;
    l.skyHorizon = RenderSettings::skyHorizon;
    const Color& h = RenderSettings::skyHorizon;
    l.skyGround = {h.r * kSkyGroundFactor, h.g * kSkyGroundFactor, h.b * kSkyGroundFactor, 1.0f};
    // Without a sun the scene lives on its ambient light alone.
    l.sunIntensity = 0.0f;
    // AddLight switches the disc and the intensity back on if the visit finds a directional light,
    // so this has to run before the objects are visited.
    l.sunDisc = false;
    frame.clearColor = camera != nullptr ? camera->backgroundColor : RenderSettings::skyHorizon;
}
} // namespace

// The library may be null. The two sprites used for particles and minimap dots are looked up once
// here, so the per-particle and per-marker loops need no search by name.
SceneWalker::SceneWalker(const SpriteLibrary* sprites) : sprites_(sprites)
{
    if (sprites_ != nullptr)
    {
        smoke_ = sprites_->Find(kSpriteSmoke);
        circle_ = sprites_->Find(kSpriteCircle);
    }
}

// Gives kNoSprite for an empty name or when there is no library, so a result other than kNoSprite
// means sprites_ is not null; AddUi relies on that.
SpriteId SceneWalker::SpriteNamed(std::string_view name) const
{
    return sprites_ != nullptr && !name.empty() ? sprites_->Find(name) : kNoSprite;
}

void SceneWalker::Walk(FrameDesc& frame)
{
    frame.Clear();
    counts_ = {};
    lights_.clear();
    const Camera* camera = Camera::main();
    SetLighting(frame, camera);
    // The eye position must be known before the visit, because AddLight measures each point
    // light's distance from it.
    const Vector3 eye = SetCamera(frame, camera);
    bool haveSun = false;
    Engine::Current().ForEachObject(
        [&](GameObject& object)
        {
            if (object.activeInHierarchy())
            {
                AddObject(frame, object, eye, haveSun);
            }
        });
    // Has to wait until every object has been visited: a light found last may be the nearest.
    KeepNearestLights(frame);
    AddUi(frame);
}

Vector3 SceneWalker::SetCamera(FrameDesc& frame, const Camera* camera)
{
    if (camera == nullptr)
    {
        // With no camera the frame gets no camera data, and light distances are measured from the
        // world's origin.
        return Vector3{0.0f};
    }
    const Transform& t = camera->transform();
    frame.hasCamera = true;
    frame.camera.position = t.position();
    frame.camera.rotation = t.rotation();
    frame.camera.fovY = camera->fieldOfView;
    frame.camera.nearClip = camera->nearClipPlane;
    frame.camera.farClip = camera->farClipPlane;
    frame.camera.aspect = camera->aspect;
    return frame.camera.position;
}

void SceneWalker::AddObject(FrameDesc& frame, const GameObject& object, const Vector3& eye, bool& haveSun)
{
    for (const auto& owned : object.components())
    {
        const Component* c = owned.get();
        // The object being active is not enough: a component can be switched off by itself.
        if (!c->isActiveAndEnabled())
        {
            continue;
        }
        // The first matching type wins and components of other types are passed over. One object
        // can add several entries, such as a lamp with both a mesh and a light.
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c))
        {
            AddMesh(frame, *mesh);
        }
        else if (const auto* light = dynamic_cast<const Light*>(c))
        {
            AddLight(frame, *light, eye, haveSun);
        }
        else if (const auto* system = dynamic_cast<const ParticleSystem*>(c))
        {
            AddParticles(frame, *system);
        }
    }
}

void SceneWalker::AddMesh(FrameDesc& frame, const MeshRenderer& mesh)
{
    if (mesh.color.a <= kInvisibleAlpha)
    {
        return;
    }
    MeshDraw draw;
    draw.mesh = MeshOf(mesh.mesh);
    // The fit sits on the right so that it acts first, resizing the renderer's mesh in its own
    // space before the object's scale, rotation and position apply.
    draw.model = mesh.ModelMatrix() * MeshFit(mesh.mesh);
    draw.material = MaterialOf(mesh.material);
    draw.tint = mesh.color;
    draw.viewModel = mesh.viewModel;
    draw.castShadows = mesh.castShadows;
    if (mesh.material == MaterialKind::Glass)
    {
        // A ceiling, not a fixed value: glass at alpha 0.8 comes down to 0.35, while glass at 0.2
        // stays at 0.2.
        draw.tint.a = std::min(draw.tint.a, kGlassAlpha);
    }
    frame.meshes.push_back(draw);
    ++counts_.meshes;
    // View-model meshes are counted here as well as in the total above.
    counts_.viewModelMeshes += mesh.viewModel ? 1 : 0;
}

void SceneWalker::AddLight(FrameDesc& frame, const Light& light, const Vector3& eye, bool& haveSun)
{
    // The first directional light is the sun; the others add nothing.
    if (light.type == LightType::Directional)
    {
        // haveSun is shared across the whole visit, so which light becomes the sun depends on the
        // order in which ForEachObject reaches them.
        if (!haveSun)
        {
            haveSun = true;
            frame.lighting.sunDirection = light.transform().forward();
            frame.lighting.sunColor = light.color;
            frame.lighting.sunIntensity = light.intensity;
            frame.lighting.sunDisc = true;
        }
        return;
    }
    const Vector3 p = light.transform().position();
    // Squared distance orders the lights just as well and saves a square root. Any light that is
    // not directional ends up here as a point light.
    lights_.push_back({glm::length2(p - eye), {p, light.color, light.intensity, light.range}});
    ++counts_.pointLights;
}

void SceneWalker::AddParticles(FrameDesc& frame, const ParticleSystem& system)
{
    const BillboardBlend blend = system.additive ? BillboardBlend::Additive : BillboardBlend::Alpha;
    // Additive particles are drawn without a sprite; the others use the smoke one.
    const SpriteId sprite = system.additive ? kNoSprite : smoke_;
    for (const Particle& p : system.particles())
    {
        frame.billboards.push_back({p.position, system.SizeAt(p), p.spin, system.ColorAt(p), sprite, blend});
    }
    counts_.particles += static_cast<int>(system.particles().size());
}

void SceneWalker::KeepNearestLights(FrameDesc& frame)
{
    // The nearest flashes light the scene; the renderer trims further by quality.
    const auto keep = std::min<std::size_t>(lights_.size(), kMaxPointLights);
    // Only the first `keep` places need sorting; the order of the rest is unspecified and they are
    // not read. `keep` never exceeds the list's size, so a short or empty list is fine.
    std::partial_sort(lights_.begin(), lights_.begin() + static_cast<std::ptrdiff_t>(keep), lights_.end(),
                      [](const LightPick& a, const LightPick& b)
                      { return a.distanceSquared < b.distanceSquared; });
    for (std::size_t i = 0; i < keep; ++i)
    {
        frame.lights.push_back(lights_[i].light);
    }
}

void SceneWalker::AddUi(FrameDesc& frame)
{
    // Entries are pushed in the order Read gives them, which keeps the pieces' stacking order.
    for (const UiPiece& p : ui_.Read())
    {
        // Faded-out flashes and covers draw nothing but still cost a full-screen blend.
        if (p.color.a <= kInvisibleAlpha && !p.minimapArea)
        {
            // A minimap area gets past this test even when fully transparent, because its dots are
            // added further down the loop.
            continue;
        }
        UiDraw d;
        d.rect = RectOf(p.box);
        d.color = p.color;
        d.rotation = p.rotation;
        d.clip = p.clipped;
        d.clipRect = RectOf(p.clip);
        if (p.kind == UiPiece::Kind::Text)
        {
            d.kind = UiKind::Text;
            d.text = p.text;
            d.fontSize = p.fontSize;
            d.bold = p.bold;
            d.anchor = p.alignment;
            d.wrap = p.wrap;
            d.lineSpacing = p.lineSpacing;
        }
        else
        {
            d.kind = UiKind::Quad;
            d.sprite = SpriteNamed(p.sprite);
            d.sliced = p.sliced;
            d.soft = p.soft;
            d.sliceScale = p.scale;
            d.fill = FillOf(p.fill);
            d.fillAmount = p.fillAmount;
            d.fillOrigin = p.fillOrigin;
            d.fillClockwise = p.fillClockwise;
            if (p.preserveAspect && d.sprite != kNoSprite)
            {
                // The sprite at its own shape, as large as fits, centred in the rect.
                const Sprite* s = sprites_->Get(d.sprite);
                if (s != nullptr && s->width > 0 && s->height > 0 && d.rect.width > 0.0f &&
                    d.rect.height > 0.0f)
                {
                    // A 200 x 100 sprite in a 100 x 100 rect has aspect 2: the width is min(100,
                    // 200) = 100, the height 50, and the rect moves down by 25 to stay centred.
                    const float aspect = static_cast<float>(s->width) / static_cast<float>(s->height);
                    const float w = std::min(d.rect.width, d.rect.height * aspect);
                    const float h = w / aspect;
                    d.rect = {d.rect.x + (d.rect.width - w) * 0.5f, d.rect.y + (d.rect.height - h) * 0.5f, w,
                              h};
                }
            }
        }
        frame.ui.push_back(d);
        ++counts_.uiPieces;
        if (p.minimapArea)
        {
            // Added straight after the area itself, so the dots lie over it but under the pieces
            // that follow.
            AddMinimapDots(frame, p);
        }
    }
}

void SceneWalker::AddMinimapDots(FrameDesc& frame, const UiPiece& area)
{
    const MinimapCentre centre = Minimap::Centre();
    if (!centre.valid)
    {
        return;
    }
    const float radius = std::min(area.box.width, area.box.height) * 0.5f;
    const float dot = kMinimapDotPixels * area.scale;
    // Dots stay inside the round map: their centres within the rim less half a dot.
    const float reach = std::max(radius - dot * 0.75f, 0.0f);
    // A marker at exactly kMinimapRangeMetres lands on the reach. With a radius of 60 and dots of
    // 8 pixels, the reach is 60 - 6 = 54.
    const float pixelsPerMetre = reach / kMinimapRangeMetres;
    const float cx = area.box.x + area.box.width * 0.5f;
    const float cy = area.box.y + area.box.height * 0.5f;
    Minimap::CollectMarkers(markers_);
    for (const MinimapMarker& m : markers_)
    {
        if (m.kind == MarkerKind::Player)
        {
            continue; // the HUD's own arrow marks the player at the centre
        }
        Vector2 onMap = Minimap::ToMapPlane(m.position, centre) * pixelsPerMetre;
        if (const float len = glm::length(onMap); len > reach)
        {
            // A marker out of range slides in to the edge and keeps its direction: (90, 120) is
            // 150 long, so with a reach of 50 it becomes (30, 40).
            onMap *= reach / len;
        }
        UiDraw d;
        d.kind = UiKind::Quad;
        // Ahead of the player is up on the map; the screen counts y downwards.
        d.rect = {cx + onMap.x - dot * 0.5f, cy - onMap.y - dot * 0.5f, dot, dot};
        d.color = m.color;
        d.sprite = circle_;
        // The dots take over the area's clipping, so they are cut off wherever the map is.
        d.clip = area.clipped;
        d.clipRect = RectOf(area.clip);
        frame.ui.push_back(d);
        ++counts_.minimapDots;
    }
}

} // namespace mordane
