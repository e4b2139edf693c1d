/*
 * Each Sprite sits in its own heap block at its id's index in sprites_, and byName_ maps names to
 * those ids. Register fills both, and Release empties both.
 */
#include "app/render/sprite_library.h"

namespace mordane
{

SpriteId SpriteLibrary::Register(std::string_view name, const RgbaImage& pixels, const SpriteBorder& border)
{
    SpriteId id = Find(name);
    if (id == kNoSprite)
    {
        id = static_cast<SpriteId>(sprites_.size());
        sprites_.push_back(std::make_unique<Sprite>());
        sprites_.back()->name = std::string(name);
        byName_.emplace(std::string(name), id);
    }
    Sprite& sprite = *sprites_[static_cast<std::size_t>(id)];
    sprite.width = pixels.width;
    sprite.height = pixels.height;
    sprite.border = border;
    // A repeated name uploads into the Sprite it already has, so pointers from Get stay usable.
    sprite.texture.Upload(pixels, {TextureWrap::Clamp, true, true});
    return id;
}

void SpriteLibrary::RegisterGenerated()
{
    RgbaImage image;
    for (const GeneratedSprite& s : GeneratedSprites())
    {
        image.Resize(s.width, s.height);
        s.paint(image);
        Register(s.name, image, s.border);
    }
}

SpriteId SpriteLibrary::Find(std::string_view name) const
{
    const auto it = byName_.find(name);
    return it != byName_.end() ? it->second : kNoSprite;
}

const Sprite* SpriteLibrary::Get(SpriteId id) const
{
    // The negative test also covers kNoSprite, so a failed Find can be passed straight in.
    if (id < 0 || id >= static_cast<SpriteId>(sprites_.size()))
    {
        return nullptr;
    }
    return sprites_[static_cast<std::size_t>(id)].get();
}

void SpriteLibrary::Release()
{
    // Destroying the sprites deletes their GL textures, and ids start from 0 again.
    sprites_.clear();
    byName_.clear();
}

} // namespace mordane
