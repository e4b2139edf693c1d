/*
 * Draws the sky as one triangle whose colour by height comes from a 512 x 1 strip computed on the
 * CPU. Init builds the program, the triangle and the pixel buffer, and must succeed before Draw.
 * Draw refills and uploads the strip when the colours or fog amount in its key change, then sets
 * the sun uniforms and draws. Release drops the GL objects and marks the strip stale, so a later
 * Init starts afresh.
 */
#include "app/render/sky_pass.h"

#include <cmath>
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "app/render/shader_sources.h"

namespace mordane
{

namespace
{
// Enough steps that the quick change just above the horizon shows no bands.
constexpr int kGradientTexels = 512;

float FogAmount(const SceneLighting& l)
{
    // Density 0.01 gives 0.4; from 0.025 upwards the haze is at full strength.
    return l.fog ? Clamp01(l.fogDensity * 40.0f) : 0.0f;
}
} // namespace

Color SkyGradient(const SceneLighting& l, float h)
{
    // The square root makes the colour change fastest at the horizon. Below it the blend is
    // steeper: h = -0.09 gives sqrt(0.36) = 0.6, and the ground colour is reached at -0.25.
    Color c = h >= 0.0f ? Lerp(l.skyHorizon, l.skyTop, std::sqrt(h))
                        : Lerp(l.skyHorizon, l.skyGround, std::sqrt(std::min(-h * 4.0f, 1.0f)));
    // Near the horizon the sky fades into the fog so distant walls meet it without a seam.
    c = Lerp(c, l.fogColor, std::exp(-std::fabs(h) * 12.0f) * FogAmount(l));
    c.a = 1.0f;
    return c;
}

bool SkyPass::Init(GlApi api, std::string& error)
{
    if (!shader_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, api, error))
    {
        return false;
    }
    inverseViewProjection_ = shader_.Location("uInverseViewProjection");
    cameraPosition_ = shader_.Location("uCameraPosition");
    toSun_ = shader_.Location("uToSun");
    sunColor_ = shader_.Location("uSunColor");
    sunDisc_ = shader_.Location("uSunDisc");
    shader_.SetSamplerUnit("uGradient", 0);
    // One triangle that covers the screen.
    const float corners[] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    gradientPixels_.Resize(kGradientTexels, 1);
    gradientValid_ = false;
    return true;
}

void SkyPass::Release()
{
    shader_.Release();
    gradient_.Release();
    gradientValid_ = false;
    if (vao_ != 0)
    {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &buffer_);
        vao_ = buffer_ = 0;
    }
}

void SkyPass::Draw(const SceneLighting& l, const RenderView& view)
{
    // The sun is left out of the key because the shader adds it, so moving it does not refill the
    // strip.
    const Key key{l.skyTop, l.skyHorizon, l.skyGround, l.fogColor, FogAmount(l)};
    if (!gradientValid_ || !(key == gradientKey_))
    {
        for (int i = 0; i < kGradientTexels; ++i)
        {
            // Heights are taken at texel centres, -0.998 to 0.998, matching the shader's u = 0.5 +
            // 0.5 * height.
            const float h = (static_cast<float>(i) + 0.5f) / kGradientTexels * 2.0f - 1.0f;
            gradientPixels_.Set(i, 0, SkyGradient(l, h));
        }
        if (gradient_.valid())
        {
            gradient_.Update(gradientPixels_);
        }
        else
        {
            // Clamping keeps the top of the sky from blending with the ground colour at the
            // strip's ends.
            gradient_.Upload(gradientPixels_, {TextureWrap::Clamp, false, true});
        }
        gradientKey_ = key;
        gradientValid_ = true;
    }
    shader_.Use();
    gradient_.Bind(0);
    glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(view.inverseViewProjection));
    glUniform3fv(cameraPosition_, 1, glm::value_ptr(view.position));
    // sunDirection is the way the light travels; the shader wants the way back to the sun.
    const Vector3 toSun = -Normalized(l.sunDirection);
    glUniform3fv(toSun_, 1, glm::value_ptr(toSun));
    glUniform3f(sunColor_, l.sunColor.r * l.sunIntensity, l.sunColor.g * l.sunIntensity,
                l.sunColor.b * l.sunIntensity);
    glUniform1f(sunDisc_, l.sunDisc ? 1.0f : 0.0f);
    glEnable(GL_DEPTH_TEST);
    // The triangle lies at depth 1.0, equal to the usual cleared depth, so GL_LESS would reject
    // it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Depth writes and the depth test go back to their usual state; culling and blending stay off
    // for whatever draws next.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

} // namespace mordane
