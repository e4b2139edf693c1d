#pragma once
// The root of a screen panel. Every enabled canvas on an active object with no canvas above it is
// shown, filling the screen; a later canvas draws on top of an earlier one and takes the pointer
// first (sortingOrder, when set, wins over creation order). Inside a canvas, children draw after
// their parent and later siblings after earlier ones.
//
// Scale with screen size: the canvas is laid out in pixels of `referenceResolution` and scaled
// to the screen, blending the width and height ratios by `matchWidthOrHeight` (0 width, 1 height).
#include "engine/core/math.h"
#include "engine/ui/ui_behaviour.h"

#include <cstdint>
#include <vector>

namespace mordane
{

class RectTransform;

class Canvas final : public UiBehaviour
{
  public:
    Canvas();
    Role uiRole() const override { return Role::Canvas; }

    Vector2 referenceResolution{1280.0f, 720.0f};
    bool scaleWithScreenSize = true;
    float matchWidthOrHeight = 0.5f;
    float constantScaleFactor = 1.0f; // screen pixels per canvas pixel when not scaling
    int sortingOrder = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels per canvas pixel.
    float scaleFactor() const;
    // The canvas's own rect size in canvas pixels: the screen divided by the scale factor.
    Vector2 canvasSize() const;
    RectTransform& rectTransform() const;
    // Not inside another canvas.
    bool isRootCanvas() const;
    std::uint64_t creationOrder() const { return creationOrder_; }

    // Brings every shown canvas's layout up to date now. Setters lay out at once, so this is
    // for a changed screen size and for children of a rect re-parented under another size.
    static void ForceUpdateCanvases();
    // The per-frame pass: lays out again only the canvases whose screen size has changed.
    static void UpdateCanvasesForScreen();
    // The shown root canvases, bottom first.
    static std::vector<Canvas*> RootCanvases();

  private:
    void Relayout();

    std::uint64_t creationOrder_;
    Vector2 laidOutFor_{0.0f}; // screen size of the last layout pass
};

} // namespace mordane
