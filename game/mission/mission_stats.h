#pragma once
// How the player did in the mission under way, for the clear screen: enemies killed, time taken
// and how many shots landed. Taken from where the counts stood when the mission started.
#include "engine/core/session.h"

#include <string>

namespace mordane
{

struct MissionStats
{
    float startTime = 0.0f;
    int enemiesAtStart = 0;
    int shotsAtStart = 0;
    int landedAtStart = 0;

    // At the mission's start, once its enemies are counted.
    void Begin();
    int kills() const;
    float seconds() const;
    // Landed shots in hundredths of the shots fired; -1 before the first shot.
    int accuracyPercent() const;
    // "KILLS 7   TIME 2:31   ACCURACY 43%" ("ACCURACY -" with no shot fired).
    std::string Line() const;

    static MissionStats& Get() { return Session::Get<MissionStats>(); }
};

} // namespace mordane
