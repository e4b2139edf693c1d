#pragma once
// The settings panel's keys page: every slot with its keys on a button; a click waits for the
// next key or mouse button and gives it to that slot. A key another slot already has raises a
// question that names it, answered with a swap or a cancel. Escape is the back key and is never
// bound: the settings panel passes it here first (Back), and it cancels the wait or the question.
// Changes go through the player's settings, which apply and keep them.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/input_source.h"

#include <map>
#include <string>

namespace mordane
{

class GameObject;
class Text;
struct BindingSlot;

class KeyBindingsListener final : public Component
{
  public:
    // The caption on each slot's button, by slot id.
    std::map<std::string, Handle<Text>> keyLabels;
    // Shown while a key is awaited, over the page so no press reaches a button under it.
    Handle<GameObject> waitPanel;
    Handle<Text> waitText;
    // The swap-or-cancel question: which key is whose, and what a swap would do.
    Handle<GameObject> conflictPanel;
    Handle<Text> conflictText;
    Handle<Text> conflictDetail;

    void OnEnable() override;
    void Update() override;
    // The page going away ends a wait; what it shows is put right when it comes back.
    void OnDisable() override { waitingFor_ = nullptr; }

    void Rebind(std::string slotId);
    void SwapBinding();
    void CancelBinding();
    // Every slot back to the game's own keys.
    void ResetBindings();

    // The back key: true when it cancelled a wait or a question (the panel stays open then).
    bool Back();
    bool busy() const { return waitingFor_ != nullptr; }

  private:
    void Take(const InputSource& key);
    void Apply(const BindingSlot& slot, const InputSource& key, bool swap);
    void ShowKeys();
    void Hide();

    const BindingSlot* waitingFor_ = nullptr; // set from the click until the rebind ends
    int listenFrom_ = 0;                      // the frame after the click: its own press is not a key
    bool asking_ = false;                     // the question is up for `pending_`
    InputSource pending_;
};

} // namespace mordane
