#pragma once
// The mission panel of the mode menu. Its bonus table is the class's, not a live panel's: the
// level-clear screen pays from it in a level scene, where no mission panel exists.
#include "game/state/constants.h"

#include "engine/core/component.h"

#include <array>

namespace mordane
{

class MissionsPanelScript final : public Component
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
};

} // namespace mordane
