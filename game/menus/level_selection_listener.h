#pragma once
// The mode menu ("Menus/ModeSelectionMenu", root tag "ModeMenu"): the player picks mission mode,
// survival or the story; in mission mode a chapter and one of its missions. It shows which
// missions are open and which chapters are complete, writes the choice into the game state and
// the profile, and loads the level scene behind a loading cover.
#include "game/menus/loading_sequence.h"
#include "game/state/constants.h"

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/session.h"

#include <array>
#include <string>
#include <vector>

namespace mordane
{

class GameObject;
class SceneLoader;
class Text;

class LevelSelectionListener final : public Component
{
  public:
    static constexpr int kChapterCount = Constants::kChapterCount;
    static constexpr int kMissionsPerChapter = Constants::kMissionsPerChapter;
    static constexpr float kLoadingCoverSeconds = mordane::kLoadingCoverSeconds;

    // The live mode menu, set before its first frame.
    static LevelSelectionListener* Instance() { return instance_.Get(); }

    Handle<GameObject> modeSelectionPanel;
    Handle<GameObject> ChaptersPanel; // tagged "ChaptersMenu"
    Handle<GameObject> chapterSelectionSub;
    std::array<Handle<GameObject>, kChapterCount> Chapters;  // chapter n's mission panel at n - 1
    std::array<Handle<GameObject>, kChapterCount> completed; // chapter n's badge at n - 1
    // Chapter n's "LOCKED" cover at n - 1: shown while its first mission is not open.
    std::array<Handle<GameObject>, kChapterCount> chapterLocks;
    std::vector<Handle<GameObject>> lockArray; // mission buttons 1-20; first child: the lock overlay
    Handle<GameObject> MissionsPanel;
    Handle<GameObject> ModeDescriptionPanel;
    Handle<GameObject> ChaptersDescriptionPanel;
    Handle<GameObject> modeDemoText;
    Handle<GameObject> chaptersDemoText;
    std::vector<std::string> weaponsImgesArray; // handed to the HUD, at most 11
    std::vector<std::string> realWeaponsImges;  // weapon k's picture at k - 1
    std::vector<std::string> realWeaponsNames;  // weapon k's name at k - 1
    Handle<Text> totalCash;
    Handle<GameObject> loadingPanel;
    Handle<SceneLoader> loader; // on an inactive object until a level is loaded through it

    // Menu creation: before the first frame.
    void Awake() override;

    void SelectMode(int modeNo);
    void ShowModessDesPanel();
    void InitializeMode();
    void SelectChapter(int chapNo);
    void ShowChaptersDesPanel();
    void InitializeChap();
    void SelectLevel(int lvlNo);
    void ShowMissionsPanel();
    void InitializeMission();
    void CloseMissionsPanel();
    void BacktoChapterSelection();
    void BacktoModeSelectionfromChapter();
    void BacktoModeSelectionfromStory();
    void BacktoMainMenu();
    void StoyLoad();
    void UpdateCashStatus();
    // The mode chooser's way into the story menu (mode 3 has no start of its own).
    void ShowStoryMenu();
    // Into the sky operations: their vehicle screen in place of this menu.
    void InitializeMenu();

    GameObject* currentPanel() const { return currentPanel_.Get(); }

  private:
    Coroutine MissionInitializeCoro();
    Coroutine ModeInitializeCoro();
    void ShowDescriptionPanel(Handle<GameObject>& panel, Handle<GameObject>& demoText);
    // Lights the chosen one of the buttons "OPERATION(1)".."OPERATION(count)".
    void MarkPick(const std::string& operation, int count, int chosen);
    // Shows a hidden panel (which refreshes it) or refreshes a shown one.
    static void ShowOrRefresh(Handle<GameObject>& panel);

    static inline InstanceHandle<LevelSelectionListener> instance_;
    Handle<GameObject> currentPanel_;
};

} // namespace mordane
