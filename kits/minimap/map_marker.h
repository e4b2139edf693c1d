#pragma once
// An object's dot on the minimap. The map shows it while the component is enabled on an active
// object, until it is hidden or destroyed. The game removes an enemy's marker when it dies (with
// the short fade) and a target's or hostage's at once; an objective item's is hidden when taken.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "kits/minimap/marker_kind.h"

namespace mordane
{

class MapMarker : public Component
{
  public:
    // Game seconds a marker removed without `immediately` takes to fade off the map.
    static constexpr float kFadeSeconds = 1.0f;

    MarkerKind kind = MarkerKind::Item;
    Color color = MarkerColor(MarkerKind::Item);

    explicit MapMarker(MarkerKind markerKind = MarkerKind::Item);

    void Awake() override;
    void OnDestroy() override;

    // Sets the kind and its colour together.
    void SetKind(MarkerKind markerKind);

    // Takes the marker off the map for good: at once, or after a fade of kFadeSeconds.
    // A second call can only hurry a fade along, never restart it.
    void DestroyItem(bool immediately);
    // Takes the marker off the map until ShowItem.
    void HideItem();
    void ShowItem();

    // Drawn on the map right now (a fading marker still is).
    bool isShown() const;
    // DestroyItem was called (the marker may still be fading).
    bool isRemoved() const { return removed_ || fading_; }
    bool isFading() const;
    // 1 while shown normally, falling to 0 over the fade.
    float alpha() const;

  private:
    bool hidden_ = false;
    bool removed_ = false;
    bool fading_ = false;
    double fadeStart_ = 0.0;
};

} // namespace mordane
