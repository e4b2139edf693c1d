#pragma once
// TrueType text: glyphs are drawn by SDL_ttf once into an atlas picture and laid out here, so a
// label that changes every frame (a timer, the ammo count) costs no rasterising.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/render/image.h"
#include "app/render/texture.h"
#include "engine/ui/text.h"

typedef struct _TTF_Font TTF_Font;

namespace mordane
{

// One code point from UTF-8 at `index`, which moves past it. Bad bytes give U+FFFD and move one.
char32_t DecodeUtf8(std::string_view text, std::size_t& index);

// Pixels relative to the layout rect's top-left corner (y down). U is a fraction of the atlas
// width; V is in atlas rows, divided by the atlas height when drawn (the atlas grows downwards).
struct GlyphQuad
{
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

struct TextLayoutOptions
{
    float width = 0.0f;  // the rect; lines wrap at this width when `wrap` is set
    float height = 0.0f; // only used to place the block vertically
    Text::Alignment anchor = Text::Alignment::UpperLeft; // where the block sits in the rect
    bool wrap = true;
    float lineSpacing = 1.0f;
};

class Font
{
  public:
    // Null with `error` naming the file when it cannot be opened. Needs TTF_Init (FontCache does).
    static std::unique_ptr<Font> Open(const std::string& path, int pixelSize, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int pixelSize() const { return pixelSize_; }
    int lineHeight() const { return lineHeight_; } // distance between baselines at spacing 1
    int ascent() const { return ascent_; }

    // Width of the longest line and height of the block, laid out as Layout would.
    Vector2 Measure(std::string_view text, float wrapWidth = 0.0f, float lineSpacing = 1.0f);
    // Appends one quad per visible glyph to `out` and returns the block size. Words longer than
    // the width break between letters; '\n' starts a new line.
    Vector2 Layout(std::string_view text, const TextLayoutOptions& options, std::vector<GlyphQuad>& out);

    const RgbaImage& atlas() const { return atlas_; }
    // Uploads the atlas when glyphs were added since the last call; needs a current GL context.
    void BindAtlas(int unit);
    void ReleaseGpu()
    {
        texture_.Release();
        uploadedVersion_ = 0;
    }

  private:
    struct Glyph
    {
        bool known = false;
        float advance = 0.0f;
        // Atlas rectangle in pixels and where it sits relative to the pen and the line top.
        int atlasX = 0;
        int atlasY = 0;
        int width = 0;
        int height = 0;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
    };
    struct Line
    {
        std::size_t begin;
        std::size_t end;
        float width;
    };

    Font() = default;
    const Glyph& GetGlyph(char32_t ch);
    bool Rasterise(char32_t ch, Glyph& glyph);
    bool Reserve(int w, int h, int& x, int& y);
    float Kerning(char32_t previous, char32_t ch) const;
    void BreakLines(std::string_view text, float wrapWidth, bool wrap);

    TTF_Font* font_ = nullptr;
    std::string path_;
    int pixelSize_ = 0;
    int lineHeight_ = 0;
    int ascent_ = 0;
    int fontHeight_ = 0;
    std::array<Glyph, 128> ascii_{};
    std::unordered_map<char32_t, Glyph> others_;
    std::vector<Line> lines_; // reused by every layout
    RgbaImage atlas_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    bool atlasFull_ = false;
    std::uint64_t version_ = 1;
    std::uint64_t uploadedVersion_ = 0;
    Texture texture_;
};

// The game's two faces at any pixel size, opened on first use and kept while they are drawn
// with: a size no text has used for kIdleFramesBeforeRelease frames is dropped with its atlas
// (the menus use a dozen sizes a level's HUD never needs).
class FontCache
{
  public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Starts SDL_ttf and checks that both font files open; `error` names the one that does not.
    bool Init(std::string& error);
    // Sizes are whole pixels from 4 to 256; null only when Init failed.
    Font* Get(int pixelSize, bool bold);
    // Once a frame, after the UI is drawn (needs the GL context current): drops idle sizes. Fonts
    // from Get stay valid until then.
    void EndFrame();
    std::size_t size() const { return fonts_.size(); }
    void ReleaseGpu();
    void Release();

  private:
    struct Entry
    {
        std::unique_ptr<Font> font;
        std::uint64_t lastUsedFrame = 0;
    };
    std::unordered_map<int, Entry> fonts_; // key: size * 2 + bold
    std::uint64_t frame_ = 0;
    bool started_ = false;
};

} // namespace mordane
