/*
 * Fills the mission panel from the selected level. OnCreated prepares what Refresh relies on: the
 * instance handle, the placeholder's colour and the default texts. Refresh then redraws the
 * picture, the bonus, the text and the loadout. The selected level counts from 1 while the tables
 * and currentLevel_ count from 0, so Refresh subtracts one at the start and works with the index
 * from there on.
 */
#include "game/menus/missions_panel_script.h"

#include <cstdio>

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace mordane
{

// Built on the first call and shared by reference afterwards. The entries point at string
// literals, which last for the whole run.
const std::array<const char*, Constants::kMissionCount>& MissionsPanelScript::MissionTexts()
{
    // Neighbouring literals join into one text, so only a comma ends a mission's entry. A lost
    // comma would merge two missions, move the later ones down by one and leave the last entry
    // null, since the array's size is fixed.
    static const std::array<const char*, Constants::kMissionCount> texts = {
        "Hi commando! You have entered the enemy site. go get all enemy personnel.",
        "Commando you have done astonishing job! Now move to the next military base and make your best "
        "headshots.",
        "Nice job commander! Do you remember you tough training? Well, commando, now is the time to "
        "threshold of "
        "wiping out terrorists.",
        "You proved yourself! We are giving you an opportunity of fighting in highly tough and challenging "
        "territory of terrorists. Do you job done!",
        "Commander you are highly motivated and trained but make you sure you want to do this dangerous "
        "mission. "
        "Be careful commander!",
        "Commando! This is highly covert mission to take down enemy. Military cannot afford your getting "
        "killed.",
        "Well done! Commander you have proved yourself one-man army. Now eliminate the leftover highly "
        "advanced "
        "soldiers.",
        "Enemy are equipped with advanced weaponry and highly advance visionary. Revise your training and "
        "make "
        "best of your headcounts.",
        "Enemy are coming! You can abort mission and come back are be daring and do whatever it takes to "
        "come "
        "over these enemy.",
        "Commander you did splendid job! Now there is task of getting into enemy\u2019s military base. But "
        "make "
        "sure now enemy is breathing there.",
        "Soldier you are going into highly militarized territory of enemy who took hostages. Your mission is "
        "to "
        "save hostage and eliminate targets.",
        "Brave! We have another challenging mission of saving innocent hostages. Go get them!",
        "At deserted military base enemy has captured our soldiers. Your mission is to get them back alive "
        "or "
        "your mission is failed!!",
        "Enemy has kidnaped our officers from military base. They took them in their territory. They are "
        "high in "
        "number and equipped with modern weaponry.",
        "Commander! Your experience of doing job all alone is applauded. We have offered you an impossible "
        "mission of surgical strike.",
        "Assassin! You assigned highly covert mission that conventional forces can\u2019t touch. Go get "
        "those "
        "thugs! Destroy all their military assets and save possible hostages",
        "Commando assassin! We have heard terrorists are planning to attack. Well, you got to make sure of "
        "their "
        "military assets\u2019 destruction.",
        "You have done marvelous job! Now quite a challenging mission of assassinating the terrorists, "
        "demolishing their safe havens and save hostages!",
        "It\u2019s time to fight terrorists in their safe havens. Safe havens are highly guarded with "
        "special "
        "forces. Eliminate these forces and demolish them all!",
        "Mission of thrashing! No mercy! Eliminate every single enemy\u2019s soldier and abolish their "
        "havens.",
    };
    return texts;
}

// Takes the mission's number from 1, not its index. Two digits with a leading zero: mission 7
// gives "level_plan_07", mission 12 "level_plan_12".
std::string MissionsPanelScript::LevelPlanSprite(int mission)
{
    char name[32];
    std::snprintf(name, sizeof name, "level_plan_%02d", mission);
    return name;
}

void MissionsPanelScript::OnCreated()
{
    instance_ = Handle<MissionsPanelScript>(this);
    if (Image* picture = imagePanel.Get())
    {
        // Refresh paints the picture white for a planned mission, so the panel's own colour is
        // kept here to return with the placeholder.
        placeholderColour_ = picture->color;
    }
    // Texts already set on the panel win; the built-in ones fill only an empty list.
    if (description.empty())
    {
        description.assign(MissionTexts().begin(), MissionTexts().end());
    }
}

void MissionsPanelScript::Refresh()
{
    ReadLoadout();
    // Level 1 gives index 0. A selected level of 0 gives -1, which the range checks below catch.
    currentLevel_ = Constants::Get().selectedLevel - 1;
    if (Image* picture = imagePanel.Get())
    {
        // The desktop draws every mission's plan at start; with no plan a mission shows the
        // placeholder.
        const bool planned = currentLevel_ >= 0 && currentLevel_ < Constants::kMissionCount;
        // The sprite name counts from 1 again: index 4 asks for "level_plan_05".
        picture->sprite = planned ? LevelPlanSprite(currentLevel_ + 1) : levelSprite;
        picture->color = planned ? Color::White() : placeholderColour_;
    }
    if (Text* bonus = bonusCashText.Get())
    {
        // Index 4 is mission 5, which pays 350 + 50 * 5 = 600. Outside the table the label is
        // emptied, so the bonus of the mission shown before does not linger.
        const bool known = currentLevel_ >= 0 && currentLevel_ < static_cast<int>(missionBonusCash.size());
        bonus->text = known ? std::to_string(missionBonusCash[static_cast<std::size_t>(currentLevel_)]) : "";
    }
    ShowDescription(currentLevel_);
    ShowLoadout();
}

} // namespace mordane
