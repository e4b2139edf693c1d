#pragma once
// The sky behind the world: a gradient from the ground colour through the horizon to the top,
// a sun disc and glow, and haze where it meets the fog.
#include <string>

#include "app/render/frame_desc.h"
#include "app/render/gl_context.h"
#include "app/render/image.h"
#include "app/render/render_view.h"
#include "app/render/shader.h"
#include "app/render/texture.h"

namespace mordane
{

// The sky's colour for a view ray of height `h` (-1 straight down .. 1 straight up), before the
// sun is added: what the gradient strip holds.
Color SkyGradient(const SceneLighting& lighting, float h);

class SkyPass
{
  public:
    bool Init(GlApi api, std::string& error);
    void Release();
    // Drawn after the solid world, at the far plane: only where nothing else is.
    void Draw(const SceneLighting& lighting, const RenderView& view);

  private:
    struct Key
    {
        Color top, horizon, ground, fog;
        float fogAmount;
        bool operator==(const Key&) const = default;
    };

    Shader shader_;
    unsigned vao_ = 0;
    unsigned buffer_ = 0;
    Texture gradient_;
    RgbaImage gradientPixels_;
    Key gradientKey_{};
    bool gradientValid_ = false;
    int inverseViewProjection_ = -1;
    int cameraPosition_ = -1;
    int toSun_ = -1;
    int sunColor_ = -1;
    int sunDisc_ = -1;
};

} // namespace mordane
