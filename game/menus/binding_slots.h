#pragma once
// The controls the keys page lets the player rebind, and what a rebind does to the bindings.
// A slot is one action, or one direction of a movement axis (the keys that push it that way).
// Only keys, mouse buttons and wheel notches belong to a slot; a gamepad keeps its own.
#include "engine/input/input_bindings.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mordane
{

struct BindingSlot
{
    const char* id;      // the argument of its button, "Rebind(Jump)"
    const char* caption; // what the page calls it, "JUMP"
    const char* action;  // the input name it drives
    float sign;          // the way it pushes its axis; +1 for a button
};

// In the page's order.
const std::vector<BindingSlot>& BindingSlots();
const BindingSlot* FindBindingSlot(std::string_view id);

// The inputs a slot may be given: keys, mouse buttons and wheel notches.
bool IsKeyInput(const InputSource& source);
// The slot's keys (and mouse buttons), in binding order.
std::vector<InputSource> SlotKeys(const InputBindings& bindings, const BindingSlot& slot);
// The slot other than `slot` that `key` already drives, or nullptr.
const BindingSlot* SlotHolding(const InputBindings& bindings, const InputSource& key,
                               const BindingSlot& slot);

// The new inputs of every action the rebind changes. `slot` gets `key` alone in place of its keys.
// The slot that held `key` loses it; with `swap` it takes `slot`'s old keys in its place.
std::map<std::string, std::vector<InputSource>>
Rebound(const InputBindings& bindings, const BindingSlot& slot, const InputSource& key, bool swap);

// What a key is called on the page: "SPACE", "L-SHIFT", "LEFT MOUSE", "WHEEL UP".
std::string KeyCaption(const InputSource& key);
// The slot's keys as the page shows them: "W / UP", "C / L-CTRL +1", or "NONE".
std::string KeysCaption(const std::vector<InputSource>& keys);

} // namespace mordane
