/*
 * Holds the four mission texts and connects the chapter panel to the selected chapter in
 * Constants. OnCreated registers the panel, fills its text list and resets the selection; Refresh
 * then passes the selection to the base class, which shows the loadout and the matching text.
 * Creation has to come before the first refresh, or there is no text to show.
 */
#include "game/menus/chapters_description_script.h"

#include "game/state/constants.h"

namespace mordane
{

const std::array<const char*, ChaptersDescriptionScript::kChapterCount>&
ChaptersDescriptionScript::ChapterTexts()
{
    static const std::array<const char*, kChapterCount> texts = {
        "MISSION 1.\nYou are hired by a private military organization. Your first orders are simple: get "
        "into "
        "the enemy\u2019s outposts and clear them. Learn their ways before they learn yours.",
        "MISSION 2.\nMilitary organization has set up a plot against the enemy to take over their territory. "
        "You lead the way into their military bases. They are better armed now, and they are waiting. Strike "
        "fast and leave nobody standing.",
        "MISSION 3.\nA mission of courage and dedication! The enemy has taken hostages and hides behind "
        "them. "
        "Bring every hostage back alive and destroy what the enemy fights with. One lost hostage fails the "
        "mission.",
        "MISSION 4.\nAs the war has evolved so does your missions! The enemy\u2019s safe havens are guarded "
        "by "
        "their special forces. Destroy their military assets, save the hostages and end this war.",
    };
    return texts;
}

void ChaptersDescriptionScript::OnCreated()
{
    instance_ = Handle<ChaptersDescriptionScript>(this);
    // A list that is already filled is kept; the built-in texts only stand in for an empty one.
    if (description.empty())
    {
        description.assign(ChapterTexts().begin(), ChapterTexts().end());
    }
    Constants::Get().selectedChapter = 1;
}

void ChaptersDescriptionScript::Refresh()
{
    // The selection counts from 1 and the texts from 0, so chapter 1 shows entry 0.
    RefreshChoice(Constants::Get().selectedChapter);
}

} // namespace mordane
