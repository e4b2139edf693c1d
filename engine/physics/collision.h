#pragma once
// What OnCollisionEnter is told: the other collider and where the two touched. The pointers are
// valid during the call only.
#include "engine/core/math.h"

#include <vector>

namespace mordane
{

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint
{
    Vector3 point{0.0f};
    Vector3 normal{0.0f};    // from the other collider towards this one
    float separation = 0.0f; // negative while they overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision
{
    Collider* collider = nullptr;     // the other one
    Rigidbody* rigidbody = nullptr;   // the other's body, if it has one
    Transform* transform = nullptr;   // the other's transform
    GameObject* gameObject = nullptr; // the other's object
    Vector3 relativeVelocity{0.0f};   // the other's velocity minus this one's, before the touch
    std::vector<ContactPoint> contacts;
};

} // namespace mordane
