// The other content files (weapon list, store links, ad networks, sound list) through their own
// loaders: each file loads or is refused with a message naming it.
#include "content/ad_networks.h"
#include "content/sound_list.h"
#include "content/store_links.h"
#include "content/weapon_list.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace
{
void ExpectNamed(const std::string& error, const char* file)
{
    if (!error.empty() && error.rfind(std::string(file) + ":", 0) != 0)
    {
        __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ExpectNamed(mordane::ParseWeaponList(text, "weapons.json").error(), "weapons.json");
    ExpectNamed(mordane::ParseStoreLinks(text, "links.json").error(), "links.json");
    ExpectNamed(mordane::ParseAdNetworks(text, "ads.json").error(), "ads.json");
    ExpectNamed(mordane::ParseSoundList(text, "sounds.json").error(), "sounds.json");
    return 0;
}
