/*
 * Reads the stored loadout and fills a panel's text, weapon pictures and weapon names. Choices and
 * weapons count from 1 while the lists count from 0, and a number outside its list shows as blank.
 * RefreshChoice repairs empty weapon slots in the store, and ShowLoadout later reads the repaired
 * values from there.
 */
#include "game/menus/description_panel.h"

#include "game/menus/level_selection_listener.h"

#include "engine/core/game_object.h"
#include "game/state/pref_keys.h"
#include "kits/loader/scene_loader.h"

#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace mordane
{
namespace
{
// Differs from 0, the default for a slot never stored: only -1 is rewritten as weapon 11.
constexpr int kNoWeapon = -1;
constexpr int kWeaponForEmptySlot = 11;

// Weapon k's entry at k - 1 of a list; none for 0 (never chosen) or beyond the list.
template <class T> const T* WeaponEntry(const std::vector<T>& list, int weapon)
{
    // Weapon 11 needs a list of at least eleven entries and takes entry 10.
    if (weapon < 1 || weapon > static_cast<int>(list.size()))
    {
        return nullptr;
    }
    return &list[static_cast<std::size_t>(weapon - 1)];
}

void ShowWeapon(int weapon, Image* picture, Text* name)
{
    // Without a live selection menu both lookups give nullptr, and the slot is shown blank.
    LevelSelectionListener* menu = LevelSelectionListener::Instance();
    const std::string* sprite = menu != nullptr ? WeaponEntry(menu->realWeaponsImges, weapon) : nullptr;
    const std::string* title = menu != nullptr ? WeaponEntry(menu->realWeaponsNames, weapon) : nullptr;
    if (picture != nullptr)
    {
        // No weapon chosen yet: an empty frame rather than somebody else's gun.
        picture->sprite = sprite != nullptr ? *sprite : std::string();
        picture->SetEnabled(sprite != nullptr);
    }
    if (name != nullptr)
    {
        name->text = title != nullptr ? *title : std::string();
    }
}
} // namespace

void DescriptionPanel::Created()
{
    if (created_)
    {
        return;
    }
    // Set before OnCreated(), so a call to Created() from inside it returns at once.
    created_ = true;
    OnCreated();
}

void DescriptionPanel::ReadLoadout()
{
    primaryWeapon_ = PlayerPrefs::GetInt(prefkeys::kPrimaryWeaponIndex, 0);
    secondaryWeapon_ = PlayerPrefs::GetInt(prefkeys::kSecondaryWeaponIndex, 0);
    // Only the store is rewritten: the field keeps -1 until the next ReadLoadout(), which then
    // reads 11.
    if (primaryWeapon_ == kNoWeapon)
    {
        PlayerPrefs::SetInt(prefkeys::kPrimaryWeaponIndex, kWeaponForEmptySlot);
    }
    if (secondaryWeapon_ == kNoWeapon)
    {
        PlayerPrefs::SetInt(prefkeys::kSecondaryWeaponIndex, kWeaponForEmptySlot);
    }
}

void DescriptionPanel::ShowDescription(int index)
{
    Text* text = descriptionText.Get();
    if (text == nullptr)
    {
        return;
    }
    // Choice 0 arrives here as index -1 and clears the text.
    text->text = index >= 0 && index < static_cast<int>(description.size())
                     ? description[static_cast<std::size_t>(index)]
                     : std::string();
}

void DescriptionPanel::RefreshChoice(int choice)
{
    ReadLoadout();
    currentChoice_ = choice - 1;
    ShowDescription(currentChoice_);
}

void DescriptionPanel::ShowLoadout()
{
    // The store again, not the fields: an empty slot was just rewritten as weapon 11.
    ShowWeapon(PlayerPrefs::GetInt(prefkeys::kPrimaryWeaponIndex, 0), primaryImage.Get(),
               primaryWeaponText.Get());
    ShowWeapon(PlayerPrefs::GetInt(prefkeys::kSecondaryWeaponIndex, 0), secondaryImage.Get(),
               secondaryWeaponText.Get());
}

} // namespace mordane
