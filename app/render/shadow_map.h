#pragma once
// The sun's shadows: a depth picture of the world seen from the sun over the ground around the
// camera, looked up by every lit pixel.
#include <array>

#include "app/render/gl_context.h"
#include "app/render/render_view.h"

namespace mordane
{

// Where the sun's view sits this frame. `shadowMatrix` maps a world point to the map's texture
// coordinates (x, y) and depth (z), all 0..1 inside.
struct ShadowFrame
{
    Matrix4 lightViewProjection{1.0f};
    Matrix4 shadowMatrix{1.0f};
    std::array<Vector4, 6> planes{}; // of the sun's box, for picking the casters
    float texelMetres = 0.1f;        // one map texel on the ground
    Vector3 center{0.0f};            // of the box, in the sun's space, in whole texels
    Vector3 sunForward{0.0f};        // the sun's direction it was made for

    // `distance` metres of the view in front of the camera are covered; the box follows the
    // camera in whole texels so shadow edges do not crawl as it moves. Given the frame before,
    // the box stays where it was while the camera moves or turns only a little (a shake, a step),
    // so the map kept from that frame still serves.
    static ShadowFrame Fit(const RenderView& view, const Vector3& sunDirection, float distance, int mapSize,
                           const ShadowFrame* previous = nullptr);
    bool SphereInside(const Vector3& center, float radius) const;
};

class ShadowMap
{
  public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // (Re)makes the depth texture at `size` texels square; false when the driver refuses.
    bool Ensure(int size);
    void Release();
    // Binds its framebuffer and sets the viewport; the map keeps what it holds until cleared.
    void BeginDraw() const;
    void BindTexture(int unit) const;
    // Takes `other`'s depths (the same size), leaving its own framebuffer bound.
    void CopyFrom(const ShadowMap& other) const;
    int size() const { return size_; }

  private:
    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
    int size_ = 0;
};

} // namespace mordane
