/*
 * Each frame the ages of the last hit and the last kill decide whether the image shows and how it
 * looks; a fresh kill wins over a fresh hit.
 */
#include "kits/fps/hit_marker.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "kits/fps/shot_feedback.h"

namespace mordane
{

void HitMarker::LateUpdate()
{
    Image* image = GetComponent<Image>();
    if (image == nullptr)
    {
        return;
    }
    const ShotFeedback& shots = ShotFeedback::Get();
    const float now = Time::time;
    // A negative record time means none yet; -1 then fails the range tests below.
    const float sinceKill = shots.lastKillTime >= 0.0f ? now - shots.lastKillTime : -1.0f;
    const float sinceHit = shots.lastHitTime >= 0.0f ? now - shots.lastHitTime : -1.0f;
    showingKill_ = sinceKill >= 0.0f && sinceKill < kKillSeconds;
    showing_ = showingKill_ || (sinceHit >= 0.0f && sinceHit < kHitSeconds);
    // Only the image is switched, so this component keeps running and can show it again.
    image->SetEnabled(showing_);
    if (!showing_)
    {
        return;
    }
    // Fades over its last half; the kill's cross starts large and settles.
    const float life = showingKill_ ? kKillSeconds : kHitSeconds;
    const float age = showingKill_ ? sinceKill : sinceHit;
    Color c = showingKill_ ? killColor : hitColor;
    // Clamping keeps full alpha until half the life is gone; at 80% of it the factor is 0.4.
    c.a *= Clamp01(2.0f * (1.0f - age / life));
    image->color = c;
    const float scale = showingKill_ ? Lerp(kKillScale, 1.15f, age / life) : 1.0f;
    transform().SetLocalScale(Vector3(scale, scale, 1.0f));
}

} // namespace mordane
