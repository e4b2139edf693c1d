/*
 * Update drives the panels: once the player handle is empty it shows the death screen, and until
 * then Escape toggles the pause. Pausing sets the global time scale to zero; resuming, dying and a
 * fresh Start set it back to one. The plate count is taken anew from the scene's targets on each
 * Update.
 */
#include "game/world/training_ground.h"

#include "game/menus/menu_sounds.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"
#include "game/world/training_target.h"

#include "engine/audio/clip_names.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/ui/text.h"

#include <string>

namespace mordane
{

void TrainingGround::Awake()
{
    instance_ = Handle<TrainingGround>(this);
}

void TrainingGround::Start()
{
    // A restart from the pause arrives with game time stopped.
    Time::timeScale = 1.0f;
    SetActiveIfThere(pausePanel, false);
    SetActiveIfThere(deathPanel, false);
    ShowCounts();
}

void TrainingGround::Update()
{
    // Tested before Escape, so a death and a key press in the same frame show only the death
    // panel.
    if (!player && !deathShown_)
    {
        ShowDeath();
    }
    if (Input::GetKeyDown(KeyCode::Escape) && !deathShown_)
    {
        if (paused_)
        {
            ResumeTraining();
        }
        else
        {
            PauseTraining();
        }
    }
    ShowCounts();
}

void TrainingGround::PauseTraining()
{
    if (paused_ || deathShown_)
    {
        return;
    }
    paused_ = true;
    Time::timeScale = 0.0f;
    SetActiveIfThere(pausePanel, true);
    PlayMenuSound(clips::kButtonClick);
}

void TrainingGround::ResumeTraining()
{
    if (!paused_)
    {
        return;
    }
    paused_ = false;
    Time::timeScale = 1.0f;
    SetActiveIfThere(pausePanel, false);
    PlayMenuSound(clips::kBack);
}

void TrainingGround::RestartTraining()
{
    PlayMenuSound(clips::kButtonClick);
    // Set before the loading menu is made, so the choice is in place when that object wakes.
    Constants::Get().sceneToLoad = LevelKind::Training;
    Instantiate(Resources::Load(names::kLoadingMenu));
}

void TrainingGround::LeaveTraining()
{
    PlayMenuSound(clips::kBack);
    Constants::Get().sceneToLoad = LevelKind::Menus;
    Instantiate(Resources::Load(names::kLoadingMenu));
}

void TrainingGround::TargetHit()
{
    ++hits_;
    ShowCounts();
}

void TrainingGround::ShowCounts()
{
    const auto targets = FindObjectsOfType<TrainingTarget>();
    int down = 0;
    for (const TrainingTarget* t : targets)
    {
        // Counts plates lying flat right now, so the number drops as they rise again, while hits_
        // only grows.
        down += t->down() ? 1 : 0;
    }
    if (Text* text = targetsText.Get())
    {
        text->text = "TARGETS DOWN " + std::to_string(down) + "/" + std::to_string(targets.size());
    }
    if (Text* text = hitsText.Get())
    {
        text->text = "HITS " + std::to_string(hits_);
    }
}

void TrainingGround::ShowDeath()
{
    deathShown_ = true;
    // Ends the pause without ResumeTraining, which would play the back sound.
    if (paused_)
    {
        paused_ = false;
        SetActiveIfThere(pausePanel, false);
    }
    Time::timeScale = 1.0f;
    SetActiveIfThere(hud, false);
    SetActiveIfThere(deathPanel, true);
}

} // namespace mordane
