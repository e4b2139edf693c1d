/*
 * Browses a list of vehicles that wraps at both ends. The arrows and the start each work out an
 * index and hand it to Show, which switches the models, fills the texts and stores the choice, so
 * the profile follows what is on screen.
 */
#include "game/menus_alt/vahicle_showroom_sky.h"

#include "game/menus/menu_sounds.h"
#include "game/state/pref_keys.h"

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/text.h"

namespace mordane
{

void VahicleShowroomSky::Start()
{
    Show(ChosenVahicle(static_cast<int>(vahicles.size())));
}

void VahicleShowroomSky::NextVahicle()
{
    PlayMenuSound(clips::kButtonClick);
    const int count = static_cast<int>(vahicles.size());
    Show(count > 0 ? (shown_ + 1) % count : 0);
}

void VahicleShowroomSky::PreviousVahicle()
{
    PlayMenuSound(clips::kButtonClick);
    const int count = static_cast<int>(vahicles.size());
    // Adding count first keeps the remainder from going negative: with 3 vehicles, back from 0
    // gives (0 + 3 - 1) % 3 = 2.
    Show(count > 0 ? (shown_ + count - 1) % count : 0);
}

int VahicleShowroomSky::ChosenVahicle(int count)
{
    const int stored = PlayerPrefs::GetInt(prefkeys::kSelectedVahicleSky, 0);
    return stored >= 0 && stored < count ? stored : 0;
}

void VahicleShowroomSky::Show(int index)
{
    if (vahicles.empty())
    {
        return;
    }
    shown_ = index;
    for (std::size_t i = 0; i < vahicles.size(); ++i)
    {
        SetActiveIfThere(vahicles[i].model, static_cast<int>(i) == index);
    }
    const Vahicle& v = vahicles[static_cast<std::size_t>(index)];
    if (Text* text = nameText.Get())
    {
        text->text = v.name;
    }
    if (Text* text = aboutText.Get())
    {
        text->text = v.about;
    }
    // The default -1 matches no index, so a profile without a choice gets one written at the first
    // showing.
    if (PlayerPrefs::GetInt(prefkeys::kSelectedVahicleSky, -1) != index)
    {
        PlayerPrefs::SetInt(prefkeys::kSelectedVahicleSky, index);
    }
}

} // namespace mordane
