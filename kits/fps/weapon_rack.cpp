/*
 * Turns weapon buttons, number keys and calls from other code into one selected slot, and runs the
 * coroutines that lower one model and raise another. selected_ changes at once when a choice is
 * made, while shown_ follows as the models are swapped, so the two differ during a switch.
 * StartSwitch stops the running sequence before starting the next, except during a grenade throw,
 * which reads selected_ at its end and brings that weapon up. Stopped game time or a holstered
 * rack blocks requests.
 */
#include "kits/fps/weapon_rack.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "kits/fps/fps_hooks.h"
#include "kits/fps/fps_names.h"
#include "kits/fps/weapon_unit.h"

namespace mordane
{
namespace
{
// Number keys 1..9 pick weapons 1..9, 0 the knife.
constexpr KeyCode kSlotKeys[] = {KeyCode::Alpha0, KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                 KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6, KeyCode::Alpha7,
                                 KeyCode::Alpha8, KeyCode::Alpha9};
} // namespace

void WeaponRack::Awake()
{
    if (weaponOrder.empty())
    {
        for (WeaponUnit* unit : gameObject().GetComponentsInChildren<WeaponUnit>(true))
        {
            weaponOrder.emplace_back(unit);
        }
    }
}

void WeaponRack::Start()
{
    started_ = true;
    selected_ = IsSelectable(firstWeapon) ? firstWeapon : FindNext(-1, 1);
    // OnEnable returns early until started_ is set, so the first weapon is brought up by calling
    // it from here.
    OnEnable();
}

void WeaponRack::OnEnable()
{
    if (!started_ || holstered_)
    {
        return;
    }
    ShowOnly(selected_);
    if (WeaponUnit* unit = weapon(selected_))
    {
        unit->SetLowered(0.0f);
    }
}

void WeaponRack::OnDisable()
{
    // Its sequences stop with it; nothing may stay half-way.
    switching_ = false;
    throwing_ = false;
}

void WeaponRack::Update()
{
    if (Time::timeScale <= 0.0f || holstered_)
    {
        return;
    }
    if (Input::GetButtonDown(input_names::kNextWeapon))
    {
        CycleWeapon(1);
    }
    else if (Input::GetButtonDown(input_names::kPreviousWeapon))
    {
        CycleWeapon(-1);
    }
    // The first key found down wins, so 2 and 5 pressed in one frame select slot 2; slots 10 and
    // up have no key.
    for (int slot = 0; slot < static_cast<int>(std::size(kSlotKeys)); ++slot)
    {
        if (Input::GetKeyDown(kSlotKeys[slot]))
        {
            SelectWeapon(slot);
            break;
        }
    }
    if (Input::GetButtonDown(input_names::kGrenade))
    {
        ThrowGrenade();
    }
}

bool WeaponRack::CycleWeapon(int direction)
{
    if (Time::timeScale <= 0.0f || holstered_)
    {
        return false;
    }
    const int slot = FindNext(selected_, direction);
    if (slot >= 0)
    {
        FpsHooks::Get().weaponSlotChosen.Call(slot);
        StartSwitch(slot);
    }
    // Called even when no other slot was found, so the request is answered either way.
    FpsHooks::Get().weaponCycleHandled.Call();
    return slot >= 0;
}

bool WeaponRack::SelectWeapon(int slot)
{
    if (Time::timeScale <= 0.0f || holstered_ || slot == selected_ || !IsSelectable(slot))
    {
        return false;
    }
    FpsHooks::Get().weaponSlotChosen.Call(slot);
    StartSwitch(slot);
    FpsHooks::Get().weaponCycleHandled.Call();
    return true;
}

bool WeaponRack::ThrowGrenade()
{
    if (Time::timeScale <= 0.0f || holstered_ || throwing_ || !isActiveAndEnabled())
    {
        return false;
    }
    WeaponUnit* grenade = weapon(fps::kGrenadeSlot);
    if (grenade == nullptr || grenade->ammo <= 0)
    {
        return false;
    }
    // Cuts off a switch in progress. switching_ may then stay true through the throw, and the
    // SelectWeaponSequence that ends the throw clears it.
    StopAllCoroutines();
    throwing_ = true;
    StartCoroutine(OffhandThrowSequence());
    return true;
}

void WeaponRack::Holster()
{
    StopAllCoroutines();
    holstered_ = true;
    switching_ = false;
    throwing_ = false;
    shown_ = -1;
    ShowOnly(-1);
}

WeaponUnit* WeaponRack::weapon(int slot) const
{
    if (slot < 0 || slot >= static_cast<int>(weaponOrder.size()))
    {
        return nullptr;
    }
    return weaponOrder[static_cast<std::size_t>(slot)].Get();
}

bool WeaponRack::IsSelectable(int slot) const
{
    const WeaponUnit* unit = weapon(slot);
    return unit != nullptr && unit->haveWeapon && (!unit->isGrenade() || unit->ammo > 0);
}

int WeaponRack::FindNext(int from, int direction) const
{
    const int n = static_cast<int>(weaponOrder.size());
    const int step = direction >= 0 ? 1 : -1;
    // With no starting slot, begin just outside the list, so the first step lands on slot 0 going
    // forward or on the last slot going back.
    const int start = from >= 0 ? from : (step > 0 ? -1 : n);
    for (int i = 1; i <= n; ++i)
    {
        // The second modulo keeps negatives in range: with 13 slots, going back from 0 gives (-1 %
        // 13 + 13) % 13 = 12, and going forward from 12 gives 0.
        const int slot = ((start + step * i) % n + n) % n;
        if (slot != from && IsSelectable(slot))
        {
            return slot;
        }
    }
    return -1;
}

void WeaponRack::StartSwitch(int slot)
{
    selected_ = slot;
    if (throwing_)
    {
        // The throw brings up whatever is selected when it ends.
        return;
    }
    StopAllCoroutines();
    StartCoroutine(SelectWeaponSequence(slot, false));
}

void WeaponRack::ShowOnly(int slot)
{
    for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i)
    {
        if (WeaponUnit* unit = weapon(i))
        {
            unit->gameObject().SetActive(i == slot);
        }
    }
    shown_ = weapon(slot) != nullptr ? slot : -1;
}

