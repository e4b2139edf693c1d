#pragma once
// An item the player uses by walking into its trigger (or, with `useOnTouch` off, by pressing
// "Use" inside it); the console's `play pickup` calls Use directly. Food feeds a hungry player,
// health and ammo top the player up; anything else (the objective items) is the game's to take:
// the kit asks FpsHooks::Get().pickupUsed and on a yes plays the pickup sound and removes the item,
// on a no plays the full sound and leaves it.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace mordane
{

class Collider;
class GameObject;

enum class KitPickupKind
{
    Item, // an objective item or anything the game decides on
    Food,
    Health,
    Ammo,
};

class KitPickup : public Component
{
  public:
    KitPickupKind kind = KitPickupKind::Item;
    bool removeOnUse = true;
    bool useOnTouch = true;
    ClipPtr pickupSound; // the pickup clip when left empty
    ClipPtr fullSound;   // the empty click when left empty
    float foodPoints = 40.0f;
    float healthPoints = 25.0f; // Health kind; food heals this much too
    int ammoRounds = 30;        // Ammo kind: into the weapon in hand's reserve

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

    // The use routine. True when the item was taken.
    bool Use(GameObject& player);
    bool used() const { return used_; }

  private:
    // The kit's own kinds; true when it consumed the item.
    bool UseOwnKind(GameObject& player);
    void Take();
    bool used_ = false;
};

} // namespace mordane
