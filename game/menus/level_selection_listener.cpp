/*
 * Turns clicks in the mode menu into the shared state that the level scenes start from. Awake
 * fills that state from the saved profile and takes the lock overlays off the open missions. A
 * pick then takes two steps: a Select method stores the number and brings up the matching panel,
 * and an Initialize method opens the next panel or starts a load. Missions go through mode,
 * chapter and mission in that order, survival loads straight from the mode step, and the story is
 * entered through ShowStoryMenu. The covered loads run as coroutines on this component.
 */
#include "game/menus/level_selection_listener.h"

#include "game/menus/chapters_description_script.h"
#include "game/menus/main_menu_route.h"
#include "game/menus/menu_sounds.h"
#include "game/menus/missions_panel_script.h"
#include "game/menus/mode_description.h"
#include "game/state/audio_manager.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "kits/loader/scene_loader.h"

#include <algorithm>

namespace mordane
{
namespace
{
constexpr int kAllMissionsOpen = 19; // twenty missions are all open at 19
constexpr int kMissionMode = 1;
constexpr int kSurvivalMode = 2;
constexpr int kModeCount = 3; // missions, survival, story
// The chapter badges: chapter n counts as complete from these many missions cleared.
constexpr std::array<int, LevelSelectionListener::kChapterCount> kBadgeAt = {5, 10, 15, 19};

// Gives null both for an empty handle and for an object without the component, so Awake can skip a
// panel that is not wired.
template <class Panel> Panel* PanelOf(Handle<GameObject>& o)
{
    GameObject* g = o.Get();
    return g != nullptr ? g->GetComponent<Panel>() : nullptr;
}

int UnlockedLevels()
{
    return PlayerPrefs::GetInt(prefkeys::kUnlockedLevels, 0);
}
} // namespace

void LevelSelectionListener::Awake()
{
    Constants& state = Constants::Get();
    instance_ = Handle<LevelSelectionListener>(this);
    state.skyLevel = 0; // missions started from here are not the sky levels'
    // The panels start hidden and would wake only when first shown: they register and set the
    // menu's defaults (mode 1, chapter 1) now, as the menu is made.
    if (auto* panel = PanelOf<ModeDescription>(ModeDescriptionPanel))
    {
        panel->Created();
    }
    if (auto* panel = PanelOf<ChaptersDescriptionScript>(ChaptersDescriptionPanel))
    {
        panel->Created();
    }
    if (auto* panel = PanelOf<MissionsPanelScript>(MissionsPanel))
    {
        panel->Created();
    }
    UpdateCashStatus();
    // Stops at the shorter of the two arrays; state entries past the end of the menu's list keep
    // what they held.
    for (std::size_t i = 0; i < weaponsImgesArray.size() && i < state.gunsImagesArray.size(); ++i)
    {
        state.gunsImagesArray[i] = weaponsImgesArray[i];
    }
    int currentLevel = PlayerPrefs::GetInt(prefkeys::kCurrentLevel, 0);
    // Zero means no mission has been chosen yet. It has to become 1 because the clear screen
    // unlocks only while the unlocked count is below the current level: 0 < 0 would unlock nothing
    // after the first mission, while 0 < 1 does.
    if (currentLevel == 0)
    {
        PlayerPrefs::SetInt(prefkeys::kCurrentLevel, 1);
        currentLevel = 1;
    }
    state.selectedLevel = currentLevel;
    // Clearing mission 20 with 19 unlocked makes the clear screen raise the count to 20. It is
    // brought back to 19 here, which keeps the limit in SelectLevel at 21, just past the last
    // mission.
    if (UnlockedLevels() >= Constants::kMissionCount)
    {
        PlayerPrefs::SetInt(prefkeys::kUnlockedLevels, kAllMissionsOpen);
    }
    const int open = std::min(UnlockedLevels(), static_cast<int>(lockArray.size()) - 1);
    // Button i stands for mission i + 1, so a count of 0 still opens mission 1 and a count of 4
    // opens missions 1 to 5. An empty array makes the bound -1 and the loop does not run.
    for (int i = 0; i <= open; ++i)
    {
        GameObject* button = lockArray[static_cast<std::size_t>(i)].Get();
        if (button != nullptr && button->transform().childCount() > 0)
        {
            button->transform().GetChild(0)->gameObject().SetActive(false);
        }
    }
}

void LevelSelectionListener::ShowDescriptionPanel(Handle<GameObject>& panel, Handle<GameObject>& demoText)
{
    PlayMenuSound(clips::kButtonClick);
    if (GameObject* demo = demoText.Get(); demo != nullptr && demo->activeSelf())
    {
        demo->SetActive(false);
    }
    ShowOrRefresh(panel);
}

void LevelSelectionListener::ShowOrRefresh(Handle<GameObject>& panel)
{
    GameObject* shown = panel.Get();
    if (shown == nullptr)
    {
        return;
    }
    if (!shown->activeSelf())
    {
        shown->SetActive(true); // showing it refreshes it
    }
    else if (auto* description = shown->GetComponent<DescriptionPanel>())
    {
        // A panel that is already up gets no new activation, so without this call it would keep
        // describing the previous pick.
        description->Refresh();
    }
}

void LevelSelectionListener::SelectMode(int modeNo)
{
    PlayMenuSound(clips::kButtonClick);
    Constants::Get().selectedMode = modeNo;
    MarkPick("SelectMode", kModeCount, modeNo);
    ShowModessDesPanel();
}

// Buttons are matched by their exact object name, so renaming one in the menu drops it from the
// highlighting. Each match is set or cleared in the same pass, which leaves at most one number
// lit; buttons with other names are not touched. A chosen number outside 1 to count clears the
// whole group.
void LevelSelectionListener::MarkPick(const std::string& operation, int count, int chosen)
{
    // The choice buttons are named after their operation: "SelectChapter(2)".
    for (Button* button : gameObject().GetComponentsInChildren<Button>(true))
    {
        for (int i = 1; i <= count; ++i)
        {
            if (button->gameObject().name == operation + "(" + std::to_string(i) + ")")
            {
                button->selected = i == chosen;
            }
        }
    }
}

void LevelSelectionListener::ShowModessDesPanel()
{
    ShowDescriptionPanel(ModeDescriptionPanel, modeDemoText);
}

// Acts on the mode stored by SelectMode. Mode 3 matches neither branch, so for the story nothing
// happens here beyond the log line and the click.
void LevelSelectionListener::InitializeMode()
{
    Constants& state = Constants::Get();
    Log::Info("levels unlocked " + std::to_string(UnlockedLevels()));
    PlayMenuSound(clips::kButtonClick);
    if (state.selectedMode == kMissionMode)
    {
        state.sceneToLoad = LevelKind::Mission;
        SetActiveIfThere(ChaptersPanel, true);
        const int unlocked = UnlockedLevels();
        // Badges and locks are both recomputed on each entry, from the count alone. With 5
        // unlocked, chapter 1 shows its badge (5 >= 5) and chapter 2 is open, since its first
        // mission is 6 and 6 > 6 is false; chapter 3 starts at 11 and stays locked.
        for (int c = 0; c < kChapterCount; ++c)
        {
            SetActiveIfThere(completed[static_cast<std::size_t>(c)],
                             unlocked >= kBadgeAt[static_cast<std::size_t>(c)]);
            // Mission n is open when n <= unlocked + 1; the chapter's first is 5c + 1 (c from 0).
            SetActiveIfThere(chapterLocks[static_cast<std::size_t>(c)], 5 * c + 1 > unlocked + 1);
        }
        SetActiveIfThere(modeSelectionPanel, false);
    }
    else if (state.selectedMode == kSurvivalMode)
    {
        state.sceneToLoad = LevelKind::Survival;
        StartCoroutine(ModeInitializeCoro());
    }
}

void LevelSelectionListener::SelectChapter(int chapNo)
{
    PlayMenuSound(clips::kButtonClick);
    Constants::Get().selectedChapter = chapNo;
    MarkPick("SelectChapter", kChapterCount, chapNo);
    ShowChaptersDesPanel();
}

void LevelSelectionListener::ShowChaptersDesPanel()
{
    ShowDescriptionPanel(ChaptersDescriptionPanel, chaptersDemoText);
}

void LevelSelectionListener::InitializeChap()
{
    Constants& state = Constants::Get();
    PlayMenuSound(clips::kButtonClick);
    const int chapter = state.selectedChapter;
    // An out-of-range chapter changes neither the panels nor chapterToLoad, and it must not reach
    // the array index below.
    if (chapter >= 1 && chapter <= kChapterCount)
    {
        state.chapterToLoad = chapter;
        SetActiveIfThere(chapterSelectionSub, false);
        Handle<GameObject>& panel = Chapters[static_cast<std::size_t>(chapter - 1)];
        SetActiveIfThere(panel, true);
        currentPanel_ = panel;
    }
    Log::Info("chapter Selected " + std::to_string(state.chapterToLoad));
}

void LevelSelectionListener::SelectLevel(int lvlNo)
{
    PlayMenuSound(clips::kButtonClick);
    // The mission after the last unlocked one is playable too: with 4 unlocked, mission 5 passes
    // and mission 6 is refused. The check comes before the writes, so a locked pick changes
    // neither the profile nor the state.
    if (lvlNo >= UnlockedLevels() + 2)
    {
        return; // locked
    }
    PlayerPrefs::SetInt(prefkeys::kCurrentLevel, lvlNo);
    Log::Error("Current Level  " + std::to_string(PlayerPrefs::GetInt(prefkeys::kCurrentLevel, 0)));
    Constants::Get().selectedLevel = lvlNo;
    ShowMissionsPanel();
}

void LevelSelectionListener::ShowMissionsPanel()
{
    PlayMenuSound(clips::kButtonClick);
    ShowOrRefresh(MissionsPanel);
}

void LevelSelectionListener::InitializeMission()
{
    StartCoroutine(MissionInitializeCoro());
}

Coroutine LevelSelectionListener::MissionInitializeCoro()
{
    co_await CoverThenLoadScene(loadingPanel, loader, names::kChaptersScene);
}

Coroutine LevelSelectionListener::ModeInitializeCoro()
{
    co_await CoverThenLoadScene(loadingPanel, loader, names::kSurvivalScene);
}

void LevelSelectionListener::CloseMissionsPanel()
{
    PlayMenuSound(clips::kBack);
    SetActiveIfThere(MissionsPanel, false);
}

void LevelSelectionListener::BacktoChapterSelection()
{
    if (GameObject* panel = MissionsPanel.Get(); panel != nullptr && panel->activeSelf())
    {
        panel->SetActive(false);
    }
    PlayMenuSound(clips::kBack);
    SetActiveIfThere(currentPanel_, false);
    // Forgetting the panel makes currentPanel() return null until InitializeChap opens another
    // chapter.
    currentPanel_ = {};
    SetActiveIfThere(chapterSelectionSub, true);
}

void LevelSelectionListener::BacktoModeSelectionfromChapter()
{
    PlayMenuSound(clips::kBack);
    // The tag search finds only shown objects, so if the chapters panel is already hidden this
    // step is skipped and the mode panel still comes back.
    if (GameObject* chapters = GameObject::FindWithTag(names::kChaptersMenu))
    {
        chapters->SetActive(false);
    }
    SetActiveIfThere(modeSelectionPanel, true);
}

void LevelSelectionListener::BacktoModeSelectionfromStory()
{
    PlayMenuSound(clips::kBack);
    if (GameObject* story = GameObject::FindWithTag(names::kStoryMenu))
    {
        story->SetActive(false);
    }
    SetActiveIfThere(modeSelectionPanel, true);
}

void LevelSelectionListener::ShowStoryMenu()
{
    if (Constants::Get().selectedMode != 3)
    {
        return;
    }
    // Hidden objects are not found by tag: the story menu is a child of the menu's root.
    for (Transform* child : transform().children())
    {
        if (child->gameObject().tag == names::kStoryMenu)
        {
            child->gameObject().SetActive(true);
            SetActiveIfThere(modeSelectionPanel, false);
            return;
        }
    }
    Log::Warning(std::string("mode menu: no ") + names::kStoryMenu + " to show");
}

void LevelSelectionListener::BacktoMainMenu()
{
    PlayMenuSound(clips::kBack);
    if (GameObject* menu = GameObject::FindWithTag(names::kModeMenu))
    {
        Destroy(menu);
    }
    OpenMainMenu();
}

void LevelSelectionListener::InitializeMenu()
{
    PlayMenuSound(clips::kButtonClick);
    if (GameObject* wheel = GameObject::FindWithTag(names::kLevelSelection))
    {
        Destroy(wheel);
    }
    Instantiate(Resources::Load(names::kVahicleSelectionSkyPanel));
    // The sky screens lead back to the main menu, never to this one: close it rather than leave
    // it hidden, or clickable, underneath.
    if (GameObject* menu = GameObject::FindWithTag(names::kModeMenu))
    {
        Destroy(menu);
    }
}

void LevelSelectionListener::StoyLoad()
{
    // Set before the loading panel is created, because that panel's Start reads it to pick the
    // scene.
    Constants::Get().sceneToLoad = LevelKind::Story;
    Instantiate(Resources::Load(names::kLoadingMenu));
}

void LevelSelectionListener::UpdateCashStatus()
{
    if (Text* cash = totalCash.Get())
    {
        cash->text = std::to_string(PlayerPrefs::GetInt(prefkeys::kTotalCash, 0));
    }
}

} // namespace mordane
