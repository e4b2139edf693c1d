/*
 * Keeps the visibility state of one minimap marker, which joins the registry in Awake and leaves
 * it in OnDestroy. No timer runs: alpha works out the fade from its start time whenever asked, and
 * isShown and isFading build on it.
 */
#include "kits/minimap/map_marker.h"

#include "engine/core/time.h"
#include "kits/minimap/minimap.h"

namespace mordane
{

MapMarker::MapMarker(MarkerKind markerKind) : kind(markerKind), color(MarkerColor(markerKind)) {}

void MapMarker::Awake()
{
    Minimap::Register(this);
}

void MapMarker::OnDestroy()
{
    Minimap::Unregister(this);
}

void MapMarker::SetKind(MarkerKind markerKind)
{
    kind = markerKind;
    color = MarkerColor(markerKind);
}

void MapMarker::DestroyItem(bool immediately)
{
    if (immediately)
    {
        removed_ = true;
        fading_ = false;
        return;
    }
    if (removed_ || fading_)
    {
        return;
    }
    fading_ = true;
    fadeStart_ = Time::timeExact;
}

void MapMarker::HideItem()
{
    hidden_ = true;
}

void MapMarker::ShowItem()
{
    hidden_ = false;
}

bool MapMarker::isFading() const
{
    return fading_ && !removed_ && alpha() > 0.0f;
}

float MapMarker::alpha() const
{
    if (removed_)
    {
        return 0.0f;
    }
    if (!fading_)
    {
        return 1.0f;
    }
    // Subtracted as doubles before narrowing, so a long game time costs the fade no precision.
    // After 0.25 seconds alpha is 0.75.
    const auto elapsed = static_cast<float>(Time::timeExact - fadeStart_);
    return Clamp01(1.0f - elapsed / kFadeSeconds);
}

bool MapMarker::isShown() const
{
    return isActiveAndEnabled() && !hidden_ && alpha() > 0.0f;
}

} // namespace mordane
