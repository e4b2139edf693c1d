/*
 * Answers what the keys page asks about InputBindings and works out what a rebind would change,
 * without ever writing to the bindings. SlotKeys picks one slot's inputs out of its action's list,
 * SlotHolding uses it to find which other slot has a key, and Rebound builds on both to return
 * complete replacement lists by action, left to the caller to apply. KeyCaption and KeysCaption
 * turn the same inputs into page text. The slot table's order decides which holder is found first
 * and how the rebuilt lists are ordered.
 */
#include "game/menus/binding_slots.h"

#include "engine/input/input_names.h"

#include <algorithm>
#include <cctype>

namespace mordane
{
namespace
{
namespace n = input_names;

// The sign is left out on purpose: W pushing an axis forward and W pushing it back are the same
// physical key, and a conflict check has to see that.
bool SameInput(const InputSource& a, const InputSource& b)
{
    return a.kind == b.kind && a.code == b.code;
}

// Two slots can share one action, as MoveForward and MoveBack share the vertical axis; only the
// sign tells their keys apart.
bool InSlot(const InputSource& s, const BindingSlot& slot)
{
    return IsKeyInput(s) && s.sign == slot.sign;
}

// The first copy wins and keeps its sign and place; a later one that differs only in sign is
// dropped.
void AddOnce(std::vector<InputSource>& keys, InputSource key)
{
    if (std::none_of(keys.begin(), keys.end(), [&](const InputSource& k) { return SameInput(k, key); }))
    {
        keys.push_back(key);
    }
}

// Keys printed in words where the bindings file's name would read oddly on the page.
struct KeyWord
{
    KeyCode key;
    const char* caption;
};
constexpr KeyWord kKeyWords[] = {
    {KeyCode::LeftShift, "L-SHIFT"},
    {KeyCode::RightShift, "R-SHIFT"},
    {KeyCode::LeftControl, "L-CTRL"},
    {KeyCode::RightControl, "R-CTRL"},
    {KeyCode::LeftAlt, "L-ALT"},
    {KeyCode::RightAlt, "R-ALT"},
    {KeyCode::PageUp, "PAGE UP"},
    {KeyCode::PageDown, "PAGE DOWN"},
    {KeyCode::Minus, "-"},
    {KeyCode::Equals, "="},
    {KeyCode::LeftBracket, "["},
    {KeyCode::RightBracket, "]"},
    {KeyCode::Semicolon, ";"},
    {KeyCode::Quote, "'"},
    {KeyCode::Comma, ","},
    {KeyCode::Period, "."},
    {KeyCode::Slash, "/"},
    {KeyCode::Backslash, "\\"},
    {KeyCode::BackQuote, "`"},
};
constexpr const char* kMouseCaptions[kMouseButtonCount] = {"LEFT MOUSE", "RIGHT MOUSE", "MIDDLE MOUSE"};
} // namespace

// The table is built on the first call and lives until the program ends, so the slot pointers
// handed out by FindBindingSlot and SlotHolding stay valid.
const std::vector<BindingSlot>& BindingSlots()
{
    static const std::vector<BindingSlot> kSlots = {
        {"MoveForward", "MOVE FORWARD", n::kVertical, 1.0f},
        {"MoveBack", "MOVE BACK", n::kVertical, -1.0f},
        {"MoveLeft", "MOVE LEFT", n::kHorizontal, -1.0f},
        {"MoveRight", "MOVE RIGHT", n::kHorizontal, 1.0f},
        {"Jump", "JUMP", n::kJump, 1.0f},
        {"Crouch", "CROUCH", n::kCrouch, 1.0f},
        {"Run", "RUN", n::kRun, 1.0f},
        {"Use", "USE", n::kUse, 1.0f},
        {"Fire1", "FIRE", n::kFire1, 1.0f},
        {"Fire2", "AIM", n::kFire2, 1.0f},
        {"Reload", "RELOAD", n::kReload, 1.0f},
        {"NextWeapon", "NEXT WEAPON", n::kNextWeapon, 1.0f},
        {"PreviousWeapon", "PREVIOUS WEAPON", n::kPreviousWeapon, 1.0f},
        {"Grenade", "GRENADE", n::kGrenade, 1.0f},
        {"Medikit", "MEDIKIT", n::kMedikit, 1.0f},
    };
    return kSlots;
}

const BindingSlot* FindBindingSlot(std::string_view id)
{
    for (const BindingSlot& slot : BindingSlots())
    {
        if (id == slot.id)
        {
            return &slot;
        }
    }
    return nullptr;
}

bool IsKeyInput(const InputSource& source)
{
    return source.kind == InputSourceKind::Key || source.kind == InputSourceKind::MouseButton ||
           source.kind == InputSourceKind::WheelUp || source.kind == InputSourceKind::WheelDown;
}

std::vector<InputSource> SlotKeys(const InputBindings& bindings, const BindingSlot& slot)
{
    std::vector<InputSource> keys;
    // An action without an entry in the bindings gives an empty list, which KeysCaption prints as
    // NONE.
    if (const std::vector<InputSource>* sources = bindings.Find(slot.action))
    {
        for (const InputSource& s : *sources)
        {
            if (InSlot(s, slot))
            {
                keys.push_back(s);
            }
        }
    }
    return keys;
}

const BindingSlot* SlotHolding(const InputBindings& bindings, const InputSource& key, const BindingSlot& slot)
{
    for (const BindingSlot& other : BindingSlots())
    {
        // The id is compared as well as the address, so a caller may pass its own copy of a slot
        // and still not be told that the slot conflicts with itself.
        if (&other == &slot || std::string_view(other.id) == slot.id)
        {
            continue;
        }
        for (const InputSource& k : SlotKeys(bindings, other))
        {
            if (SameInput(k, key))
            {
                return &other;
            }
        }
    }
    return nullptr;
}

std::map<std::string, std::vector<InputSource>>
Rebound(const InputBindings& bindings, const BindingSlot& slot, const InputSource& key, bool swap)
{
    // Each slot's new keys, by id; the slots untouched keep theirs.
    std::map<std::string, std::vector<InputSource>> keysOf;
    InputSource taken = key;
    // The caller's key may carry any sign. It takes the slot's, so a key given to MoveBack is
    // stored with -1 and InSlot will find it there again.
    taken.sign = slot.sign;
    keysOf[slot.id] = {taken};
    const BindingSlot* holder = SlotHolding(bindings, key, slot);
    if (holder != nullptr)
    {
        // A swap puts `slot`'s old keys where the taken one was.
        std::vector<InputSource> left;
        // The holder's list is rebuilt in order, so swapped keys land where the taken one stood.
        // With Jump on Space and Crouch on C and L-CTRL, giving C to Jump leaves Crouch with Space
        // and L-CTRL on a swap, or with L-CTRL alone otherwise.
        for (const InputSource& k : SlotKeys(bindings, *holder))
        {
            if (!SameInput(k, key))
            {
                AddOnce(left, k);
                continue;
            }
            for (InputSource old : swap ? SlotKeys(bindings, slot) : std::vector<InputSource>{})
            {
                // The old keys must push the holder's way: in a swap between MoveForward and
                // MoveBack a +1 key becomes -1.
                old.sign = holder->sign;
                AddOnce(left, old);
            }
        }
        keysOf[holder->id] = left;
    }

    // Each changed action again: its slots' keys in the page's order, then what is not a key.
    std::map<std::string, std::vector<InputSource>> out;
    // Without a holder, or when both slots drive one axis, the same action comes up twice. The
    // second pass builds the same list again, since the bindings are unchanged, and simply
    // overwrites the first.
    for (const char* action : {slot.action, holder != nullptr ? holder->action : slot.action})
    {
        std::vector<InputSource> sources;
        for (const BindingSlot& s : BindingSlots())
        {
            if (std::string_view(s.action) != action)
            {
                continue;
            }
            const auto changed = keysOf.find(s.id);
            // The returned list replaces the whole action, so the slots not being changed must be
            // copied in too: rebinding MoveRight would otherwise lose the keys of MoveLeft.
            for (const InputSource& k : changed != keysOf.end() ? changed->second : SlotKeys(bindings, s))
            {
                AddOnce(sources, k);
            }
        }
        if (const std::vector<InputSource>* old = bindings.Find(action))
        {
            for (const InputSource& s : *old)
            {
                // Gamepad and other non-key inputs belong to no slot, so the loop above never
                // collects them; without this step a rebind would wipe them from the action.
                if (!IsKeyInput(s))
                {
                    sources.push_back(s);
                }
            }
        }
        out[action] = std::move(sources);
    }
    return out;
}

std::string KeyCaption(const InputSource& key)
{
    switch (key.kind)
    {
    case InputSourceKind::MouseButton:
        // A button outside the caption table is numbered from one, so code 5 reads MOUSE 6.
        return key.code >= 0 && key.code < kMouseButtonCount ? kMouseCaptions[key.code]
                                                             : "MOUSE " + std::to_string(key.code + 1);
    case InputSourceKind::WheelUp:
        return "WHEEL UP";
    case InputSourceKind::WheelDown:
        return "WHEEL DOWN";
    case InputSourceKind::Key:
        break;
    default:
        // Inputs that no slot can hold still get readable text from the general formatter.
        return FormatInputSource(key, false);
    }
    const auto code = static_cast<KeyCode>(key.code);
    for (const KeyWord& word : kKeyWords)
    {
        if (word.key == code)
        {
            return word.caption;
        }
    }
    std::string caption(KeyCodeName(code));
    // The character goes through unsigned char because std::toupper is undefined for negative
    // values other than EOF.
    std::transform(caption.begin(), caption.end(), caption.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return caption;
}

std::string KeysCaption(const std::vector<InputSource>& keys)
{
    if (keys.empty())
    {
        return "NONE";
    }
    // Two fit on a button; the rest are counted.
    constexpr std::size_t kShown = 2;
    std::string out;
    for (std::size_t i = 0; i < keys.size() && i < kShown; ++i)
    {
        out += (i == 0 ? "" : " / ") + KeyCaption(keys[i]);
    }
    // Four keys print as the first two followed by +2; exactly two print with no count.
    if (keys.size() > kShown)
    {
        out += " +" + std::to_string(keys.size() - kShown);
    }
    return out;
}

} // namespace mordane
