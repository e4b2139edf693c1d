#pragma once
// What the player's last shots did, for the HUD's hit and kill markers: written by the guns when a
// round lands on someone, read by whatever shows it. One record a game session.
#include "engine/core/session.h"

namespace mordane
{

struct ShotFeedback
{
    float lastHitTime = -1.0f;  // game time of the last round that hit someone
    float lastKillTime = -1.0f; // game time of the last round that killed
    int hits = 0;
    int kills = 0;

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
