#pragma once
// A value between minValue and maxValue set by dragging along the slider (a press sets it at
// once). onValueChanged runs whenever the value really changes, by the pointer or by SetValue.
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace mordane
{

class RectTransform;

class Slider final : public Selectable
{
  public:
    enum class Direction : unsigned char
    {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom,
    };

    Slider() : Selectable(pointer_events::kDrag) {}

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    // Optional parts it keeps in step: the fill grows to the value, the handle sits on it. The
    // pointer is measured along the fill's (else the handle's) parent, else the slider itself.
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    void Awake() override;

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers).
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

  private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& e);

    float value_ = 0.0f;
};

} // namespace mordane
