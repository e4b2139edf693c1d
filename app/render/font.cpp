/*
 * Turns UTF-8 text into textured quads, rasterising a glyph the first time it is asked for and
 * reading it from the font's atlas afterwards. Layout and Measure both go through BreakLines,
 * which leaves its result in lines_, and GetGlyph, which fills the atlas on demand. Atlas changes
 * raise version_, and BindAtlas compares it with the uploaded version, so it has to run after the
 * layouts whose quads are drawn. FontCache owns the fonts by size and weight and brackets their
 * life with TTF_Init and TTF_Quit.
 */
#include "app/render/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <algorithm>

#include "engine/log/log.h"

namespace mordane
{

namespace
{
// The width stays fixed while the height grows, so U coordinates and the byte offsets of filled
// rows remain valid.
constexpr int kAtlasWidth = 512;
// Small to start: a HUD size draws a few dozen glyphs; the atlas doubles downwards as needed.
constexpr int kAtlasStartHeight = 64;
// Five doublings from the start height: 64, 128, 256, 512, 1024, 2048.
constexpr int kAtlasMaxHeight = 2048;
// A blank pixel between neighbours, so sampling at a glyph's edge does not pick up the next one.
constexpr int kGlyphPadding = 1;
constexpr char32_t kReplacement = 0xFFFD;
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 256;

bool IsContinuation(unsigned char c)
{
    // Continuation bytes have the form 10xxxxxx, that is 0x80 to 0xBF.
    return (c & 0xC0) == 0x80;
}
} // namespace

// Needs index < text.size(). The lead byte gives the length and the top bits, and each
// continuation byte adds six more: E2 82 AC goes 0x2, 0x82, 0x20AC. The index moves by at least
// one on each path, so loops over text end.
char32_t DecodeUtf8(std::string_view text, std::size_t& index)
{
    const auto lead = static_cast<unsigned char>(text[index]);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80)
    {
        ++index;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        cp = lead & 0x1F;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        cp = lead & 0x0F;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        cp = lead & 0x07;
    }
    else
    {
        ++index;
        return kReplacement;
    }
    // The sequence is cut off by the end of the text; checked before the loop below reads those
    // bytes.
    if (index + static_cast<std::size_t>(length) > text.size())
    {
        ++index;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i)
    {
        const auto c = static_cast<unsigned char>(text[index + static_cast<std::size_t>(i)]);
        if (!IsContinuation(c))
        {
            // Skips only the lead, so a good character right after a broken sequence is still
            // decoded.
            ++index;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms and surrogates are not text.
    static constexpr char32_t kMinForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
    // For example C0 AF would give 0x2F, which is below the 0x80 that two bytes must reach, so it
    // is refused.
    if (cp < kMinForLength[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    {
        ++index;
        return kReplacement;
    }
    index += static_cast<std::size_t>(length);
    return cp;
}

std::unique_ptr<Font> Font::Open(const std::string& path, int pixelSize, std::string& error)
{
    TTF_Font* handle = TTF_OpenFont(path.c_str(), pixelSize);
    if (handle == nullptr)
    {
        error = "Cannot open font " + path + ": " + TTF_GetError();
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    // From here the Font owns the handle and its destructor closes it.
    font->font_ = handle;
    font->path_ = path;
    font->pixelSize_ = pixelSize;
    TTF_SetFontHinting(handle, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(handle, 1);
    font->lineHeight_ = TTF_FontLineSkip(handle);
    font->ascent_ = TTF_FontAscent(handle);
    font->fontHeight_ = TTF_FontHeight(handle);
    font->atlas_.Resize(kAtlasWidth, kAtlasStartHeight);
    // White everywhere: the UI colour tints it and the coverage sits in alpha.
    for (std::size_t i = 0; i < font->atlas_.rgba.size(); i += 4)
    {
        font->atlas_.rgba[i] = font->atlas_.rgba[i + 1] = font->atlas_.rgba[i + 2] = 255;
    }
    return font;
}

Font::~Font()
{
    if (font_ != nullptr)
    {
        TTF_CloseFont(font_);
    }
}

// Packs glyphs left to right on shelves. A first glyph of 10x12 lands at (1, 1) and moves shelfX_
// to 11, so the next starts at x 12; when the row is full, the next shelf begins 12 + 1 rows
// lower. False means the atlas cannot grow further, and x and y are then left unset.
bool Font::Reserve(int w, int h, int& x, int& y)
{
    if (shelfX_ + w + kGlyphPadding > kAtlasWidth)
    {
        shelfY_ += shelfHeight_ + kGlyphPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // A loop because one doubling may not do: a glyph 200 rows high in a fresh atlas takes 64 to
    // 128 to 256.
    while (shelfY_ + h + kGlyphPadding > atlas_.height)
    {
        if (atlas_.height * 2 > kAtlasMaxHeight)
        {
            return false;
        }
        // Grow downwards; the rows already filled keep their place and so their UVs in pixels.
        const int oldHeight = atlas_.height;
        // Appending is enough to grow the picture, since the row length does not change. New
        // pixels start with alpha 0, and the loop below whitens their colour as Open did.
        atlas_.rgba.resize(static_cast<std::size_t>(kAtlasWidth) * oldHeight * 2 * 4, 0);
        atlas_.height = oldHeight * 2;
        for (std::size_t i = static_cast<std::size_t>(kAtlasWidth) * oldHeight * 4; i < atlas_.rgba.size();
             i += 4)
        {
            atlas_.rgba[i] = atlas_.rgba[i + 1] = atlas_.rgba[i + 2] = 255;
        }
    }
    x = shelfX_ + kGlyphPadding;
    y = shelfY_ + kGlyphPadding;
    shelfX_ += w + kGlyphPadding;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

// False only when the face gives no metrics for the character. A blank glyph, or one the full
// atlas cannot take, still returns true with its advance set and width 0, so the text keeps its
// spacing.
bool Font::Rasterise(char32_t ch, Glyph& glyph)
{
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    if (TTF_GlyphMetrics32(font_, static_cast<Uint32>(ch), &minX, &maxX, &minY, &maxY, &advance) != 0)
    {
        return false;
    }
    glyph.known = true;
    glyph.advance = static_cast<float>(advance);
    SDL_Surface* surface =
        TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(ch), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr)
    {
        return true; // a space: advance only
    }
    SDL_LockSurface(surface);
    // Blended surfaces are 32-bit ARGB with the coverage in the top byte. Rows lie pitch bytes
    // apart, which need not equal width times 4.
    auto alphaAt = [&](int x, int y)
    {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        return static_cast<std::uint8_t>(row[x] >> 24);
    };
    // The bounds start inside out, so right stays below left when no pixel has coverage.
    int left = surface->w;
    int right = -1;
    int top = surface->h;
    int bottom = -1;
    for (int y = 0; y < surface->h; ++y)
    {
        for (int x = 0; x < surface->w; ++x)
        {
            if (alphaAt(x, y) != 0)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // Only the covered box goes into the atlas; the offsets below put back the margin that was cut
    // away.
    if (right >= left)
    {
        const int w = right - left + 1;
        const int h = bottom - top + 1;
        int ax = 0;
        int ay = 0;
        if (Reserve(w, h, ax, ay))
        {
            for (int y = 0; y < h; ++y)
            {
                for (int x = 0; x < w; ++x)
                {
                    atlas_.At(ax + x, ay + y)[3] = alphaAt(left + x, top + y);
                }
            }
            glyph.atlasX = ax;
            glyph.atlasY = ay;
            glyph.width = w;
            glyph.height = h;
            // The surface puts the pen at -minX when the glyph reaches left of it; its top row is
            // the line's top (ascent above the baseline).
            glyph.offsetX = static_cast<float>(left - std::max(0, -minX));
            glyph.offsetY = static_cast<float>(top);
            ++version_;
        }
        else if (!atlasFull_)
        {
            // The flag keeps the warning to one per font instead of one per missing letter.
            atlasFull_ = true;
            Log::Warning("Glyph atlas of " + path_ + " at " + std::to_string(pixelSize_) +
                         " px is full; further letters are left out");
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}

// Looks the glyph up and rasterises it on first use. The reference stays valid while later glyphs
// are added: ascii_ is a fixed array, and unordered_map does not move its elements when it grows.
const Font::Glyph& Font::GetGlyph(char32_t ch)
{
    Glyph* slot = nullptr;
    if (ch < ascii_.size())
    {
        slot = &ascii_[ch];
    }
    else
    {
        slot = &others_[ch];
    }
    if (!slot->known)
    {
        // The test against kReplacement stops the recursion when the face lacks the replacement
        // mark itself.
        if (!Rasterise(ch, *slot) && ch != kReplacement)
        {
            // Not in the face: show the replacement mark in its place.
            const Glyph& replacement = GetGlyph(kReplacement);
            slot = ch < ascii_.size() ? &ascii_[ch] : &others_[ch];
            *slot = replacement;
        }
        // Set after a failure too, so a missing character is not tried again on each use.
        slot->known = true;
    }
    return *slot;
}

float Font::Kerning(char32_t previous, char32_t ch) const
{
    // 0 marks the start of a line, where there is no pair to kern.
    if (previous == 0)
    {
        return 0.0f;
    }
    return static_cast<float>(
        TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(previous), static_cast<Uint32>(ch)));
}

// Fills lines_ with byte ranges [begin, end) of the text and their widths. With letters 10 wide, a
// space of 10 and a wrap width of 50, "abc defg" reaches 60 at the e, so the line ends at the
// space with width 30 and reading resumes at the d.
void Font::BreakLines(std::string_view text, float wrapWidth, bool wrap)
{
    lines_.clear();
    const bool wrapping = wrap && wrapWidth > 0.0f;
    std::size_t lineBegin = 0;
    float width = 0.0f;
    // Last place the line may break: after a space, with the width up to before that space.
    std::size_t breakAt = std::string_view::npos;
    float widthAtBreak = 0.0f;
    char32_t previous = 0;
    std::size_t i = 0;
    while (i < text.size())
    {
        const std::size_t at = i;
        const char32_t ch = DecodeUtf8(text, i);
        if (ch == '\n')
        {
            lines_.push_back({lineBegin, at, width});
            lineBegin = i;
            width = 0.0f;
            breakAt = std::string_view::npos;
            previous = 0;
            continue;
        }
        const Glyph& glyph = GetGlyph(ch);
        const float step = glyph.advance + Kerning(previous, ch);
        // A space does not wrap by itself; it may hang over the edge and is trimmed at the end.
        if (ch == ' ')
        {
            breakAt = at;
            widthAtBreak = width;
        }
        else if (wrapping && width + step > wrapWidth && at > lineBegin)
        {
            if (breakAt != std::string_view::npos)
            {
                lines_.push_back({lineBegin, breakAt, widthAtBreak});
                // The next line starts after the space; measure what was already passed again.
                lineBegin = breakAt + 1;
                i = lineBegin;
            }
            else
            {
                // No space on this line: break before the letter that did not fit and read it
                // again as the first of the next line.
                lines_.push_back({lineBegin, at, width});
                lineBegin = at;
                i = at;
            }
            width = 0.0f;
            breakAt = std::string_view::npos;
            previous = 0;
            continue;
        }
        width += step;
        previous = ch;
    }
    // Runs for empty text as well, so lines_ has at least one entry and the callers' size() - 1
    // cannot wrap around.
    lines_.push_back({lineBegin, text.size(), width});
    // Trailing spaces do not count for alignment.
    for (Line& line : lines_)
    {
        while (line.end > line.begin && text[line.end - 1] == ' ')
        {
            --line.end;
            line.width -= GetGlyph(' ').advance;
        }
        line.width = std::max(line.width, 0.0f);
    }
}

Vector2 Font::Measure(std::string_view text, float wrapWidth, float lineSpacing)
{
    BreakLines(text, wrapWidth, wrapWidth > 0.0f);
    float width = 0.0f;
    for (const Line& line : lines_)
    {
        width = std::max(width, line.width);
    }
    // Steps lie between lines and the last one adds the full font height: three lines at step 20
    // with height 18 give 58.
    const float height =
        static_cast<float>(lines_.size() - 1) * static_cast<float>(lineHeight_) * lineSpacing +
        static_cast<float>(fontHeight_);
    return {width, height};
}

Vector2 Font::Layout(std::string_view text, const TextLayoutOptions& options, std::vector<GlyphQuad>& out)
{
    BreakLines(text, options.width, options.wrap);
    const float lineStep = static_cast<float>(lineHeight_) * options.lineSpacing;
    const float blockHeight =
        static_cast<float>(lines_.size() - 1) * lineStep + static_cast<float>(fontHeight_);
    // Relies on the enum running row by row, three to a row: value 5 gives column 2 and row 1, the
    // middle right.
    const int anchor = static_cast<int>(options.anchor);
    const int column = anchor % 3; // 0 left, 1 centre, 2 right
    const int row = anchor / 3;    // 0 upper, 1 middle, 2 lower
    float y = 0.0f;
    if (row == 1)
    {
        y = (options.height - blockHeight) * 0.5f;
    }
    else if (row == 2)
    {
        y = options.height - blockHeight;
    }
    // Starts the block on a whole pixel, so glyph pixels are not smeared over two rows; x gets the
    // same below.
    y = std::floor(y + 0.5f);
    // Can be taken before the loop although GetGlyph may grow the atlas, because only its height
    // changes.
    const float invW = 1.0f / static_cast<float>(atlas_.width);
    float blockWidth = 0.0f;
    for (const Line& line : lines_)
    {
        blockWidth = std::max(blockWidth, line.width);
        float x = 0.0f;
        if (column == 1)
        {
            x = (options.width - line.width) * 0.5f;
        }
        else if (column == 2)
        {
            x = options.width - line.width;
        }
        x = std::floor(x + 0.5f);
        char32_t previous = 0;
        std::size_t i = line.begin;
        while (i < line.end)
        {
            const char32_t ch = DecodeUtf8(text, i);
            const Glyph& glyph = GetGlyph(ch);
            // Kerning comes before the quad and the advance after it, adding up to the same step
            // BreakLines measured.
            x += Kerning(previous, ch);
            if (glyph.width > 0)
            {
                GlyphQuad q;
                q.x0 = x + glyph.offsetX;
                q.y0 = y + glyph.offsetY;
                q.x1 = q.x0 + static_cast<float>(glyph.width);
                q.y1 = q.y0 + static_cast<float>(glyph.height);
                // V in atlas rows; divided by the atlas height at draw time since it may grow.
                q.u0 = static_cast<float>(glyph.atlasX) * invW;
                q.u1 = static_cast<float>(glyph.atlasX + glyph.width) * invW;
                q.v0 = static_cast<float>(glyph.atlasY);
                q.v1 = static_cast<float>(glyph.atlasY + glyph.height);
                out.push_back(q);
            }
            x += glyph.advance;
            previous = ch;
        }
        y += lineStep;
    }
    return {blockWidth, blockHeight};
}

void Font::BindAtlas(int unit)
{
    // version_ starts at 1 and the uploaded one at 0, so the first call uploads. ReleaseGpu sets
    // it back to 0 to force a fresh upload.
    if (uploadedVersion_ != version_)
    {
        texture_.UpdateCoverage(atlas_);
        uploadedVersion_ = version_;
    }
    texture_.Bind(unit);
}

FontCache::~FontCache()
{
    Release();
}

bool FontCache::Init(std::string& error)
{
    // Lets Init be called again after a font file was missing without starting SDL_ttf twice.
    if (!started_)
    {
        if (TTF_Init() != 0)
        {
            error = std::string("Cannot start the font system: ") + TTF_GetError();
            return false;
        }
        started_ = true;
    }
    for (const char* path : {kRegularPath, kBoldPath})
    {
        // Opened and closed at once, so a missing file shows up at start and not at the first text
        // drawn.
        SDL_RWops* file = SDL_RWFromFile(path, "rb");
        if (file == nullptr)
        {
            error = std::string("Cannot open font ") + path + " (Debian package fonts-dejavu-core)";
            return false;
        }
        SDL_RWclose(file);
    }
    return true;
}

Font* FontCache::Get(int pixelSize, bool bold)
{
    if (!started_)
    {
        return nullptr;
    }
    // Clamped before the key is built, so sizes 1 and 4 share one font.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    // Size 14 gives 28 for regular and 29 for bold, so no two fonts share a key.
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    auto it = fonts_.find(key);
    if (it != fonts_.end())
    {
        it->second.lastUsedFrame = frame_;
        return it->second.font.get();
    }
    std::string error;
    std::unique_ptr<Font> font = Font::Open(bold ? kBoldPath : kRegularPath, pixelSize, error);
    // The failure is not remembered: the next call tries the file again and logs again.
    if (font == nullptr)
    {
        Log::Error(error);
        return nullptr;
    }
    // Taken before the move; the Font stays where it is on the heap, even when the map grows.
    Font* raw = font.get();
    fonts_.emplace(key, Entry{std::move(font), frame_});
    return raw;
}

void FontCache::EndFrame()
{
    // Counting first makes a font used this frame one frame old. lastUsedFrame is never ahead of
    // frame_, so the unsigned difference cannot wrap.
    ++frame_;
    std::erase_if(fonts_, [this](const auto& entry)
                  { return frame_ - entry.second.lastUsedFrame > kIdleFramesBeforeRelease; });
}

// Drops the textures but keeps glyphs and atlas pixels, so the next BindAtlas uploads without
// rasterising.
void FontCache::ReleaseGpu()
{
    for (auto& [key, entry] : fonts_)
    {
        entry.font->ReleaseGpu();
    }
}

void FontCache::Release()
{
    // Fonts must close before TTF_Quit, since their destructors call into SDL_ttf. The flag makes
    // a second call, such as the destructor's, harmless.
    fonts_.clear();
    if (started_)
    {
        TTF_Quit();
        started_ = false;
    }
}

} // namespace mordane
