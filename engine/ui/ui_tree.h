#pragma once
// The shown UI in draw order: root canvases bottom first, and inside each canvas a parent before
// its children, earlier siblings before later ones. Only active objects are visited. The pointer
// takes this order backwards (the last drawn is the topmost); the renderer and the console's
// queries read it forwards.
#include "engine/ui/rect.h"

#include <vector>

namespace mordane
{

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class Selectable;

struct UiNode
{
    GameObject* object = nullptr;
    Canvas* canvas = nullptr; // the root canvas it is shown on
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;       // its enabled graphic (one an object)
    Selectable* selectable = nullptr; // its enabled widget, if any
    bool clipped = false;             // under a RectMask: only `clip` shows
    Rect clip;                        // screen pixels, bottom-left origin
};

// Fills `out` (cleared first) with every active object under a shown root canvas, after laying
// out again any canvas whose screen size changed.
void CollectUiNodes(std::vector<UiNode>& out);

// The topmost raycast-target graphic's object under the screen point, or nullptr.
GameObject* RaycastUi(const std::vector<UiNode>& nodes, const Vector2& screenPoint);

} // namespace mordane
