#include "app/render/occlusion_buffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mordane
{
namespace
{
constexpr float kFar = std::numeric_limits<float>::max();
// What the CPU's sums and the rasteriser's may differ by: a face must cover a cell with this
// much to spare (in cells), a mesh's cells reach this far past its bounds, and what covers it
// must stand nearer by this share of its distance.
constexpr float kEdgeMargin = 0.05f;
constexpr float kRectMargin = 0.05f;
constexpr float kDepthMargin = 1e-3f;

// Corners of a box face, in order round it: the face across `axis` on the `positive` side. A
// corner's bits say which of the half extents it takes with a plus (bit 0 x, 1 y, 2 z).
void FaceCorners(int axis, bool positive, int (&out)[4])
{
    const int a = 1 << ((axis + 1) % 3);
    const int b = 1 << ((axis + 2) % 3);
    const int base = positive ? 1 << axis : 0;
    out[0] = base;
    out[1] = base | a;
    out[2] = base | a | b;
    out[3] = base | b;
}

Vector4 Corner(int bits, const Vector3& half)
{
    return {(bits & 1) != 0 ? half.x : -half.x, (bits & 2) != 0 ? half.y : -half.y,
            (bits & 4) != 0 ? half.z : -half.z, 1.0f};
}

// Distance in front of the near plane, in clip units.
float InFront(const Vector4& clip)
{
    return clip.z + clip.w;
}
} // namespace

Vector2 OcclusionBuffer::ToCells(const Vector4& clip) const
{
    return {(clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width_),
            (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(height_)};
}

void OcclusionBuffer::Begin(const Matrix4& viewProjection, float aspect, const Vector3& eye)
{
    viewProjection_ = viewProjection;
    eye_ = eye;
    width_ = kWidth;
    height_ = std::clamp(static_cast<int>(std::lround(static_cast<float>(kWidth) / std::max(aspect, 1e-3f))),
                         1, 4 * kWidth);
    depth_.assign(static_cast<std::size_t>(width_ * height_), kFar);
    boxes_ = 0;
}

int OcclusionBuffer::AddBox(const Matrix4& model, const Vector3& half)
{
    Vector3 world[8];
    Vector4 clip[8];
    for (int i = 0; i < 8; ++i)
    {
        const Vector4 w = model * Corner(i, half);
        world[i] = Vector3(w);
        clip[i] = viewProjection_ * w;
    }
    const Vector3 center(model[3]);
    int cells = 0;
    for (int axis = 0; axis < 3; ++axis)
    {
        for (const bool positive : {false, true})
        {
            int corners[4];
            FaceCorners(axis, positive, corners);
            // Only the faces turned to the eye: behind each of them is a front face nearer.
            const Vector3& a = world[corners[0]];
            const Vector3 n = glm::cross(world[corners[1]] - a, world[corners[3]] - a);
            const float eyeSide = glm::dot(n, eye_ - a);
            const float centerSide = glm::dot(n, center - a);
            if (!(eyeSide * centerSide < 0.0f))
            {
                continue;
            }
            const Vector4 face[4] = {clip[corners[0]], clip[corners[1]], clip[corners[2]], clip[corners[3]]};
            cells += AddFace(face);
        }
    }
    ++boxes_;
    return cells;
}

int OcclusionBuffer::AddFloor(const Matrix4& model, const Vector3& half)
{
    const int bits[4] = {0, 1, 5, 4}; // round the face: -x-z, +x-z, +x+z, -x+z
    Vector3 world[4];
    Vector4 face[4];
    for (int i = 0; i < 4; ++i)
    {
        const Vector4 w = model * Corner(bits[i], {half.x, 0.0f, half.z});
        world[i] = Vector3(w);
        face[i] = viewProjection_ * w;
    }
    // Seen from above only: from below a floor is not drawn.
    const Vector3 up = glm::cross(world[3] - world[0], world[1] - world[0]);
    if (!(glm::dot(up, eye_ - world[0]) > 0.0f))
    {
        return 0;
    }
    ++boxes_;
    return AddFace(face);
}

SceneRect OcclusionBuffer::OpenBounds(float farDistance) const
{
    int x0 = width_;
    int y0 = height_;
    int x1 = 0;
    int y1 = 0;
    const float coveredBelow = farDistance / (1.0f + kDepthMargin);
    for (int y = 0; y < height_; ++y)
    {
        const float* row = &depth_[static_cast<std::size_t>(y * width_)];
        for (int x = 0; x < width_; ++x)
        {
            if (!(row[x] < coveredBelow))
            {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y + 1);
            }
        }
    }
    if (x1 <= x0)
    {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    const auto w = static_cast<float>(width_);
    const auto h = static_cast<float>(height_);
    return {static_cast<float>(x0) / w, static_cast<float>(y0) / h, static_cast<float>(x1) / w,
            static_cast<float>(y1) / h};
}

int OcclusionBuffer::AddFace(const Vector4 (&clip)[4])
{
    // Cut at the near plane: a wall the camera stands beside still covers what is ahead.
    Vector4 kept[8];
    int count = 0;
    for (int i = 0; i < 4; ++i)
    {
        const Vector4& p = clip[i];
        const Vector4& q = clip[(i + 1) % 4];
        const float dp = InFront(p);
        const float dq = InFront(q);
        if (dp >= 0.0f)
        {
            kept[count++] = p;
        }
        if ((dp >= 0.0f) != (dq >= 0.0f))
        {
            kept[count++] = p + (q - p) * (dp / (dp - dq));
        }
    }
    if (count < 3)
    {
        return 0;
    }
    ScreenPoint points[8];
    for (int i = 0; i < count; ++i)
    {
        const float w = kept[i].w;
        if (!(w > 0.0f))
        {
            return 0;
        }
        const Vector2 cell = ToCells(kept[i]);
        points[i] = {cell.x, cell.y, 1.0f / w};
    }
    float area = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const ScreenPoint& p = points[i];
        const ScreenPoint& q = points[(i + 1) % count];
        area += p.x * q.y - q.x * p.y;
    }
    if (std::fabs(area) < 1e-3f)
    {
        return 0;
    }
    if (area < 0.0f)
    {
        std::reverse(points, points + count);
    }

    // Each edge as a distance in cells, inside positive, taken at the corner of a cell where it is
    // least: a cell counts only when all of it is inside.
    struct Edge
    {
        float a, b, c;
    };
    Edge edges[8];
    float minX = kFar;
    float maxX = -kFar;
    float minY = kFar;
    float maxY = -kFar;
    for (int i = 0; i < count; ++i)
    {
        const ScreenPoint& p = points[i];
        const ScreenPoint& q = points[(i + 1) % count];
        const float length = std::hypot(q.x - p.x, q.y - p.y);
        if (length < 1e-6f)
        {
            edges[i] = {0.0f, 0.0f, 1.0f};
            continue;
        }
        const float a = -(q.y - p.y) / length;
        const float b = (q.x - p.x) / length;
        edges[i] = {a, b, -(a * p.x + b * p.y) + std::min(a, 0.0f) + std::min(b, 0.0f) - kEdgeMargin};
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }

    // 1 / distance is a plane over the screen: fitted through the widest triangle of the fan.
    int best = 1;
    float bestArea = 0.0f;
    for (int i = 1; i + 1 < count; ++i)
    {
        const float t = std::fabs((points[i].x - points[0].x) * (points[i + 1].y - points[0].y) -
                                  (points[i + 1].x - points[0].x) * (points[i].y - points[0].y));
        if (t > bestArea)
        {
            bestArea = t;
            best = i;
        }
    }
    const ScreenPoint& p0 = points[0];
    const ScreenPoint& p1 = points[best];
    const ScreenPoint& p2 = points[best + 1];
    const float det = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    if (std::fabs(det) < 1e-6f)
    {
        return 0;
    }
    const float dq1 = p1.inverseW - p0.inverseW;
    const float dq2 = p2.inverseW - p0.inverseW;
    const float slopeX = (dq1 * (p2.y - p0.y) - dq2 * (p1.y - p0.y)) / det;
    const float slopeY = ((p1.x - p0.x) * dq2 - (p2.x - p0.x) * dq1) / det;
    // Least over a cell: at the corner the slopes point away from.
    const float base =
        p0.inverseW - slopeX * p0.x - slopeY * p0.y + std::min(slopeX, 0.0f) + std::min(slopeY, 0.0f);

    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY)) - 1);
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(maxX)) - 1);
    int cells = 0;
    for (int y = y0; y <= y1; ++y)
    {
        // The run of the row every edge lets through.
        float from = static_cast<float>(x0);
        float to = static_cast<float>(x1);
        const float fy = static_cast<float>(y);
        for (int i = 0; i < count && from <= to; ++i)
        {
            const Edge& e = edges[i];
            const float rest = e.b * fy + e.c; // a x + rest >= 0
            if (e.a > 1e-9f)
            {
                from = std::max(from, std::ceil(-rest / e.a));
            }
            else if (e.a < -1e-9f)
            {
                to = std::min(to, std::floor(-rest / e.a));
            }
            else if (rest < 0.0f)
            {
                to = from - 1.0f;
            }
        }
        if (from > to)
        {
            continue;
        }
        float* row = &depth_[static_cast<std::size_t>(y * width_)];
        const float rowBase = base + slopeY * fy;
        for (int x = static_cast<int>(from); x <= static_cast<int>(to); ++x)
        {
            const float inverseW = rowBase + slopeX * static_cast<float>(x);
            if (inverseW > 0.0f)
            {
                row[x] = std::min(row[x], 1.0f / inverseW);
            }
        }
        cells += static_cast<int>(to - from) + 1;
    }
    return cells;
}

