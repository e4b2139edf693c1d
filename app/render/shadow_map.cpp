#include "app/render/shadow_map.h"

#include <cmath>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

namespace mordane
{

namespace
{
// Casters this far behind the box (towards the sun) still throw their shadow into it.
constexpr float kCasterReachMetres = 60.0f;
} // namespace

ShadowFrame ShadowFrame::Fit(const RenderView& view, const Vector3& sunDirection, float distance, int mapSize,
                             const ShadowFrame* previous)
{
    ShadowFrame f;
    const Vector3 forward = Normalized(sunDirection);
    const Quaternion rotation =
        LookRotation(forward, std::fabs(forward.y) > 0.99f ? vec3::forward : vec3::up);
    const Matrix4 basis = glm::mat4_cast(rotation);
    const Matrix4 toLight = glm::transpose(basis); // rotation only: the inverse is the transpose
    // A circle around the part of the view that needs shadows, so turning the camera does not
    // change the box's size.
    const float radius = distance * 0.5f * 1.15f;
    const Vector3 center = view.position + view.forward * (distance * 0.5f);
    Vector3 c = Vector3(toLight * Vector4(center, 1.0f));
    f.texelMetres = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    c.x = std::floor(c.x / f.texelMetres) * f.texelMetres;
    c.y = std::floor(c.y / f.texelMetres) * f.texelMetres;
    // In depth too, so a camera that only sways keeps the same box and the kept map holds.
    c.z = std::floor(c.z / f.texelMetres) * f.texelMetres;
    // The circle has room to spare around the view (the 15 % above): a box a twentieth of its
    // radius off still covers what needs shadows, and only the faded rim far ahead moves.
    const float hold = radius * 0.05f;
    if (previous != nullptr && previous->sunForward == forward && previous->texelMetres == f.texelMetres &&
        std::fabs(previous->center.x - c.x) <= hold && std::fabs(previous->center.y - c.y) <= hold &&
        std::fabs(previous->center.z - c.z) <= hold)
    {
        c = previous->center;
    }
    f.center = c;
    f.sunForward = forward;
    const Matrix4 projection = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                               c.z - radius - kCasterReachMetres, c.z + radius);
    f.lightViewProjection = projection * toLight;
    Matrix4 bias(0.5f);
    bias[3] = Vector4(0.5f, 0.5f, 0.5f, 1.0f);
    f.shadowMatrix = bias * f.lightViewProjection;
    const Matrix4& m = f.lightViewProjection;
    auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const Vector4 r3 = row(3);
    f.planes = {r3 + row(0), r3 - row(0), r3 + row(1), r3 - row(1), r3 + row(2), r3 - row(2)};
    for (Vector4& p : f.planes)
    {
        p /= glm::length(Vector3(p));
    }
    return f;
}

bool ShadowFrame::SphereInside(const Vector3& center, float radius) const
{
    for (const Vector4& p : planes)
    {
        // A sphere 1 m outside with radius 2 stays, one 3 m outside goes. Near corners some
        // outside spheres pass, which costs a draw but loses no shadow.
        if (glm::dot(Vector3(p), center) + p.w < -radius)
        {
            return false;
        }
    }
    return true;
}

ShadowMap::~ShadowMap()
{
    Release();
}

void ShadowMap::Release()
{
    // Both names are made together in Ensure, so one test covers both; zeroing them makes a second
    // call harmless.
    if (framebuffer_ != 0)
    {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &texture_);
        framebuffer_ = texture_ = 0;
    }
    size_ = 0;
}

bool ShadowMap::Ensure(int size)
{
    if (framebuffer_ != 0 && size == size_)
    {
        return true;
    }
    Release();
    size_ = size;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Sixteen bits: over the box's depth (about 100 m at Medium) a step is under 2 mm, far below
    // the normal offset that keeps lit faces from shadowing themselves, and the software
    // rasteriser's four compared taps read half the memory (a quarter of a millisecond a frame).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    // Compared in the sampler with linear filtering: four taps blended, soft one-texel edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok)
    {
        Release();
    }
    return ok;
}

void ShadowMap::BeginDraw() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
}

void ShadowMap::CopyFrom(const ShadowMap& other) const
{
    // Same size and format: a plain copy, no filtering.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, other.framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, other.size_, other.size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void ShadowMap::BindTexture(int unit) const
{
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture_);
}

} // namespace mordane
