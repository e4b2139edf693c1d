#pragma once
// What the player's shots did, for the HUD's hit and kill markers and the clear screen's
// accuracy: written by the guns as they fire and land, read by whatever shows it. One record a
// game session; its counts only grow, so a level reads them against where they stood at its start.
#include "engine/core/session.h"

namespace mordane
{

struct ShotFeedback
{
    float lastHitTime = -1.0f;  // game time of the last round that hit someone
    float lastKillTime = -1.0f; // game time of the last round that killed
    int hits = 0;               // rounds (or pellets) that landed on someone alive
    int kills = 0;
    int shots = 0;       // gun shots fired (a shotgun's pellets are one shot)
    int shotsLanded = 0; // of those, the shots that hit someone

    void Shot(bool landed)
    {
        ++shots;
        shotsLanded += landed ? 1 : 0;
    }

    void Record(float now, bool killed)
    {
        lastHitTime = now;
        ++hits;
        if (killed)
        {
            lastKillTime = now;
            ++kills;
        }
    }

    static ShotFeedback& Get() { return Session::Get<ShotFeedback>(); }
};

} // namespace mordane
