/*
 * Turns a frame's list of UI draws into quads in one vertex array and draws them in runs that
 * share a texture or font, a clip and a program. Draw first builds all quads on the CPU, then
 * uploads them and issues one indexed call a run, in list order, since later quads blend over
 * earlier ones. For each draw, Place sets the centre and rotation and BeginRun opens a run before
 * AddQuad, which relies on both. Init must have succeeded before the first Draw.
 */
#include "app/render/ui_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <epoxy/gl.h>

#include "app/render/shader_sources.h"

namespace mordane
{

namespace
{
// Rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128. Clamping first keeps the cast within
// 0 to 255.
std::uint8_t Byte(float v)
{
    return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

bool SameRect(const UiRect& a, const UiRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
} // namespace

// The two programs share a vertex shader but are linked apart, so each has its own uniform
// locations to look up.
bool UiPass::BuildProgram(Program& program, const char* name, std::string_view fragment, GlApi api,
                          std::string& error)
{
    if (!program.shader.Build(name, shaders::kUiVertex, fragment, api, error))
    {
        return false;
    }
    program.screen = program.shader.Location("uScreen");
    program.vScale = program.shader.Location("uVScale");
    program.shader.SetSamplerUnit("uTexture", 0);
    return true;
}

bool UiPass::Init(GlApi api, std::string& error)
{
    if (!BuildProgram(plain_, "ui", shaders::kUiPlainFragment, api, error) ||
        !BuildProgram(filled_, "ui fill", shaders::kUiFragment, api, error))
    {
        return false;
    }
    // Most of the UI draws its pictures at their size or larger, where the mip chain gives
    // nothing but a software rasteriser's second lookup a pixel.
    glGenSamplers(1, &unshrunkSampler_);
    // While bound, a sampler object overrides the texture's own filters and wrapping, so one
    // picture can be read with its mip chain in one run and without it in the next.
    glSamplerParameteri(unshrunkSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(unshrunkSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(unshrunkSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(unshrunkSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array object remembers this binding but not the GL_ARRAY_BUFFER one, which is why
    // UploadVertices binds its buffer again and EnsureIndices does not.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr auto kStride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(Vertex, localX)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(Vertex, fill)));
    glBindVertexArray(0);
    return true;
}

void UiPass::Release()
{
    plain_.shader.Release();
    filled_.shader.Release();
    if (unshrunkSampler_ != 0)
    {
        glDeleteSamplers(1, &unshrunkSampler_);
        unshrunkSampler_ = 0;
    }
    if (vao_ != 0)
    {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
        vao_ = vertexBuffer_ = indexBuffer_ = 0;
        // The sizes go with the buffers. Were indexQuads_ kept, EnsureIndices would take the empty
        // buffer of a later Init for a filled one.
        vertexCapacity_ = 0;
        indexQuads_ = 0;
    }
}

void UiPass::BeginRun(const Texture* texture, Font* font, const UiDraw& draw)
{
    // Four vertices a quad, so this is the index of the next quad to be added.
    const int quads = static_cast<int>(vertices_.size() / 4);
    const bool fill = draw.fill != FillMethod::None;
    if (!runs_.empty())
    {
        Run& last = runs_.back();
        const bool sameClip =
            last.clip == draw.clip && (!draw.clip || SameRect(last.clipRect, draw.clipRect));
        // Fills get runs of their own: the fill program costs far more a pixel (software
        // renderers run every branch of it), and most of the screen is plain quads.
        if (last.texture == texture && last.font == font && sameClip && last.fill == fill)
        {
            return;
        }
        // A run is opened before its quads are known, and a picture whose blocks are all clear
        // adds none. Such a run is dropped here, or at the end of BuildQuads if it is the last.
        if (last.quadCount == 0)
        {
            runs_.pop_back();
        }
    }
    runs_.push_back({texture, font, fill, draw.clip, draw.clipRect, false, quads, 0});
}

// Takes two opposite corners and fills in the other two, going round the quad in the order the
// index pattern of EnsureIndices expects. The fill values are repeated in all four vertices, so
// quads with different fills can share one draw call.
void UiPass::AddQuad(const Corner& a, const Corner& b, const UiDraw& draw, const Color& color)
{
    const float fill[4] = {static_cast<float>(draw.fill), Clamp01(draw.fillAmount),
                           static_cast<float>(draw.fillOrigin), draw.fillClockwise ? 1.0f : 0.0f};
    const Corner corners[4] = {
        {a.x, a.y, a.u, a.v, a.localX, a.localY},
        {b.x, a.y, b.u, a.v, b.localX, a.localY},
        {b.x, b.y, b.u, b.v, b.localX, b.localY},
        {a.x, b.y, a.u, b.v, a.localX, b.localY},
    };
    for (const Corner& c : corners)
    {
        Vertex v;
        // Turns the position about the centre of the whole draw, so the slices of one sprite turn
        // together. At 90 degrees a corner 10 to the right of the centre lands 10 below it,
        // clockwise on the screen. Texture and local coordinates do not turn.
        const float dx = c.x - centerX_;
        const float dy = c.y - centerY_;
        v.x = centerX_ + dx * rotationCos_ - dy * rotationSin_;
        v.y = centerY_ + dx * rotationSin_ + dy * rotationCos_;
        v.u = c.u;
        v.v = c.v;
        v.color[0] = Byte(color.r);
        v.color[1] = Byte(color.g);
        v.color[2] = Byte(color.b);
        v.color[3] = Byte(color.a);
        v.localX = c.localX;
        v.localY = c.localY;
        std::copy(std::begin(fill), std::end(fill), v.fill);
        vertices_.push_back(v);
    }
    // Turning does not change the area, so the unturned corners will do. Parts cut off by a clip
    // are counted too.
    quadPixels_ += std::abs((b.x - a.x) * (b.y - a.y));
    Run* run = &runs_.back();
    if (run->texture != nullptr)
    {
        constexpr float kShrinkSlack = 1.01f;
        // Compares the texels the quad spans with the pixels it covers. A whole 64 texel sprite
        // drawn 32 wide at pixel scale 1 is shrunk (64 > 32.32); at pixel scale 2 it is not (64 <
        // 64.64).
        const float texelsAcross = std::abs((b.u - a.u) * static_cast<float>(run->texture->width()));
        const float texelsDown = std::abs((b.v - a.v) * static_cast<float>(run->texture->height()));
        // A hair of slack: a sprite drawn at its own size must not pay for rounding.
        const bool shrunk = texelsAcross > std::abs(b.x - a.x) * pixelScale_ * kShrinkSlack ||
                            texelsDown > std::abs(b.y - a.y) * pixelScale_ * kShrinkSlack;
        if (run->quadCount > 0 && shrunk != run->shrunk)
        {
            // Shrunk and full-size quads of one picture (the minimap's disc and its dots) in runs
            // of their own, so the big ones keep the single lookup.
            Run next = *run;
            // This quad's vertices are already in the list, hence the minus one: with 12 vertices
            // it is quad 2.
            next.firstQuad = static_cast<int>(vertices_.size() / 4) - 1;
            next.quadCount = 0;
            runs_.push_back(next);
            // The push may have moved the runs in memory, so the old pointer must not be used any
            // more.
            run = &runs_.back();
        }
        // The first quad of a run settles this; a later one that differs has just been given a new
        // run.
        run->shrunk = shrunk;
    }
    ++run->quadCount;
}

void UiPass::AddSprite(const UiDraw& d, const Sprite* sprite, const Texture* white)
{
    const Texture* texture = sprite != nullptr ? &sprite->texture : white;
    BeginRun(texture, nullptr, d);
    const UiRect& r = d.rect;
    if (sprite == nullptr || !d.sliced ||
        (sprite->border.left + sprite->border.right + sprite->border.top + sprite->border.bottom) == 0)
    {
        // True means the picture is dealt with, even if it had no block to show, so the whole quad
        // must not follow.
        if (sprite == nullptr || !AddShownBlocks(d, *sprite))
        {
            AddQuad({r.x, r.y, 0, 0, 0, 0}, {r.x + r.width, r.y + r.height, 1, 1, 1, 1}, d, d.color);
        }
        return;
    }
    // Nine slices: corners keep their pixels, edges stretch one way, the middle both. A rect
    // smaller than the borders shrinks them in proportion.
    const SpriteBorder& b = sprite->border;
    // The scale changes the borders on the screen only; the texture coordinates below use the
    // unscaled texels.
    float left = static_cast<float>(b.left) * d.sliceScale;
    float right = static_cast<float>(b.right) * d.sliceScale;
    float top = static_cast<float>(b.top) * d.sliceScale;
    float bottom = static_cast<float>(b.bottom) * d.sliceScale;
    if (left + right > r.width && left + right > 0.0f)
    {
        // Borders of 20 and 30 in a rect 25 wide give k = 0.5, so 10 and 15: they just meet and
        // the middle column vanishes. The height has a factor of its own.
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > r.height && top + bottom > 0.0f)
    {
        const float k = r.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + top, r.y + r.height - bottom, r.y + r.height};
    const float w = static_cast<float>(sprite->width);
    const float h = static_cast<float>(sprite->height);
    const float us[4] = {0.0f, static_cast<float>(b.left) / w, 1.0f - static_cast<float>(b.right) / w, 1.0f};
    const float vs[4] = {0.0f, static_cast<float>(b.top) / h, 1.0f - static_cast<float>(b.bottom) / h, 1.0f};
    // Local coordinates run from 0 to 1 over the whole rect, not over each slice, so a fill sweeps
    // across the sprite as one.
    const float invW = r.width > 0.0f ? 1.0f / r.width : 0.0f;
    const float invH = r.height > 0.0f ? 1.0f / r.height : 0.0f;
    for (int j = 0; j < 3; ++j)
    {
        for (int i = 0; i < 3; ++i)
        {
            // Columns and rows without size, from a zero border or a squeezed middle, give no
            // quad.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j])
            {
                continue;
            }
            AddQuad({xs[i], ys[j], us[i], vs[j], (xs[i] - r.x) * invW, (ys[j] - r.y) * invH},
                    {xs[i + 1], ys[j + 1], us[i + 1], vs[j + 1], (xs[i + 1] - r.x) * invW,
                     (ys[j + 1] - r.y) * invH},
                    d, d.color);
        }
    }
}

// Draws a picture as its shown blocks only, so its clear parts cost no pixels. Returns false, with
// nothing added, when the caller must draw it whole. Shrunk pictures are refused because a block
// is judged with one texel round it: enough for a smooth lookup at full size, while smaller mip
// levels mix in texels from further off.
bool UiPass::AddShownBlocks(const UiDraw& d, const Sprite& sprite)
{
    // The same slack as the mip chain's choice: only pictures drawn from their full size.
    constexpr float kSlack = 1.01f;
    const UiRect& r = d.rect;
    if (!trimClearBlocks_ || !sprite.clearBlocks || d.rotation != 0.0f || d.fill != FillMethod::None ||
        static_cast<float>(sprite.width) > r.width * pixelScale_ * kSlack ||
        static_cast<float>(sprite.height) > r.height * pixelScale_ * kSlack)
    {
        return false;
    }
    // A block edge comes out the same for every quad that has it, so neighbouring quads meet
    // exactly and every pixel is drawn by one of them.
    auto corner = [&](int bx, int by)
    {
        // The last block may be cut short: a sprite 20 texels wide has block edges at 0, 8, 16 and
        // 20, not 24, so u ends at exactly 1.
        const float u = static_cast<float>(std::min(bx * Sprite::kBlockTexels, sprite.width)) /
                        static_cast<float>(sprite.width);
        const float v = static_cast<float>(std::min(by * Sprite::kBlockTexels, sprite.height)) /
                        static_cast<float>(sprite.height);
        return Corner{u >= 1.0f ? r.x + r.width : r.x + r.width * u,
                      v >= 1.0f ? r.y + r.height : r.y + r.height * v,
                      u,
                      v,
                      u,
                      v};
    };
    for (const Sprite::BlockRect& b : sprite.shownBlocks)
    {
        AddQuad(corner(b.x0, b.y0), corner(b.x1, b.y1), d, d.color);
    }
    return true;
}

void UiPass::AddText(const UiDraw& d, FontCache& fonts)
{
    if (d.text.empty() || d.color.a <= 0.0f)
    {
        return;
    }
    // Fonts are asked for in whole sizes: 13.6 becomes 14.
    Font* font = fonts.Get(static_cast<int>(std::lround(d.fontSize)), d.bold);
    if (font == nullptr)
    {
        return;
    }
    glyphs_.clear();
    TextLayoutOptions options;
    options.width = d.rect.width;
    options.height = d.rect.height;
    options.anchor = d.anchor;
    options.wrap = d.wrap;
    options.lineSpacing = d.lineSpacing;
    font->Layout(d.text, options, glyphs_);
    if (glyphs_.empty())
    {
        return;
    }
    // Opened only now that there are glyphs to draw, so the early returns above leave no empty run
    // behind.
    BeginRun(nullptr, font, d);
    UiDraw plain = d;
    plain.fill = FillMethod::None;
    auto emit = [&](float offset, const Color& color)
    {
        for (const GlyphQuad& g : glyphs_)
        {
            const float x0 = d.rect.x + g.x0 + offset;
            const float y0 = d.rect.y + g.y0 + offset;
            AddQuad({x0, y0, g.u0, g.v0, 0, 0}, {x0 + (g.x1 - g.x0), y0 + (g.y1 - g.y0), g.u1, g.v1, 1, 1},
                    plain, color);
        }
    };
    // The shadow goes first so that the text blends over it. Its alpha is multiplied by the text's
    // so both fade together: a 0.5 shadow under text at 0.4 is drawn at 0.2.
    if (d.shadowOffset != 0.0f && d.shadowColor.a > 0.0f)
    {
        Color shadow = d.shadowColor;
        shadow.a *= d.color.a;
        emit(d.shadowOffset, shadow);
    }
    emit(0.0f, d.color);
}

void UiPass::Draw(std::span<const UiDraw> ui, int screenWidth, int screenHeight, float pixelScale,
                  const SpriteLibrary& sprites, FontCache& fonts, RenderStats& stats)
{
    if (ui.empty() || screenWidth <= 0 || screenHeight <= 0)
    {
        return;
    }
    // Must be set before the quads are built. It moves no vertex; it only decides whether a
    // picture counts as shrunk and whether its clear blocks may be left out.
    pixelScale_ = pixelScale;
    BuildQuads(ui, sprites, fonts);
    if (vertices_.empty())
    {
        return;
    }
    // Bound before EnsureIndices, which uploads through the index buffer binding this object
    // holds.
    glBindVertexArray(vao_);
    const int quads = static_cast<int>(vertices_.size() / 4);
    EnsureIndices(quads);
    UploadVertices();
    BeginUiState(screenWidth, screenHeight);
    DrawRuns(screenHeight, stats);
    stats.uiQuads += quads;
    stats.uiPixels += quadPixels_;
    // Blending and depth writes are put back, but the depth test and face culling stay off, so a
    // later pass that needs them has to enable them.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void UiPass::BuildQuads(std::span<const UiDraw> ui, const SpriteLibrary& sprites, FontCache& fonts)
{
    // Looked up by name until found, then remembered by id, which stays the same when the picture
    // is replaced.
    if (white_ == kNoSprite)
    {
        white_ = sprites.Find(kSpriteWhite);
    }
    // The runs hold addresses of textures from here until DrawRuns, so no sprite may be released
    // or dropped in between.
    const Sprite* whiteSprite = sprites.Get(white_);
    const Texture* white = whiteSprite != nullptr ? &whiteSprite->texture : nullptr;
    vertices_.clear();
    runs_.clear();
    quadPixels_ = 0.0;
    for (const UiDraw& d : ui)
    {
        // Only quads are tested here: text with an empty rect still goes to the layout, and
        // AddText tests the alpha itself.
        if (d.kind == UiKind::Quad && (d.color.a <= 0.0f || d.rect.width <= 0.0f || d.rect.height <= 0.0f))
        {
            continue;
        }
        if (d.clip && (d.clipRect.width <= 0.0f || d.clipRect.height <= 0.0f))
        {
            continue;
        }
        Place(d);
        if (d.kind == UiKind::Text)
        {
            AddText(d, fonts);
        }
        else
        {
            const Sprite* sprite = sprites.Get(d.sprite);
            // With no texture at all there must be no run, since BindRunTexture uses the texture
            // of any run without a font.
            if (sprite == nullptr && white == nullptr)
            {
                continue;
            }
            AddSprite(d, sprite, white);
        }
    }
    if (!runs_.empty() && runs_.back().quadCount == 0)
    {
        runs_.pop_back();
    }
}

void UiPass::Place(const UiDraw& d)
{
    centerX_ = d.rect.x + d.rect.width * 0.5f;
    centerY_ = d.rect.y + d.rect.height * 0.5f;
    // Text stays upright whatever rotation its draw carries.
    const float angle = d.kind == UiKind::Quad ? d.rotation * kDeg2Rad : 0.0f;
    rotationCos_ = std::cos(angle);
    rotationSin_ = std::sin(angle);
}

void UiPass::EnsureIndices(int quads)
{
    // The index buffer only grows; it is the same pattern for every frame.
    if (quads <= indexQuads_)
    {
        return;
    }
    // Grows at least twofold so that a slowly growing UI does not upload again and again: from
    // 256, a need of 300 gives 512 and a need of 1000 gives 1000.
    indexQuads_ = std::max(quads, std::max(indexQuads_ * 2, 256));
    indices_.resize(static_cast<std::size_t>(indexQuads_) * 6);
    for (int q = 0; q < indexQuads_; ++q)
    {
        const auto base = static_cast<std::uint32_t>(q * 4);
        std::uint32_t* out = &indices_[static_cast<std::size_t>(q) * 6];
        // Two triangles sharing the diagonal from the first corner to the third: quad 1 gives 4,
        // 5, 6 and 4, 6, 7.
        out[0] = base;
        out[1] = base + 1;
        out[2] = base + 2;
        out[3] = base;
        out[4] = base + 2;
        out[5] = base + 3;
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STATIC_DRAW);
}

void UiPass::UploadVertices()
{
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    vertexCapacity_ = std::max(vertexCapacity_, bytes);
    // Passing no data asks for fresh storage, so the driver need not wait for earlier draws still
    // reading the old contents. The capacity never shrinks between frames, which keeps the request
    // the same size.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
}

void UiPass::BeginUiState(int screenWidth, int screenHeight)
{
    // Uniforms belong to a program, so the screen size is set in both, whichever the runs turn out
    // to use.
    for (Program* program : {&plain_, &filled_})
    {
        program->shader.Use();
        glUniform2f(program->screen, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that a target drawn over nothing ends up premultiplied: a quad
    // at alpha 0.5 leaves half its colour and alpha 0.5, where the colour factors would leave
    // 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void UiPass::DrawRuns(int screenHeight, RenderStats& stats)
{
    const Program* current = nullptr;
    bool scissor = false;
    for (const Run& run : runs_)
    {
        const Program* program = run.fill ? &filled_ : &plain_;
        if (program != current)
        {
            program->shader.Use();
            current = program;
        }
        BindRunTexture(run, *program);
        // Sampler 0 lets the texture's own filters apply: for glyph atlases, and for shrunk
        // pictures, which need their mip chain if they have one.
        glBindSampler(0, run.texture != nullptr && !run.shrunk ? unshrunkSampler_ : 0);
        SetRunClip(run, screenHeight, scissor);
        // The last argument is a byte offset into the index buffer: a run starting at quad 3
        // begins at 3 * 6 * 4 = 72.
        glDrawElements(GL_TRIANGLES, run.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(run.firstQuad) * 6 *
                                                     sizeof(std::uint32_t)));
        ++stats.drawCalls;
    }
    // The sampler stays bound to the unit and would override the filters of textures that later
    // passes bind there.
    glBindSampler(0, 0);
    if (scissor)
    {
        glDisable(GL_SCISSOR_TEST);
    }
}

void UiPass::BindRunTexture(const Run& run, const Program& program)
{
    if (run.font != nullptr)
    {
        run.font->BindAtlas(0);
        // Glyph quads carry v in atlas rows, so the height is needed only here: row 128 of an
        // atlas 512 high becomes 0.25. Pictures already have v from 0 to 1.
        glUniform1f(program.vScale, 1.0f / static_cast<float>(run.font->atlas().height));
    }
    else
    {
        run.texture->Bind(0);
        glUniform1f(program.vScale, 1.0f);
    }
}

void UiPass::SetRunClip(const Run& run, int screenHeight, bool& scissor)
{
    if (run.clip)
    {
        // The flag follows GL's scissor state from run to run, so it is switched only on a change
        // and DrawRuns knows whether to turn it off at the end.
        if (!scissor)
        {
            glEnable(GL_SCISSOR_TEST);
            scissor = true;
        }
        // GL counts scissor rows from the bottom.
        const int x = static_cast<int>(std::floor(run.clipRect.x));
        const int y = static_cast<int>(std::floor(run.clipRect.y));
        const int right = static_cast<int>(std::ceil(run.clipRect.x + run.clipRect.width));
        const int bottom = static_cast<int>(std::ceil(run.clipRect.y + run.clipRect.height));
        // The edges were rounded outwards, so a partly covered pixel is kept: x 10.4 with width
        // 5.2 gives columns 10 to 16. On a screen 600 high, a clip from y 100 to 150 starts at GL
        // row 450.
        glScissor(x, screenHeight - bottom, std::max(right - x, 0), std::max(bottom - y, 0));
    }
    else if (scissor)
    {
        glDisable(GL_SCISSOR_TEST);
        scissor = false;
    }
}

} // namespace mordane
