#pragma once
// Brings an item of a scroll view's content into view: the weapon shop snaps its thumbnail strip
// to the weapon it shows.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/session.h"

namespace mordane
{

class RectTransform;
class ScrollRect;

class ScrollViewAutoScroll final : public Component
{
  public:
    // The live auto-scroller, set before its first frame.
    static ScrollViewAutoScroll* Instance() { return instance_.Get(); }

    Handle<ScrollRect> scrollRect;
    Handle<RectTransform> contentPanel;

    void Awake() override;

    // Shifts the content so that `target` (inside it) lands on the scroll view's local origin.
    void SnapTo(RectTransform& target);

  private:
    static inline InstanceHandle<ScrollViewAutoScroll> instance_;
};

} // namespace mordane
