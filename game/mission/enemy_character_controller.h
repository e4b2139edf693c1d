#pragma once
// On every enemy: drops the enemy's weapon as a pickup when it dies.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"

namespace mordane
{

class GameObject;

class EnemyCharacterController final : public Component
{
  public:
    const Template* gunItem = nullptr; // the weapon pickup left behind
    Handle<Transform> gunObj;          // the weapon model the enemy holds
    Handle<GameObject> gunInst;        // the dropped pickup, once made

    void DropGun();
};

} // namespace mordane
