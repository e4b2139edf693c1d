#pragma once
// Delivers the pointer to the UI, once a frame at the start of the frame (after the input has
// latched, before physics and Update), in real time. Each frame it hit-tests the pointer against
// the shown UI topmost first (a later canvas first; inside a canvas, later siblings first), then:
//
// - hover: enter/exit to the first handler of kEnterExit up from the object under the pointer;
// - mouse button 0 down: down to the first kPress (else kClick) handler up from there, and
//   "initialize drag" to the first kDrag handler;
// - moved past dragThresholdPixels while held: begin drag, then drag each frame it moves. A drag
//   taken by another object than the pressed one cancels the press (no click: a list scrolls
//   instead of its button being clicked);
// - button 0 up: up to the pressed object; click when the first kClick handler under the
//   pointer is the one that was under it at the press; end drag;
// - wheel: scroll to the first kScroll handler up from the object under the pointer.
//
// Handlers may destroy or create objects: tracked objects are handles, and each delivery goes
// only to handlers alive at that moment.
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_tree.h"

#include <vector>

namespace mordane
{

class GameObject;

class EventSystem final : public EngineSystem
{
  public:
    // The current engine's event system, added on first use (after the input system, so the
    // pointer is latched before the UI reads it).
    static EventSystem& Get();

    void BeginFrame() override;
    void SceneUnloaded() override;

    bool enabled = true;
    float dragThresholdPixels = 5.0f;

    // The topmost raycast target under a screen point (bottom-left origin), or nullptr.
    GameObject* Raycast(const Vector2& screenPoint);
    // The pointer is over a UI graphic that takes it (so the game should not shoot through).
    bool IsPointerOverUi() const { return static_cast<bool>(pointer_.hovered); }

    // Presses and releases button 0 at a screen point now, through the same path as the
    // pointer (hover, down, up, click). Returns the object that took the press, or nullptr.
    GameObject* ClickAt(const Vector2& screenPoint);

    const PointerEventData& pointer() const { return pointer_; }
    GameObject* pressedObject() const { return pointer_.pressed.Get(); }
    GameObject* dragObject() const { return drag_.Get(); }

  private:
    void Step(const Vector2& position, bool down, bool held, bool up, float wheel);
    void UpdateHover(GameObject* hit);
    void Press(GameObject* hit);
    void Release(GameObject* hit);
    void DragStep();
    // Lets go of a press in progress without a click (up and end of drag are still sent).
    void CancelPress();
    void ForgetPress();

    PointerEventData pointer_;
    Handle<GameObject> hoverTarget_;
    Handle<GameObject> clickCandidate_;
    Handle<GameObject> drag_;
    bool pressActive_ = false;
    bool eligibleForClick_ = false;
    bool hasPosition_ = false;
    std::vector<UiNode> nodes_;
};

} // namespace mordane
