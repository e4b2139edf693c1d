#pragma once
// The mission panel of the mode menu: the selected mission's text, cash bonus and the chosen
// loadout, refreshed each time it is shown. Its bonus table is the class's, not a live panel's:
// the level-clear screen pays from it in a level scene, where no mission panel exists.
#include "engine/core/math.h"
#include "engine/core/session.h"
#include "game/menus/description_panel.h"
#include "game/state/constants.h"

#include <array>
#include <string>

namespace mordane
{

class MissionsPanelScript final : public DescriptionPanel
{
  public:
    static constexpr int kBonusBaseCash = 350;
    static constexpr int kBonusCashPerMission = 50;

    // Cash for clearing mission n, at n - 1: 400 for mission 1, then 50 more a mission.
    static constexpr std::array<int, Constants::kMissionCount> missionBonusCash = []
    {
        std::array<int, Constants::kMissionCount> table{};
        for (int mission = 1; mission <= Constants::kMissionCount; ++mission)
        {
            table[static_cast<std::size_t>(mission - 1)] = kBonusBaseCash + kBonusCashPerMission * mission;
        }
        return table;
    }();

    static MissionsPanelScript* Instance() { return instance_.Get(); }
    // The twenty mission texts, mission n at n - 1.
    static const std::array<const char*, Constants::kMissionCount>& MissionTexts();

    std::string levelSprite; // the level picture for a mission with no plan of its own
    // The picture drawn from mission n's own layout, where the desktop has made one.
    static std::string LevelPlanSprite(int mission);
    Handle<Image> imagePanel;
    Handle<Text> bonusCashText;

    void Refresh() override;
    int currentLevel() const { return currentLevel_; }

  private:
    void OnCreated() override;

    static inline InstanceHandle<MissionsPanelScript> instance_;
    int currentLevel_ = 0;
    Color placeholderColour_ = Color::White();
};

} // namespace mordane
