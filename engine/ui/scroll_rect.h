#pragma once
// A scroll view: dragging inside the viewport moves the content; let go, it coasts (inertia) and
// springs back inside the viewport (Elastic) or never leaves it (Clamped). Moves in real time, so
// it still works while the game is paused. Other components on the same object that take drag
// events (pointer_events::kDrag) get the same begin/drag/end calls.
#include "engine/core/handle.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_event.h"

namespace mordane
{

class RectTransform;

class ScrollRect final : public PointerHandler
{
  public:
    enum class MovementType : unsigned char
    {
        Unrestricted,
        Elastic,
        Clamped,
    };

    ScrollRect() : PointerHandler(pointer_events::kDrag | pointer_events::kScroll) {}

    Handle<RectTransform> content;
    Handle<RectTransform> viewport; // this object's rect when empty
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds to spring back inside
    bool inertia = true;
    float decelerationRate = 0.135f; // share of the speed left after one second of coasting
    float scrollSensitivity = 20.0f; // canvas pixels per wheel notch
    // The normalized position, whenever the content has moved (once a frame at most).
    UiEvent<Vector2> onValueChanged;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Canvas pixels per second.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(const Vector2& v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2(0.0f); }
    bool dragging() const { return dragging_; }

    // 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& p);
    float horizontalNormalizedPosition() const { return NormalizedOn(0); }
    float verticalNormalizedPosition() const { return NormalizedOn(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedOn(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedOn(1, v); }

    RectTransform* viewRect() const;

    void OnInitializeDrag(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;

  private:
    struct Bounds
    {
        Vector2 min{0.0f};
        Vector2 max{0.0f};
        Vector2 size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds(const Bounds& view) const;
    // How far the content, moved by `delta`, must shift back to sit inside the viewport.
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentPosition(Vector2 position);
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(int axis, float value);

    Vector2 velocity_{0.0f};
    bool dragging_ = false;
    Vector2 pointerStartLocal_{0.0f};
    Vector2 contentStartPosition_{0.0f};
    Vector2 prevPosition_{0.0f};
    bool hasPrev_ = false;
};

} // namespace mordane