Coroutine WeaponRack::LowerShown()
{
    Handle<WeaponUnit> unit(weapon(shown_));
    if (!unit)
    {
        shown_ = -1;
        co_return;
    }
    // Starting from the present share lets a half-raised weapon turn back where it is: at 0.5 it
    // needs 0.09 s of the default 0.18 s.
    float share = unit->lowered();
    while (share < 1.0f)
    {
        co_await NextFrame{};
        // Look the unit up again after each wait, since it may have been destroyed in the
        // meantime.
        WeaponUnit* u = unit.Get();
        if (u == nullptr)
        {
            break;
        }
        share = lowerSeconds > 0.0f ? share + Time::deltaTime / lowerSeconds : 1.0f;
        u->SetLowered(share);
    }
    if (WeaponUnit* u = unit.Get())
    {
        u->gameObject().SetActive(false);
    }
    shown_ = -1;
}

Coroutine WeaponRack::SelectWeaponSequence(int slot, bool endOfOffhandThrow)
{
    switching_ = true;
    // Choosing the old weapon again while it is still being lowered finds shown_ equal to slot, so
    // it skips the drop and rises from where it is.
    if (shown_ >= 0 && shown_ != slot)
    {
        co_await LowerShown();
    }
    Handle<WeaponUnit> unit(weapon(slot));
    if (WeaponUnit* u = unit.Get())
    {
        if (shown_ != slot)
        {
            ShowOnly(slot);
            u->SetLowered(1.0f);
        }
    }
    if (endOfOffhandThrow)
    {
        if (WeaponUnit* u = unit.Get())
        {
            u->thrownOffhand = true;
        }
        FpsHooks::Get().offhandThrowEnded.Call();
    }
    float share = unit ? unit->lowered() : 0.0f;
    while (share > 0.0f)
    {
        co_await NextFrame{};
        WeaponUnit* u = unit.Get();
        if (u == nullptr)
        {
            break;
        }
        share = raiseSeconds > 0.0f ? share - Time::deltaTime / raiseSeconds : 0.0f;
        u->SetLowered(share);
    }
    switching_ = false;
}

Coroutine WeaponRack::OffhandThrowSequence()
{
    Handle<WeaponUnit> grenade(weapon(fps::kGrenadeSlot));
    if (shown_ >= 0 && shown_ != fps::kGrenadeSlot)
    {
        co_await LowerShown();
    }
    if (WeaponUnit* g = grenade.Get())
    {
        ShowOnly(fps::kGrenadeSlot);
        g->SetLowered(0.0f);
    }
    co_await WaitForSeconds{throwWindupSeconds};
    if (WeaponUnit* g = grenade.Get())
    {
        g->Throw();
    }
    co_await WaitForSeconds{throwRecoverSeconds};
    // The selection may have changed during the throw. If it is the grenade and none are left,
    // move to the next selectable slot, or to -1 and empty hands.
    int back = selected_;
    if (back == fps::kGrenadeSlot && !IsSelectable(back))
    {
        back = FindNext(back, 1);
    }
    if (back != fps::kGrenadeSlot)
    {
        if (WeaponUnit* g = grenade.Get())
        {
            g->gameObject().SetActive(false);
        }
        // The grenade is already hidden, so clearing shown_ keeps the next sequence from lowering
        // it again.
        shown_ = -1;
    }
    selected_ = back;
    throwing_ = false;
    co_await SelectWeaponSequence(back, true);
}

} // namespace mordane
