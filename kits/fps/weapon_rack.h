#pragma once
// The player's weapon set, on the object named "FPS Weapons": thirteen slots (0 the knife, 1..11
// the store weapons by weapon number, 12 the grenade), next/previous cycling over the owned ones,
// number keys, the weapon-selection sequence (lower the one in hand, bring up the chosen one) and
// the off-hand grenade throw. The level controller fills `weaponOrder` ownership and ammo and
// sets `firstWeapon` before the first frame; the rack starts with that weapon in hand.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"

#include <vector>

namespace mordane
{

class WeaponUnit;

class WeaponRack : public Component
{
  public:
    std::vector<Handle<WeaponUnit>> weaponOrder; // slot order; empty: the child units in order
    int firstWeapon = 1;
    float lowerSeconds = 0.18f;
    float raiseSeconds = 0.22f;
    // The grenade leaves the hand this long after the throw starts; the weapon returns after.
    float throwWindupSeconds = 0.25f;
    float throwRecoverSeconds = 0.25f;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Put away mid-switch or mid-throw (the player hidden): comes back with the selected weapon up.
    void OnEnable() override;
    void OnDisable() override;

    // A next (+1) or previous (-1) request, as the buttons and the wheel make it: picks the next
    // owned slot, tells the game (FpsHooks::Get().weaponSlotChosen) and starts the switch, then tells
    // the game the request was handled. Nothing at all while game time stands still. True when a
    // slot was found.
    bool CycleWeapon(int direction);
    // Switches straight to `slot` when it is owned (the number keys); the same hooks as cycling.
    bool SelectWeapon(int slot);
    // The off-hand throw: when the grenade slot has ammo, lower the weapon, throw, bring it back
    // (the return ends with FpsHooks::Get().offhandThrowEnded). False when nothing was thrown.
    bool ThrowGrenade();
    // Puts every weapon away for good (the player died).
    void Holster();

    WeaponUnit* weapon(int slot) const;
    // The weapon in hand (or being brought up), nullptr when none.
    WeaponUnit* current() const { return weapon(selected_); }
    int selectedSlot() const { return selected_; }
    // Owned, and for the grenade also with a throw left.
    bool IsSelectable(int slot) const;
    // The next selectable slot from `from` in `direction` (wrapping), never `from`; -1 when none.
    int FindNext(int from, int direction) const;

    bool switching() const { return switching_; }
    bool throwing() const { return throwing_; }
    bool holstered() const { return holstered_; }
    // The weapon in hand may fire: up, not switching, not throwing.
    bool ready() const { return !switching_ && !throwing_ && !holstered_; }

  private:
    void StartSwitch(int slot);
    void ShowOnly(int slot);
    // Lowers the weapon shown now, brings up `slot` (-1: none). With `endOfOffhandThrow`, the
    // return after a grenade throw: the weapon is marked and the game told as it comes up.
    Coroutine SelectWeaponSequence(int slot, bool endOfOffhandThrow);
    Coroutine OffhandThrowSequence();
    Coroutine LowerShown();

    int selected_ = -1; // in hand or on its way up
    int shown_ = -1;    // whose model is out right now
    bool switching_ = false;
    bool throwing_ = false;
    bool holstered_ = false;
    bool started_ = false;
};

} // namespace mordane
