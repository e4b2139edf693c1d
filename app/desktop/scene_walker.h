#pragma once
// Describes the engine's scene to the renderer, once a frame: every shown mesh, the main camera,
// the sun and the nearest point lights, the particles, the look of the sky, and the UI with the
// minimap's dots drawn into the HUD's map. The frame's storage is reused, so once the first
// frames have sized it a walk allocates nothing of its own.
#include "kits/minimap/minimap.h"
#include "app/desktop/ui_reader.h"
#include "app/render/frame_desc.h"

#include <vector>

namespace mordane
{

class Camera;
class GameObject;
class Light;
class MeshRenderer;
class ParticleSystem;
class SpriteLibrary;

// What the last walk saw, for tests and the console.
struct WalkCounts
{
    int meshes = 0;
    int viewModelMeshes = 0; // the held weapon, drawn in a layer of its own over the world
    int pointLights = 0;     // all of them; the frame keeps the nearest kMaxPointLights
    int particles = 0;
    int uiPieces = 0;
    int minimapDots = 0;
};

class SceneWalker
{
  public:
    static constexpr int kMaxPointLights = 8;
    // Metres from the player to the map's rim; farther markers sit on the rim.
    static constexpr float kMinimapRangeMetres = 60.0f;
    static constexpr float kMinimapDotPixels = 11.0f; // canvas pixels

    // Sprites are looked up by name in `sprites` (null: every UI image is a plain rectangle).
    explicit SceneWalker(const SpriteLibrary* sprites = nullptr);

    // Fills `frame` (cleared first) from the current engine's scene. The UI is laid out for
    // Screen's size, which the window keeps at its drawable size.
    void Walk(FrameDesc& frame);

    const WalkCounts& counts() const { return counts_; }

  private:
    struct LightPick
    {
        float distanceSquared;
        PointLightDraw light;
    };

    // Walk's steps. SetCamera returns the eye the point lights are ranked from.
    Vector3 SetCamera(FrameDesc& frame, const Camera* camera);
    void AddObject(FrameDesc& frame, const GameObject& object, const Vector3& eye, bool& haveSun);
    void AddMesh(FrameDesc& frame, const MeshRenderer& mesh);
    void AddLight(FrameDesc& frame, const Light& light, const Vector3& eye, bool& haveSun);
    void AddParticles(FrameDesc& frame, const ParticleSystem& system);
    void KeepNearestLights(FrameDesc& frame);
    void AddUi(FrameDesc& frame);
    void AddMinimapDots(FrameDesc& frame, const UiPiece& area);
    SpriteId SpriteNamed(std::string_view name) const;

    const SpriteLibrary* sprites_;
    SpriteId smoke_ = kNoSprite;
    SpriteId circle_ = kNoSprite;
    UiReader ui_;
    std::vector<LightPick> lights_;
    std::vector<MinimapMarker> markers_; // reused every frame
    WalkCounts counts_;
};

} // namespace mordane
