#include "app/render/ui_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <epoxy/gl.h>

#include "app/render/shader_sources.h"

namespace mordane
{

namespace
{
std::uint8_t Byte(float v)
{
    return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

bool SameRect(const UiRect& a, const UiRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The pixels a rect's edges reach into.
PixelRect Covering(float x0, float y0, float x1, float y1)
{
    return {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
            static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))};
}

// Few enough that the runs are not drawn over and over, enough to keep a ticking counter in one
// corner and the minimap in another apart.
constexpr int kMaxDirtyRects = 4;
// Measured in software at 1280 x 720: laying the layer on in the stretch costs about what
// drawing 14 % of the screen's pixels in UI quads does, and a redrawn pixel of the layer about
// 1.3 quad pixels.
constexpr double kLayerStretchShare = 0.14;
constexpr double kLayerRedrawCost = 1.3;
} // namespace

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
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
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
    if (vao_ != 0)
    {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
        vao_ = vertexBuffer_ = indexBuffer_ = 0;
        vertexCapacity_ = 0;
        indexQuads_ = 0;
    }
    layer_.Release();
    layerCurrent_ = false;
}

void UiPass::BeginRun(const Texture* texture, Font* font, const UiDraw& draw)
{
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
        if (last.quadCount == 0)
        {
            runs_.pop_back();
        }
    }
    runs_.push_back({texture, font, fill, draw.clip, draw.clipRect, quads, 0, {}});
}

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
    quadPixels_ += std::abs((b.x - a.x) * (b.y - a.y));
    ++runs_.back().quadCount;
}

