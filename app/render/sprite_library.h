#pragma once
// Sprites by name: the generated ones and any RGBA picture the game registers. Looked up once by
// name; frames refer to them by id.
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
    std::string name;
    int width = 0;
    int height = 0;
    SpriteBorder border;
    Texture texture;
};

class SpriteLibrary
{
  public:
    // Needs a current GL context. Registering a known name replaces its picture; its id stays.
    SpriteId Register(std::string_view name, const RgbaImage& pixels, const SpriteBorder& border = {});
    // Every picture of GeneratedSprites().
    void RegisterGenerated();
    SpriteId Find(std::string_view name) const;
    const Sprite* Get(SpriteId id) const;
    int count() const { return static_cast<int>(sprites_.size()); }
    void Release();

  private:
    // Looked up by string_view without making a string.
    struct NameHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::vector<std::unique_ptr<Sprite>> sprites_;
    std::unordered_map<std::string, SpriteId, NameHash, std::equal_to<>> byName_;
};

} // namespace mordane
