#include "game/menus/missions_panel_script.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace mordane
{

const std::array<const char*, Constants::kMissionCount>& MissionsPanelScript::MissionTexts()
{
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

void MissionsPanelScript::OnCreated()
{
    instance_ = Handle<MissionsPanelScript>(this);
    if (description.empty())
    {
        description.assign(MissionTexts().begin(), MissionTexts().end());
    }
}

void MissionsPanelScript::Refresh()
{
    ReadLoadout();
    currentLevel_ = Constants::Get().selectedLevel - 1;
    if (Image* picture = imagePanel.Get())
    {
        picture->sprite = levelSprite;
    }
    if (Text* bonus = bonusCashText.Get())
    {
        const bool known = currentLevel_ >= 0 && currentLevel_ < static_cast<int>(missionBonusCash.size());
        bonus->text = known ? std::to_string(missionBonusCash[static_cast<std::size_t>(currentLevel_)]) : "";
    }
    ShowDescription(currentLevel_);
    ShowLoadout();
}

} // namespace mordane
