/*
 * Keeps named sprites and hands them out by number, painting and uploading many of them only when
 * they are first asked for. A sprite arrives either as finished pixels, uploaded at once, or as a
 * painter function that runs on lookup whenever its texture is absent. Each upload is paired with
 * a map of the blocks that hold something visible. The end-of-frame call advances a counter and
 * releases textures marked as droppable that have gone unused too long; the next lookup paints
 * them again under the same number.
 */
#include "app/render/sprite_library.h"

#include <algorithm>

namespace mordane
{

void Sprite::MapBlocks(const RgbaImage& pixels)
{
    // Rounded up, so a partial block at the right or bottom edge still counts. An empty image
    // gives no blocks and an empty list.
    const int across = (pixels.width + kBlockTexels - 1) / kBlockTexels;
    const int down = (pixels.height + kBlockTexels - 1) / kBlockTexels;
    std::vector<std::uint8_t> shown(static_cast<std::size_t>(across * down), 0);
    clearBlocks = false;
    for (int by = 0; by < down; ++by)
    {
        for (int bx = 0; bx < across; ++bx)
        {
            // One texel round the block too: a smooth lookup inside it blends its neighbours in.
            const int x0 = std::max(bx * kBlockTexels - 1, 0);
            const int x1 = std::min((bx + 1) * kBlockTexels + 1, pixels.width);
            const int y0 = std::max(by * kBlockTexels - 1, 0);
            const int y1 = std::min((by + 1) * kBlockTexels + 1, pixels.height);
            bool any = false;
            for (int y = y0; y < y1 && !any; ++y)
            {
                for (int x = x0; x < x1 && !any; ++x)
                {
                    any = pixels.rgba[(static_cast<std::size_t>(y) * pixels.width + x) * 4 + 3] != 0;
                }
            }
            shown[static_cast<std::size_t>(by * across + bx)] = any ? 1 : 0;
            // Set as soon as one block is wholly transparent.
            clearBlocks = clearBlocks || !any;
        }
    }
    auto at = [&](int x, int y) { return shown[static_cast<std::size_t>(y * across + x)] != 0; };
    auto sameRow = [&](int a, int b)
    {
        for (int x = 0; x < across; ++x)
        {
            if (at(x, a) != at(x, b))
            {
                return false;
            }
        }
        return true;
    };
    // Equal neighbouring rows are merged into a band, then each run of shown blocks in it becomes
    // one rectangle, in block units with exclusive ends. Rows 0110, 0110, 1111 give {1,0,3,2} and
    // {0,2,4,3}. The rectangles never overlap, so no block is listed twice.
    shownBlocks.clear();
    for (int y0 = 0; y0 < down;)
    {
        int y1 = y0 + 1;
        while (y1 < down && sameRow(y0, y1))
        {
            ++y1;
        }
        for (int x0 = 0; x0 < across;)
        {
            if (!at(x0, y0))
            {
                ++x0;
                continue;
            }
            int x1 = x0 + 1;
            while (x1 < across && at(x1, y0))
            {
                ++x1;
            }
            shownBlocks.push_back({x0, y0, x1, y1});
            x0 = x1;
        }
        y0 = y1;
    }
}

// Finds the name's slot or appends one. The number is the index into both `sprites_` and
// `painted_`, so the two must grow together. A known name keeps its number, and registering it
// again replaces the contents behind it.
SpriteId SpriteLibrary::Slot(std::string_view name)
{
    SpriteId id = Find(name);
    if (id == kNoSprite)
    {
        id = static_cast<SpriteId>(sprites_.size());
        sprites_.push_back(std::make_unique<Sprite>());
        sprites_.back()->name = std::string(name);
        painted_.emplace_back();
        byName_.emplace(std::string(name), id);
    }
    return id;
}

SpriteId SpriteLibrary::Register(std::string_view name, const RgbaImage& pixels, const SpriteBorder& border)
{
    const SpriteId id = Slot(name);
    Sprite& sprite = *sprites_[static_cast<std::size_t>(id)];
    sprite.width = pixels.width;
    sprite.height = pixels.height;
    sprite.border = border;
    sprite.texture.Upload(pixels, {TextureWrap::Clamp, true, true});
    sprite.MapBlocks(pixels);
    // Drops any painter left from an earlier registration, so a lookup cannot paint over these
    // pixels.
    painted_[static_cast<std::size_t>(id)] = {};
    return id;
}

SpriteId SpriteLibrary::RegisterPainted(std::string_view name, int width, int height, Painter paint,
                                        bool dropWhenIdle, const SpriteBorder& border)
{
    const SpriteId id = Slot(name);
    Sprite& sprite = *sprites_[static_cast<std::size_t>(id)];
    sprite.width = width;
    sprite.height = height;
    sprite.border = border;
    // Without this, a texture from an earlier registration would still count as present and the
    // new painter would not run.
    sprite.texture.Release();
    // Idle time counts from registration, not from frame zero.
    painted_[static_cast<std::size_t>(id)] = {std::move(paint), dropWhenIdle, frame_};
    return id;
}

void SpriteLibrary::RegisterGenerated()
{
    // Painted when first drawn: the main menu needs only a few of them.
    for (const GeneratedSprite& s : GeneratedSprites())
    {
        RegisterPainted(s.name, s.width, s.height, s.paint, false, s.border);
    }
}

SpriteId SpriteLibrary::Find(std::string_view name) const
{
    const auto it = byName_.find(name);
    return it != byName_.end() ? it->second : kNoSprite;
}

// Although const, this may paint and upload, so the first lookup of a painted sprite costs more
// than later ones. An unknown number gives null. Sprites are held by pointer, so the result stays
// put while others are added, until `Release`.
const Sprite* SpriteLibrary::Get(SpriteId id) const
{
    if (id < 0 || id >= static_cast<SpriteId>(sprites_.size()))
    {
        return nullptr;
    }
    Sprite& sprite = *sprites_[static_cast<std::size_t>(id)];
    Painted& painted = painted_[static_cast<std::size_t>(id)];
    if (painted.paint)
    {
        if (!sprite.texture.valid())
        {
            RgbaImage image;
            image.Resize(sprite.width, sprite.height);
            painted.paint(image);
            sprite.texture.Upload(image, {TextureWrap::Clamp, true, true});
            sprite.MapBlocks(image);
        }
        // Refreshed on every lookup, not just when painting; this is what keeps a droppable sprite
        // in use from being released.
        painted.lastUsedFrame = frame_;
    }
    return &sprite;
}

// Meant to run once per frame, since idle time is measured in calls. A sprite looked up during the
// frame just ended has an age of 1 here.
void SpriteLibrary::EndFrame()
{
    ++frame_;
    for (std::size_t i = 0; i < sprites_.size(); ++i)
    {
        const Painted& painted = painted_[i];
        if (painted.dropWhenIdle && sprites_[i]->texture.valid() &&
            frame_ - painted.lastUsedFrame > kIdleFramesBeforeRelease)
        {
            // Only the texture goes; size, border, painter and number stay, so the sprite can be
            // rebuilt on demand.
            sprites_[i]->texture.Release();
        }
    }
}

int SpriteLibrary::uploadedCount() const
{
    int count = 0;
    for (const auto& sprite : sprites_)
    {
        count += sprite->texture.valid() ? 1 : 0;
    }
    return count;
}

// Numbers and sprite pointers handed out earlier are void after this, and numbering starts again
// at 0.
void SpriteLibrary::Release()
{
    sprites_.clear();
    painted_.clear();
    byName_.clear();
}

} // namespace mordane
