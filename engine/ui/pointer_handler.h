#pragma once
// Components that want the pointer derive from PointerHandler and say which events they take.
// The event system finds, from the topmost graphic under the pointer up through its parents, the
// first object with a live handler for the event, and calls every such handler on that object in
// component order (so a snap component next to a ScrollRect gets the same drag events).
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/ui_behaviour.h"

namespace mordane
{

class GameObject;

struct PointerEventData
{
    Vector2 position{0.0f};      // screen pixels, bottom-left origin
    Vector2 delta{0.0f};         // since the last frame
    Vector2 pressPosition{0.0f}; // where the button went down
    Vector2 scrollDelta{0.0f};   // wheel notches, up positive in y
    int button = 0;
    bool dragging = false;
    Handle<GameObject> hovered; // topmost object under the pointer
    Handle<GameObject> pressed; // the object that took the press
};

namespace pointer_events
{
inline constexpr unsigned kEnterExit = 1u << 0;
inline constexpr unsigned kPress = 1u << 1; // down, and up to the same object
inline constexpr unsigned kClick = 1u << 2; // down and up over the same object
inline constexpr unsigned kDrag = 1u << 3;  // initialize, begin, drag, end
inline constexpr unsigned kScroll = 1u << 4;
} // namespace pointer_events

class PointerHandler : public UiBehaviour
{
  public:
    Role uiRole() const override { return Role::Handler; }

    virtual void OnPointerEnter(const PointerEventData& /*e*/) {}
    virtual void OnPointerExit(const PointerEventData& /*e*/) {}
    virtual void OnPointerDown(const PointerEventData& /*e*/) {}
    virtual void OnPointerUp(const PointerEventData& /*e*/) {}
    virtual void OnPointerClick(const PointerEventData& /*e*/) {}
    // The pointer went down over it: a drag may follow (stop coasting, remember where).
    virtual void OnInitializeDrag(const PointerEventData& /*e*/) {}
    virtual void OnBeginDrag(const PointerEventData& /*e*/) {}
    virtual void OnDrag(const PointerEventData& /*e*/) {}
    virtual void OnEndDrag(const PointerEventData& /*e*/) {}
    virtual void OnScroll(const PointerEventData& /*e*/) {}

    unsigned pointerEvents() const { return events_; }
    bool Wants(unsigned events) const { return (events_ & events) != 0; }

  protected:
    explicit PointerHandler(unsigned events) : events_(events) {}

  private:
    unsigned events_;
};

} // namespace mordane
