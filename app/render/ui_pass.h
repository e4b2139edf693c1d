#pragma once
// The UI over the finished 3D frame, in the order the frame lists it: sprite and colour quads
// with fills, nine-sliced panels, and text from the glyph atlases. Everything is written into one
// vertex buffer a frame and drawn in runs that share a texture and a clip rect.
#include <span>
#include <string>
#include <vector>

#include "app/render/font.h"
#include "app/render/frame_desc.h"
#include "app/render/gl_context.h"
#include "app/render/render_stats.h"
#include "app/render/shader.h"
#include "app/render/sprite_library.h"

namespace mordane
{

class UiPass
{
  public:
    bool Init(GlApi api, std::string& error);
    void Release();
    // `ui` is laid out in the pixels of a screenWidth x screenHeight window and drawn over the
    // whole viewport; `pixelScale` is the viewport's pixels to one of those (below 1 for the
    // scene's smaller target).
    void Draw(std::span<const UiDraw> ui, int screenWidth, int screenHeight, float pixelScale,
              const SpriteLibrary& sprites, FontCache& fonts, RenderStats& stats);
    // Whether a picture drawn at its size or larger leaves out its wholly clear blocks (on; the
    // same picture either way: blending nothing over a pixel leaves it as it was).
    void SetTrimClearBlocks(bool on) { trimClearBlocks_ = on; }

  private:
    struct Vertex
    {
        float x, y;
        float u, v;
        std::uint8_t color[4];
        float localX, localY;
        float fill[4];
    };
    struct Run
    {
        const Texture* texture; // null when the run is text
        Font* font;
        bool fill; // some quad cuts itself by a fill amount: the fill program
        bool clip;
        UiRect clipRect;
        bool shrunk; // some quad draws its picture smaller than it is: the picture's mip chain
        int firstQuad;
        int quadCount;
    };
    struct Corner
    {
        float x, y, u, v, localX, localY;
    };

    void BeginRun(const Texture* texture, Font* font, const UiDraw& draw);
    void AddQuad(const Corner& topLeft, const Corner& bottomRight, const UiDraw& draw, const Color& color);
    void AddSprite(const UiDraw& draw, const Sprite* sprite, const Texture* white);
    // The sprite's shown blocks as quads; false when the quad cannot be cut so (turned, filled or
    // drawn smaller than the picture).
    bool AddShownBlocks(const UiDraw& draw, const Sprite& sprite);
    void AddText(const UiDraw& draw, FontCache& fonts);

    struct Program
    {
        Shader shader;
        int screen = -1;
        int vScale = -1;
    };
    bool BuildProgram(Program& program, const char* name, std::string_view fragment, GlApi api,
                      std::string& error);

    // Draw's steps: the frame's quads and runs built, the buffers filled, the runs drawn.
    void BuildQuads(std::span<const UiDraw> ui, const SpriteLibrary& sprites, FontCache& fonts);
    // Sets the element's centre and rotation, which AddQuad turns its corners by.
    void Place(const UiDraw& draw);
    void EnsureIndices(int quads);
    void UploadVertices();
    void BeginUiState(int screenWidth, int screenHeight);
    void DrawRuns(int screenHeight, RenderStats& stats);
    static void BindRunTexture(const Run& run, const Program& program);
    // Scissors to the run's clip rect, or ends the scissor a clipped run left on.
    static void SetRunClip(const Run& run, int screenHeight, bool& scissor);

    Program plain_; // no fills
    Program filled_;
    unsigned vao_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned unshrunkSampler_ = 0; // bilinear from the full picture only
    std::size_t vertexCapacity_ = 0;
    int indexQuads_ = 0;
    SpriteId white_ = kNoSprite;
    bool trimClearBlocks_ = true;

    // Per frame, reused.
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::vector<GlyphQuad> glyphs_;
    std::vector<std::uint32_t> indices_;
    // The current element's placement, for rotation and fills.
    float rotationCos_ = 1.0f;
    float rotationSin_ = 0.0f;
    float centerX_ = 0.0f;
    float centerY_ = 0.0f;
    double quadPixels_ = 0.0;
    float pixelScale_ = 1.0f;
};

} // namespace mordane
