/*
 * Lets the player pick a level on the wheel and start its mission. Start takes the stored level
 * and disables the locked buttons; SelectLevelSky changes selected_, after which ShowLevel
 * repaints at once and Update turns the wheel over the following frames. PlayLevelSky copies the
 * pick into Constants and starts the loading sequence, with loading_ blocking further picks and
 * starts from then on. Which levels are open is asked of the wheel, so the wheel's own Start must
 * have run before this one's.
 */
#include "game/menus_alt/level_wheel_listener_sky.h"

#include "game/menus/loading_sequence.h"
#include "game/menus/menu_sounds.h"
#include "game/menus/missions_panel_script.h"
#include "game/menus_alt/level_manager_sky.h"
#include "game/menus_alt/sky_levels.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kits/loader/scene_loader.h"

#include <cmath>
#include <string>

namespace mordane
{

void LevelWheelListenerSky::Start()
{
    selected_ = PlayerPrefs::GetInt(prefkeys::kCurrentLevelSky, 1);
    // The same angle the wheel gives itself in its Start, so Update has nothing to turn until
    // another level is picked.
    degrees_ = LevelManagerSky::AngleOfLevel(selected_);
    // The wheel has opened its levels by now; the locked ones' buttons take no presses.
    if (const LevelManagerSky* drum = wheel.Get())
    {
        for (std::size_t i = 0; i < drum->lockArray.size(); ++i)
        {
            GameObject* button = drum->lockArray[i].Get();
            if (Button* b = button != nullptr ? button->GetComponent<Button>() : nullptr)
            {
                b->interactable = drum->IsOpen(static_cast<int>(i) + 1);
            }
        }
    }
    ShowLevel();
}

void LevelWheelListenerSky::Update()
{
    LevelManagerSky* drum = wheel.Get();
    if (drum == nullptr)
    {
        return;
    }
    const float target = LevelManagerSky::AngleOfLevel(selected_);
    const float step = kTurnDegreesPerSecond * Time::deltaTime;
    if (degrees_ != target)
    {
        // The last step lands exactly on the target, so the comparison above ends the turn; before
        // that, copysign moves a full step toward it. Level 1 to level 2 is 15 degrees, about 0.17
        // s at 90 degrees a second; a 0.02 s frame turns 1.8 degrees.
        degrees_ =
            std::abs(target - degrees_) <= step ? target : degrees_ + std::copysign(step, target - degrees_);
        drum->transform().SetLocalEulerAngles({0.0f, degrees_, 0.0f});
    }
}

void LevelWheelListenerSky::SelectLevelSky(int level)
{
    PlayMenuSound(clips::kButtonClick);
    const LevelManagerSky* drum = wheel.Get();
    if (loading_ || drum == nullptr || !drum->IsOpen(level))
    {
        return;
    }
    selected_ = level;
    // Stored when picked, not when played, so the wheel opens on this level even if the player
    // leaves without playing.
    PlayerPrefs::SetInt(prefkeys::kCurrentLevelSky, level);
    ShowLevel();
}

void LevelWheelListenerSky::PlayLevelSky()
{
    const LevelManagerSky* drum = wheel.Get();
    // A stored level that is not open (or not on the wheel) is not played.
    if (loading_ || drum == nullptr || !drum->IsOpen(selected_))
    {
        return;
    }
    PlayMenuSound(clips::kButtonClick);
    Constants& state = Constants::Get();
    const int mission = MissionOfSkyLevel(selected_);
    state.sceneToLoad = LevelKind::Mission;
    state.selectedMode = 1;
    state.selectedChapter = ChapterOfMission(mission);
    state.chapterToLoad = state.selectedChapter;
    state.selectedLevel = mission;
    // PlayingSkyLevel compares this with selectedLevel to recognise a mission started from the
    // wheel, so the two are set together.
    state.skyLevel = selected_;
    // As the mode menu's mission buttons do: the clear screen moves the missions on from it.
    PlayerPrefs::SetInt(prefkeys::kCurrentLevel, mission);
    // Set before the sequence starts, so a second press cannot start another load.
    loading_ = true;
    StartCoroutine(CoverThenLoadScene(loadingPanel, loader, names::kChaptersScene));
}

void LevelWheelListenerSky::ShowLevel()
{
    // The picked level stands out on the wheel and in the row of buttons; the wheel's locked
    // levels are dark.
    const LevelManagerSky* drum = wheel.Get();
    for (std::size_t i = 0; i < plates.size(); ++i)
    {
        const int level = static_cast<int>(i) + 1;
        if (MeshRenderer* plate = plates[i].Get())
        {
            // The pick wins over the open test, so a stored level that is still locked gets the
            // picked color too; without a wheel the rest count as locked.
            plate->color = level == selected_                       ? pickedPlateColor
                           : drum != nullptr && drum->IsOpen(level) ? openPlateColor
                                                                    : lockedPlateColor;
        }
    }
    if (drum != nullptr)
    {
        for (std::size_t i = 0; i < drum->lockArray.size(); ++i)
        {
            GameObject* button = drum->lockArray[i].Get();
            if (Image* face = button != nullptr ? button->GetComponent<Image>() : nullptr)
            {
                face->color = static_cast<int>(i) + 1 == selected_ ? pickedButtonColor : levelButtonColor;
            }
        }
    }
    if (Text* title = levelTitle.Get())
    {
        title->text = "LEVEL " + std::to_string(selected_);
    }
    Text* info = levelInfo.Get();
    if (info == nullptr)
    {
        return;
    }
    const int mission = MissionOfSkyLevel(selected_);
    const auto& bonus = MissionsPanelScript::missionBonusCash;
    // The range check protects the bonus lookup below, where mission n is read at n - 1.
    if (drum == nullptr || !drum->IsOpen(selected_) || mission < 1 ||
        mission > static_cast<int>(bonus.size()))
    {
        info->text = "LOCKED";
        return;
    }
    info->text = "CHAPTER " + std::to_string(ChapterOfMission(mission)) + "  -  MISSION " +
                 std::to_string(mission) + "  -  BONUS " +
                 std::to_string(bonus[static_cast<std::size_t>(mission - 1)]);
}

} // namespace mordane