bool OcclusionBuffer::Hidden(const Matrix4& model, const Vector3& half) const
{
    if (boxes_ == 0)
    {
        return false;
    }
    float minX = kFar;
    float maxX = -kFar;
    float minY = kFar;
    float maxY = -kFar;
    float nearest = kFar;
    const Matrix4 toClip = viewProjection_ * model;
    for (int i = 0; i < 8; ++i)
    {
        const Vector4 clip = toClip * Corner(i, half);
        if (InFront(clip) < 0.0f || !(clip.w > 0.0f))
        {
            return false;
        }
        const Vector2 cell = ToCells(clip);
        minX = std::min(minX, cell.x);
        maxX = std::max(maxX, cell.x);
        minY = std::min(minY, cell.y);
        maxY = std::max(maxY, cell.y);
        nearest = std::min(nearest, clip.w);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX - kRectMargin)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(maxX + kRectMargin)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY - kRectMargin)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::floor(maxY + kRectMargin)));
    // (Wholly off the screen: nothing of it is drawn either way.)
    const float coverBelow = nearest / (1.0f + kDepthMargin);
    for (int y = y0; y <= y1; ++y)
    {
        const float* row = &depth_[static_cast<std::size_t>(y * width_)];
        for (int x = x0; x <= x1; ++x)
        {
            if (!(row[x] < coverBelow))
            {
                return false;
            }
        }
    }
    return true;
}

} // namespace mordane
