/*
 * Keeps one static list of enabled canvases and lays them out against the current screen size.
 * Enabling adds a canvas and lays it out at once; disabling takes it off. The two static update
 * passes go through RootCanvases, which filters and orders that list, and they relayout roots
 * only. Awake has to run before any layout, because it supplies the RectTransform that layout
 * needs.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/input/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace mordane
{
namespace
{
std::uint64_t gNextCanvas = 1;

// Enabled canvases, whatever the engine; stale handles read empty and are dropped.
std::vector<Handle<Canvas>>& Registry()
{
    static std::vector<Handle<Canvas>> canvases;
    return canvases;
}
} // namespace

Canvas::Canvas() : creationOrder_(gNextCanvas++) {}

void Canvas::Awake()
{
    if (GetComponent<RectTransform>() == nullptr)
    {
        gameObject().AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable()
{
    Registry().emplace_back(this);
    // A shown panel needs someone to deliver the pointer to it.
    EventSystem::Get();
    Relayout();
}

void Canvas::Relayout()
{
    // Remembers the size this layout is for; UpdateCanvasesForScreen compares against it to skip
    // canvases that are up to date.
    laidOutFor_ = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    rectTransform().ApplyLayout(true);
}

void Canvas::OnDisable()
{
    auto& r = Registry();
    std::erase_if(r, [this](const Handle<Canvas>& h) { return !h || h.Get() == this; });
}

float Canvas::scaleFactor() const
{
    if (!scaleWithScreenSize)
    {
        return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    }
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
    {
        return 1.0f;
    }
    // The ratios are blended as logarithms, so doubling one side and halving the other cancel out
    // at 0.5. A 2560x720 screen on a 1280x720 reference gives w = 1 and h = 0, so a match of 0.5
    // yields 2^0.5, about 1.41.
    const float w = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float h = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    return std::exp2(LerpUnclamped(w, h, Clamp01(matchWidthOrHeight)));
}

Vector2 Canvas::canvasSize() const
{
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

RectTransform& Canvas::rectTransform() const
{
    RectTransform* r = GetComponent<RectTransform>();
    assert(r != nullptr && "a canvas gets its RectTransform when it wakes");
    return *r;
}

bool Canvas::isRootCanvas() const
{
    const Transform* parent = transform().parent();
    // The search starts at the parent, since from this object it could find this very canvas.
    return parent == nullptr || parent->gameObject().GetComponentInParent<Canvas>() == nullptr;
}

std::vector<Canvas*> Canvas::RootCanvases()
{
    std::vector<Canvas*> out;
    auto& r = Registry();
    // Dead handles must go first, because the loop below dereferences each one unchecked.
    std::erase_if(r, [](const Handle<Canvas>& h) { return !h; });
    for (const auto& h : r)
    {
        Canvas* c = h.Get();
        if (c->isActiveAndEnabled() && c->isRootCanvas())
        {
            out.push_back(c);
        }
    }
    std::sort(out.begin(), out.end(),
              [](const Canvas* a, const Canvas* b)
              {
                  // Equal sorting orders fall back to the creation number, which is unique per
                  // canvas, so the order is the same on every call.
                  return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                            : a->creationOrder_ < b->creationOrder_;
              });
    return out;
}

void Canvas::ForceUpdateCanvases()
{
    for (Canvas* c : RootCanvases())
    {
        c->Relayout();
    }
}

void Canvas::UpdateCanvasesForScreen()
{
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    for (Canvas* c : RootCanvases())
    {
        if (c->laidOutFor_ != screen)
        {
            c->Relayout();
        }
    }
}

} // namespace mordane
