/*
 * Shows the text of the selected mode. OnCreated fills in the texts and selects mode 1; Refresh
 * hands whatever mode is selected at that moment to RefreshChoice.
 */
#include "game/menus/mode_description.h"

#include "game/state/constants.h"

namespace mordane
{

const std::array<const char*, ModeDescription::kModeCount>& ModeDescription::ModeTexts()
{
    // Adjacent literals join, so a comma marks the end of each mode's text; the order of the
    // entries is the order of the modes.
    static const std::array<const char*, kModeCount> texts = {
        "Mission Mode! In the mission mode you get to test your skills in a constantly increasing difficulty "
        "settings. Twenty missions in four chapters take you from the enemy\u2019s outposts to its last safe "
        "havens. Clear a mission to open the next one and earn its cash bonus. Spend it on a better arsenal "
        "before you go back in.",
        "Challenge yourself inside the enemy\u2019s territory after the war against enemy! Wave after wave "
        "of "
        "soldiers comes for you, every wave larger than the last. Every wave you survive pays cash. Hold out "
        "as long as you can.",
        "Supply yourself with a huge real arsenal. Follow the commando\u2019s war from the first orders to "
        "the "
        "last battle. The story unfolds between the fights. Your loadout goes with you.",
    };
    return texts;
}

void ModeDescription::OnCreated()
{
    instance_ = Handle<ModeDescription>(this);
    // Texts already set on the panel are kept.
    if (description.empty())
    {
        description.assign(ModeTexts().begin(), ModeTexts().end());
    }
    // Runs for every new panel, so a mode chosen on an earlier one does not carry over.
    Constants::Get().selectedMode = 1;
}

void ModeDescription::Refresh()
{
    RefreshChoice(Constants::Get().selectedMode);
}

} // namespace mordane
