#pragma once
// Sprites by name: the generated ones and any RGBA picture the game registers. Looked up once by
// name; frames refer to them by id. A sprite registered with a painter is painted and uploaded the
// first time it is drawn; one marked so is dropped again after a while undrawn (the mission plans,
// which only the mission panel shows) and painted afresh when next drawn.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/render/image.h"
#include "app/render/sprite_art.h"
#include "app/render/texture.h"

namespace mordane
{

using SpriteId = int;
inline constexpr SpriteId kNoSprite = -1;

struct Sprite
{
    // The picture in square blocks of this many texels, each shown when anything in it or a texel
    // round it is not wholly clear: what a smooth lookup of the block can see.
    static constexpr int kBlockTexels = 8;
    struct BlockRect
    {
        int x0, y0, x1, y1; // in blocks from the top left, x1 and y1 past the last
    };

    std::string name;
    int width = 0;
    int height = 0;
    SpriteBorder border;
    Texture texture;
    // The shown blocks: a run of them a row, rows alike joined. Empty until painted.
    std::vector<BlockRect> shownBlocks;
    bool clearBlocks = false; // some block is wholly clear: worth drawing by shownBlocks

    // Fills the blocks from the picture just uploaded.
    void MapBlocks(const RgbaImage& pixels);
};

class SpriteLibrary
{
  public:
    // Needs a current GL context. Registering a known name replaces its picture; its id stays.
    SpriteId Register(std::string_view name, const RgbaImage& pixels, const SpriteBorder& border = {});
    using Painter = std::function<void(RgbaImage& out)>; // out comes sized and transparent
    SpriteId RegisterPainted(std::string_view name, int width, int height, Painter paint, bool dropWhenIdle,
                             const SpriteBorder& border = {});
    // Every picture of GeneratedSprites().
    void RegisterGenerated();
    SpriteId Find(std::string_view name) const;
    // Paints a painted sprite's picture first if it is not on the GPU (needs the GL context).
    const Sprite* Get(SpriteId id) const;
    int count() const { return static_cast<int>(sprites_.size()); }
    // Once a frame, after drawing: drops idle pictures marked so.
    void EndFrame();
    // How many pictures are on the GPU now.
    int uploadedCount() const;
    void Release();

  private:
    // Looked up by string_view without making a string.
    struct NameHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    struct Painted
    {
        Painter paint;
        bool dropWhenIdle = false;
        std::uint64_t lastUsedFrame = 0;
    };
    SpriteId Slot(std::string_view name);

    std::vector<std::unique_ptr<Sprite>> sprites_;
    // Beside sprites_, by id; an empty painter for a sprite registered with its pixels. Filled in
    // by Get, which the passes call on a const library.
    mutable std::vector<Painted> painted_;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::string, SpriteId, NameHash, std::equal_to<>> byName_;
};

} // namespace mordane
