#pragma once
// A coarse picture of how near the biggest boxes in view (and the ground) stand, drawn on the CPU
// before the frame's draws, so that what stands wholly behind them is never handed to the
// rasteriser: in a street of boxes most of what the camera's frustum holds is behind the nearest
// walls. It also tells where the sky can show.
//
// It errs one way only. A cell counts as covered when one face covers all of it, at the face's
// farthest distance there; a mesh is hidden only when every cell its bounds could touch is
// covered nearer than the nearest point of its bounds. So the picture is the same with it as
// without; it only draws less.
#include <vector>

#include "app/render/render_view.h"
#include "engine/core/math.h"

namespace mordane
{

class OcclusionBuffer
{
  public:
    // Cells across; the rows follow the view's aspect.
    static constexpr int kWidth = 128;

    // Starts a frame: `viewProjection` is the camera's (clip w the distance along the view,
    // clip z >= -w in front of the near plane), `aspect` its width over height, `eye` where it is.
    void Begin(const Matrix4& viewProjection, float aspect, const Vector3& eye);
    // A solid box, `model` placing the box of half extents `half` about its origin. Returns the
    // cells its faces were drawn over (a measure of the work).
    int AddBox(const Matrix4& model, const Vector3& half);
    // A floor: the face of half extents `half` (x and z) across its own y = 0, covering from above.
    int AddFloor(const Matrix4& model, const Vector3& half);
    // Whether the box of half extents `half` placed by `model` is wholly behind what was added.
    bool Hidden(const Matrix4& model, const Vector3& half) const;
    // The bounds, in fractions of the view from its lower left, of the cells not surely covered
    // nearer than `farDistance`: only inside can the sky show. Empty when every cell is covered.
    SceneRect OpenBounds(float farDistance) const;

    bool empty() const { return boxes_ == 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Distance of the nearest cover of cell (x, y), row 0 at the bottom; very far where none.
    float Depth(int x, int y) const { return depth_[static_cast<std::size_t>(y * width_ + x)]; }

  private:
    struct ScreenPoint
    {
        float x, y;     // in cells
        float inverseW; // 1 / distance
    };
    // A face drawn by its corners in the world, in order round it; clipped at the near plane.
    int AddFace(const Vector4 (&clip)[4]);
    // A point in front of the camera, in cells from the lower left.
    Vector2 ToCells(const Vector4& clip) const;

    Matrix4 viewProjection_{1.0f};
    Vector3 eye_{0.0f};
    int width_ = kWidth;
    int height_ = 1;
    int boxes_ = 0;
    std::vector<float> depth_;
};

} // namespace mordane
