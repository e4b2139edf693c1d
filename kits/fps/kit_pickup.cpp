/*
 * Decides whether a pickup is used and what that does to the player. Both trigger callbacks filter
 * the contact, find the player and call Use, which can also be called directly. Use tries the
 * built-in kinds first, then the game's hook, and finishes in Take or with the refusal sound.
 */
#include "kits/fps/kit_pickup.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/game_object.h"
#include "engine/core/tags.h"
#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "engine/physics/collider.h"
#include "kits/fps/fps_hooks.h"
#include "kits/fps/player_vitals.h"
#include "kits/fps/weapon_rack.h"
#include "kits/fps/weapon_unit.h"

#include <algorithm>

namespace mordane
{
namespace
{
// The collider may sit on a child of the player, so the walk goes up the parents to the first
// object with the player tag.
GameObject* PlayerOf(Collider& other)
{
    for (Transform* t = &other.transform(); t != nullptr; t = t->parent())
    {
        if (t->gameObject().CompareTag(tags::kPlayer))
        {
            return &t->gameObject();
        }
    }
    return nullptr;
}
} // namespace

void KitPickup::Awake()
{
    if (!pickupSound)
    {
        pickupSound = AudioClips::Get(clips::kPickup);
    }
    if (!fullSound)
    {
        fullSound = AudioClips::Get(clips::kEmpty);
    }
}

void KitPickup::OnTriggerEnter(Collider& other)
{
    if (!useOnTouch || used_ || other.isTrigger())
    {
        return;
    }
    if (GameObject* player = PlayerOf(other))
    {
        Use(*player);
    }
}

void KitPickup::OnTriggerStay(Collider& other)
{
    if (useOnTouch || used_ || other.isTrigger() || !Input::GetButtonDown(input_names::kUse))
    {
        return;
    }
    if (GameObject* player = PlayerOf(other))
    {
        Use(*player);
    }
}

bool KitPickup::Use(GameObject& player)
{
    if (used_)
    {
        return false;
    }
    // The hook is asked whenever the built-in kind refuses, not just for Item, so the game may
    // still accept food from a player who is not hungry.
    if (UseOwnKind(player) || FpsHooks::Get().pickupUsed.Ask(*this))
    {
        Take();
        return true;
    }
    AudioSource::PlayClipAtPoint(fullSound, transform().position());
    return false;
}

bool KitPickup::UseOwnKind(GameObject& player)
{
    auto* vitals = player.GetComponent<PlayerVitals>();
    switch (kind)
    {
    case KitPickupKind::Food:
        if (vitals != nullptr && vitals->IsHungry())
        {
            vitals->Eat(foodPoints);
            vitals->HealPlayer(healthPoints, true);
            return true;
        }
        return false;
    case KitPickupKind::Health:
        // Matches the lower limit in HealPlayer, which ignores weaker players; without this check
        // the item would be spent for no healing.
        if (vitals != nullptr && vitals->hitPoints >= PlayerVitals::kLeastHealable &&
            vitals->hitPoints < vitals->maximumHitPoints)
        {
            vitals->HealPlayer(healthPoints, false);
            return true;
        }
        return false;
    case KitPickupKind::Ammo:
        if (WeaponRack* rack = vitals != nullptr ? vitals->weaponRack() : nullptr)
        {
            WeaponUnit* unit = rack->current();
            if (unit != nullptr && !unit->isMelee() && !unit->isGrenade() && unit->ammo < unit->maxAmmo)
            {
                // The item goes whole even if part is wasted: 75 rounds plus 30 with a maximum of
                // 90 gives 90.
                unit->ammo = std::min(unit->maxAmmo, unit->ammo + ammoRounds);
                return true;
            }
        }
        return false;
    case KitPickupKind::Item:
        return false;
    }
    return false;
}

void KitPickup::Take()
{
    AudioSource::PlayClipAtPoint(pickupSound, transform().position());
    if (removeOnUse)
    {
        // Blocks further use while the object still exists. A pickup that is not removed never
        // sets this and can be used again.
        used_ = true;
        Destroy(&gameObject());
    }
}

} // namespace mordane