void UiPass::AddSprite(const UiDraw& d, const Sprite* sprite, const Texture* white)
{
    const Texture* texture = sprite != nullptr ? &sprite->texture : white;
    BeginRun(texture, nullptr, d);
    const UiRect& r = d.rect;
    if (sprite == nullptr || !d.sliced ||
        (sprite->border.left + sprite->border.right + sprite->border.top + sprite->border.bottom) == 0)
    {
        AddQuad({r.x, r.y, 0, 0, 0, 0}, {r.x + r.width, r.y + r.height, 1, 1, 1, 1}, d, d.color);
        return;
    }
    // Nine slices: corners keep their pixels, edges stretch one way, the middle both. A rect
    // smaller than the borders shrinks them in proportion.
    const SpriteBorder& b = sprite->border;
    float left = static_cast<float>(b.left) * d.sliceScale;
    float right = static_cast<float>(b.right) * d.sliceScale;
    float top = static_cast<float>(b.top) * d.sliceScale;
    float bottom = static_cast<float>(b.bottom) * d.sliceScale;
    if (left + right > r.width && left + right > 0.0f)
    {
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
    const float invW = r.width > 0.0f ? 1.0f / r.width : 0.0f;
    const float invH = r.height > 0.0f ? 1.0f / r.height : 0.0f;
    for (int j = 0; j < 3; ++j)
    {
        for (int i = 0; i < 3; ++i)
        {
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

void UiPass::AddText(const UiDraw& d, FontCache& fonts)
{
    if (d.text.empty() || d.color.a <= 0.0f)
    {
        return;
    }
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
    if (d.shadowOffset != 0.0f && d.shadowColor.a > 0.0f)
    {
        Color shadow = d.shadowColor;
        shadow.a *= d.color.a;
        emit(d.shadowOffset, shadow);
    }
    emit(0.0f, d.color);
}

void UiPass::Draw(const std::vector<UiDraw>& ui, int screenWidth, int screenHeight,
                  const SpriteLibrary& sprites, FontCache& fonts, RenderStats& stats)
{
    if (ui.empty() || screenWidth <= 0 || screenHeight <= 0)
    {
        return;
    }
    BuildQuads(ui, sprites, fonts, screenWidth, screenHeight);
    if (vertices_.empty())
    {
        return;
    }
    glBindVertexArray(vao_);
    const int quads = static_cast<int>(vertices_.size() / 4);
    EnsureIndices(quads);
    UploadVertices();
    BeginUiState(screenWidth, screenHeight);
    DrawRuns(screenHeight, stats);
    stats.uiQuads += quads;
    stats.uiPixels += quadPixels_;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void UiPass::BuildQuads(const std::vector<UiDraw>& ui, const SpriteLibrary& sprites, FontCache& fonts,
                        int screenWidth, int screenHeight)
{
    if (white_ == kNoSprite)
    {
        white_ = sprites.Find(kSpriteWhite);
    }
    const Sprite* whiteSprite = sprites.Get(white_);
    const Texture* white = whiteSprite != nullptr ? &whiteSprite->texture : nullptr;
    vertices_.clear();
    runs_.clear();
    elements_.clear();
    quadPixels_ = 0.0;
    for (const UiDraw& d : ui)
    {
        // Every draw is an element, empty or not, so one that hides does not shift the rest.
        const int firstVertex = static_cast<int>(vertices_.size());
        const bool hidden = (d.kind == UiKind::Quad &&
                             (d.color.a <= 0.0f || d.rect.width <= 0.0f || d.rect.height <= 0.0f)) ||
                            (d.clip && (d.clipRect.width <= 0.0f || d.clipRect.height <= 0.0f));
        if (!hidden)
        {
            Place(d);
            if (d.kind == UiKind::Text)
            {
                AddText(d, fonts);
            }
            else
            {
                const Sprite* sprite = sprites.Get(d.sprite);
                if (sprite != nullptr || white != nullptr)
                {
                    AddSprite(d, sprite, white);
                }
            }
        }
        CloseElement(firstVertex, d, screenWidth, screenHeight);
    }
    if (!runs_.empty() && runs_.back().quadCount == 0)
    {
        runs_.pop_back();
    }
}

void UiPass::CloseElement(int firstVertex, const UiDraw& d, int screenWidth, int screenHeight)
{
    Element e{
        firstVertex, static_cast<int>(vertices_.size()) - firstVertex, nullptr, nullptr, d.clip, d.clipRect,
        {}};
    if (e.vertexCount == 0)
    {
        elements_.push_back(e);
        return;
    }
    Run& run = runs_.back();
    e.texture = run.texture;
    e.font = run.font;
    float x0 = vertices_[static_cast<std::size_t>(firstVertex)].x;
    float y0 = vertices_[static_cast<std::size_t>(firstVertex)].y;
    float x1 = x0;
    float y1 = y0;
    for (std::size_t v = static_cast<std::size_t>(firstVertex); v < vertices_.size(); ++v)
    {
        x0 = std::min(x0, vertices_[v].x);
        y0 = std::min(y0, vertices_[v].y);
        x1 = std::max(x1, vertices_[v].x);
        y1 = std::max(y1, vertices_[v].y);
    }
    e.bounds = Intersection(Covering(x0, y0, x1, y1), {0, 0, screenWidth, screenHeight});
    if (d.clip)
    {
        const UiRect& c = d.clipRect;
        e.bounds = Intersection(e.bounds, Covering(c.x, c.y, c.x + c.width, c.y + c.height));
    }
    run.bounds = Union(run.bounds, e.bounds);
    elements_.push_back(e);
}

bool UiPass::SameAsDrawn(int element, int drawn) const
{
    const Element& a = elements_[static_cast<std::size_t>(element)];
    const Element& b = drawnElements_[static_cast<std::size_t>(drawn)];
    if (a.vertexCount != b.vertexCount || a.texture != b.texture || a.font != b.font || a.clip != b.clip ||
        (a.clip && !SameRect(a.clipRect, b.clipRect)))
    {
        return false;
    }
    return a.vertexCount == 0 || std::memcmp(&vertices_[static_cast<std::size_t>(a.firstVertex)],
                                             &drawnVertices_[static_cast<std::size_t>(b.firstVertex)],
                                             static_cast<std::size_t>(a.vertexCount) * sizeof(Vertex)) == 0;
}

void UiPass::CollectChanges()
{
    // Element by element when the list kept its length; otherwise what lies between the common
    // start and the common end (a panel shown or hidden in the middle of the list).
    const int now = static_cast<int>(elements_.size());
    const int before = static_cast<int>(drawnElements_.size());
    if (now == before)
    {
        for (int i = 0; i < now; ++i)
        {
            if (!SameAsDrawn(i, i))
            {
                dirty_.Add(elements_[static_cast<std::size_t>(i)].bounds);
                dirty_.Add(drawnElements_[static_cast<std::size_t>(i)].bounds);
            }
        }
        return;
    }
    const int shorter = std::min(now, before);
    int head = 0;
    while (head < shorter && SameAsDrawn(head, head))
    {
        ++head;
    }
    int tail = 0;
    while (tail < shorter - head && SameAsDrawn(now - 1 - tail, before - 1 - tail))
    {
        ++tail;
    }
    for (int i = head; i < now - tail; ++i)
    {
        dirty_.Add(elements_[static_cast<std::size_t>(i)].bounds);
    }
    for (int i = head; i < before - tail; ++i)
    {
        dirty_.Add(drawnElements_[static_cast<std::size_t>(i)].bounds);
    }
}

bool UiPass::DrawLayer(const std::vector<UiDraw>& ui, PixelSize screen, const SpriteLibrary& sprites,
                       FontCache& fonts, RenderStats& stats)
{
    if (screen.width <= 0 || screen.height <= 0)
    {
        layerCurrent_ = false;
        return false;
    }
    BuildQuads(ui, sprites, fonts, screen.width, screen.height);
    // What changed since the last frame, whichever way that one was drawn.
    dirty_.Clear();
    const PixelRect whole{0, 0, screen.width, screen.height};
    if (drawnElements_.empty() && elements_.empty())
    {
        // Nothing before, nothing now.
    }
    else if (drawnElements_.empty())
    {
        dirty_.Add(whole);
    }
    else
    {
        CollectChanges();
    }
    dirty_.Merge(kMaxDirtyRects);
    // The layer costs a read of every window pixel in the stretch and the changed rects drawn
    // again (clearing and overlaps included); drawing straight costs the UI's own quads. A HUD
    // that changes over much of its area each frame (hit flashes down both edges) draws
    // straight, and goes back to the layer once it has been calm for a while.
    const double screenPixels = static_cast<double>(screen.width) * static_cast<double>(screen.height);
    const bool worth =
        kLayerStretchShare * screenPixels + kLayerRedrawCost * static_cast<double>(dirty_.area()) <
        quadPixels_;
    calmFrames_ = worth ? calmFrames_ + 1 : 0;
    bool remade = false;
    if (!worth || (!layerCurrent_ && calmFrames_ < kCalmFramesBeforeLayer) || !layer_.Ensure(screen, remade))
    {
        drawnVertices_.swap(vertices_);
        drawnElements_.swap(elements_);
        layerCurrent_ = false;
        return false;
    }
    // A replaced sprite changes pixels without changing a single vertex.
    if (remade || !layerCurrent_ || sprites.changes() != layerSpriteChanges_)
    {
        dirty_.Clear();
        dirty_.Add(whole);
    }
    if (!dirty_.rects().empty())
    {
        layer_.Bind();
        glViewport(0, 0, screen.width, screen.height);
        if (!vertices_.empty())
        {
            glBindVertexArray(vao_);
            EnsureIndices(static_cast<int>(vertices_.size() / 4));
            UploadVertices();
            BeginUiState(screen.width, screen.height);
        }
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        for (const PixelRect& r : dirty_.rects())
        {
            // Cleared to nothing, then everything that reaches in drawn again.
            glEnable(GL_SCISSOR_TEST);
            glScissor(r.x0, screen.height - r.y1, r.x1 - r.x0, r.y1 - r.y0);
            glClear(GL_COLOR_BUFFER_BIT);
            if (!vertices_.empty())
            {
                DrawRuns(screen.height, stats, &r);
            }
        }
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    stats.uiQuads += static_cast<int>(vertices_.size() / 4);
    stats.uiPixels += quadPixels_;
    stats.uiRedrawnPixels += static_cast<double>(dirty_.area());
    stats.uiLayered = true;
    drawnVertices_.swap(vertices_);
    drawnElements_.swap(elements_);
    layerCurrent_ = true;
    layerSpriteChanges_ = sprites.changes();
    return true;
}

void UiPass::Place(const UiDraw& d)
{
    centerX_ = d.rect.x + d.rect.width * 0.5f;
    centerY_ = d.rect.y + d.rect.height * 0.5f;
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
    indexQuads_ = std::max(quads, std::max(indexQuads_ * 2, 256));
    indices_.resize(static_cast<std::size_t>(indexQuads_) * 6);
    for (int q = 0; q < indexQuads_; ++q)
    {
        const auto base = static_cast<std::uint32_t>(q * 4);
        std::uint32_t* out = &indices_[static_cast<std::size_t>(q) * 6];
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
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
}

void UiPass::BeginUiState(int screenWidth, int screenHeight)
{
    for (Program* program : {&plain_, &filled_})
    {
        program->shader.Use();
        glUniform2f(program->screen, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void UiPass::DrawRuns(int screenHeight, RenderStats& stats, const PixelRect* within)
{
    const Program* current = nullptr;
    bool scissor = false;
    for (const Run& run : runs_)
    {
        PixelRect inside;
        if (within != nullptr)
        {
            inside = Intersection(run.bounds, *within);
            if (inside.empty())
            {
                continue;
            }
        }
        const Program* program = run.fill ? &filled_ : &plain_;
        if (program != current)
        {
            program->shader.Use();
            current = program;
        }
        BindRunTexture(run, *program);
        if (within != nullptr)
        {
            // The run's bounds already lie inside its clip rect.
            glScissor(inside.x0, screenHeight - inside.y1, inside.x1 - inside.x0, inside.y1 - inside.y0);
        }
        else
        {
            SetRunClip(run, screenHeight, scissor);
        }
        glDrawElements(GL_TRIANGLES, run.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(run.firstQuad) * 6 *
                                                     sizeof(std::uint32_t)));
        ++stats.drawCalls;
    }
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
        glScissor(x, screenHeight - bottom, std::max(right - x, 0), std::max(bottom - y, 0));
    }
    else if (scissor)
    {
        glDisable(GL_SCISSOR_TEST);
        scissor = false;
    }
}

} // namespace mordane
