#include "app/demo_bot.h"

#include "content/level_geometry.h"
#include "content/walk_grid.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "kits/ai/npc_brain.h"
#include "kits/fps/first_person_motor.h"
#include "kits/fps/fps_names.h"
#include "kits/fps/weapon_rack.h"
#include "kits/fps/weapon_unit.h"

#include <deque>
#include <limits>

namespace mordane
{
namespace
{
constexpr float kMaxTurnPerFrameDegrees = 12.0f; // a quick but human flick
constexpr float kFireWithinDegrees = 2.5f;
constexpr float kChestHeight = 1.2f;
constexpr float kStuckSeconds = 1.2f;
constexpr int kUnreached = std::numeric_limits<int>::max();

bool IsPartOf(const Transform* t, const Transform* root)
{
    for (; t != nullptr; t = t->parent())
    {
        if (t == root)
        {
            return true;
        }
    }
    return false;
}

// The nearest living enemy, counting one the camera sees as half as far, and whether it sees it.
struct Sighting
{
    NpcBrain* target = nullptr;
    float distance = std::numeric_limits<float>::max();
    bool visible = false;
};

Sighting NearestEnemy(const Vector3& feet, const Vector3& eye)
{
    Sighting out;
    for (NpcBrain* brain : NpcBrain::All())
    {
        if (brain->isDead())
        {
            continue;
        }
        const Vector3 chest = brain->transform().position() + Vector3(0, kChestHeight, 0);
        RaycastHit hit;
        const bool sees = Physics::Raycast(eye, Normalized(chest - eye), hit, Distance(eye, chest) + 1.0f) &&
                          hit.collider != nullptr &&
                          IsPartOf(&hit.collider->transform(), &brain->transform());
        const float d = Distance(feet, brain->transform().position()) * (sees ? 0.5f : 1.0f);
        if (d < out.distance)
        {
            out = {brain, d, sees};
        }
    }
    return out;
}

// How far the view is off a point, in degrees, before this frame's turn.
struct AimError
{
    float yaw = 180.0f;
    float pitch = 0.0f;
};

// Turns the view towards `point` with the mouse axes, no faster than a quick human flick.
AimError TurnTowards(const FirstPersonMotor& motor, const Vector3& eye, const Vector3& point)
{
    const Vector3 d = point - eye;
    const float wantYaw = std::atan2(d.x, d.z) * kRad2Deg;
    const float wantPitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRad2Deg;
    AimError error;
    error.yaw = DeltaAngle(motor.yaw(), wantYaw);
    error.pitch = wantPitch - motor.pitch();
    const float turnYaw = Clamp(error.yaw, -kMaxTurnPerFrameDegrees, kMaxTurnPerFrameDegrees);
    const float turnPitch = Clamp(error.pitch, -kMaxTurnPerFrameDegrees, kMaxTurnPerFrameDegrees);
    Input::SetVirtualAxis(input_names::kMouseX, turnYaw / motor.sensitivity);
    // The motor lowers the pitch by Mouse Y (looking up is positive Y).
    Input::SetVirtualAxis(input_names::kMouseY,
                          -turnPitch / motor.sensitivity * (motor.invertY ? -1.0f : 1.0f));
    return error;
}

WeaponUnit* HeldWeapon()
{
    WeaponRack* rack = nullptr;
    if (GameObject* w = GameObject::Find(fps::kWeaponsName))
    {
        rack = w->GetComponent<WeaponRack>();
    }
    return rack != nullptr ? rack->current() : nullptr;
}
} // namespace

DemoBot::DemoBot(const LevelLayout& layout)
{
    const WalkGrid grid(layout.arena, LevelSolids(layout));
    columns_ = static_cast<int>(layout.arena.size.x / cell_);
    rows_ = static_cast<int>(layout.arena.size.y / cell_);
    origin_ = -layout.arena.size * 0.5f;
    free_.assign(static_cast<std::size_t>(columns_ * rows_), 0);
    for (int z = 0; z < rows_; ++z)
    {
        for (int x = 0; x < columns_; ++x)
        {
            free_[static_cast<std::size_t>(z * columns_ + x)] = grid.Fits(CentreOf({x, z})) ? 1 : 0;
        }
    }
}

bool DemoBot::CellOf(const Vector3& p, Cell& c) const
{
    c.x = static_cast<int>((p.x - origin_.x) / cell_);
    c.z = static_cast<int>((p.z - origin_.y) / cell_);
    return c.x >= 0 && c.z >= 0 && c.x < columns_ && c.z < rows_;
}

Vector3 DemoBot::CentreOf(const Cell& c) const
{
    return {origin_.x + (static_cast<float>(c.x) + 0.5f) * cell_, 0.0f,
            origin_.y + (static_cast<float>(c.z) + 0.5f) * cell_};
}

void DemoBot::FloodFrom(const Cell& goal)
{
    const int goalIndex = goal.z * columns_ + goal.x;
    if (goalIndex == goalIndex_)
    {
        return;
    }
    goalIndex_ = goalIndex;
    distance_.assign(free_.size(), kUnreached);
    std::deque<Cell> open;
    distance_[static_cast<std::size_t>(goalIndex)] = 0;
    open.push_back(goal);
    while (!open.empty())
    {
        const Cell c = open.front();
        open.pop_front();
        const int d = distance_[static_cast<std::size_t>(c.z * columns_ + c.x)];
        const Cell next[4] = {{c.x + 1, c.z}, {c.x - 1, c.z}, {c.x, c.z + 1}, {c.x, c.z - 1}};
        for (const Cell& n : next)
        {
            if (n.x < 0 || n.z < 0 || n.x >= columns_ || n.z >= rows_)
            {
                continue;
            }
            const auto i = static_cast<std::size_t>(n.z * columns_ + n.x);
            // The goal's own cell may be blocked (an enemy against a wall): walk to its edge.
            if (!free_[i] || distance_[i] != kUnreached)
            {
                continue;
            }
            distance_[i] = d + 1;
            open.push_back(n);
        }
    }
}

bool DemoBot::NextWaypoint(const Vector3& from, Vector3& out) const
{
    Cell c;
    if (!CellOf(from, c) || distance_.empty())
    {
        return false;
    }
    // Look a few cells down the slope of the distance field, for smoother walking.
    Cell best = c;
    for (int step = 0; step < 3; ++step)
    {
        int bestD = distance_[static_cast<std::size_t>(best.z * columns_ + best.x)];
        Cell pick = best;
        for (int dz = -1; dz <= 1; ++dz)
        {
            for (int dx = -1; dx <= 1; ++dx)
            {
                const Cell n{best.x + dx, best.z + dz};
                if (n.x < 0 || n.z < 0 || n.x >= columns_ || n.z >= rows_)
                {
                    continue;
                }
                const int d = distance_[static_cast<std::size_t>(n.z * columns_ + n.x)];
                if (d < bestD)
                {
                    bestD = d;
                    pick = n;
                }
            }
        }
        best = pick;
    }
    if (best.x == c.x && best.z == c.z)
    {
        return false;
    }
    out = CentreOf(best);
    return true;
}

void DemoBot::Release()
{
    for (const char* axis : {input_names::kMouseX, input_names::kMouseY, input_names::kHorizontal, input_names::kVertical})
    {
        Input::SetVirtualAxis(axis, 0.0f);
    }
    for (const char* button : {input_names::kFire1, input_names::kReload, input_names::kJump, input_names::kNextWeapon})
    {
        Input::SetVirtualButton(button, false);
    }
    triggerDown_ = false;
}

void DemoBot::Think()
{
    Release();
    GameObject* player = GameObject::FindWithTag(tags::kPlayer);
    GameObject* cameraObject = GameObject::FindWithTag(tags::kMainCamera);
    FirstPersonMotor* motor = player != nullptr ? player->GetComponent<FirstPersonMotor>() : nullptr;
    if (motor == nullptr || cameraObject == nullptr || Time::timeScale <= 0.0f)
    {
        return;
    }
    const Vector3 feet = player->transform().position();
    const Vector3 eye = cameraObject->transform().position();
    const Sighting sighting = NearestEnemy(feet, eye);
    if (sighting.target == nullptr)
    {
        return;
    }
    if (sighting.visible)
    {
        Engage(sighting.target->transform().position(), sighting.distance, *motor, eye);
        return;
    }
    WalkTowards(sighting.target->transform().position(), *motor, feet, eye);
}

void DemoBot::Engage(const Vector3& enemy, float distance, const FirstPersonMotor& motor, const Vector3& eye)
{
    WeaponUnit* weapon = HeldWeapon();
    const AimError error = TurnTowards(motor, eye, enemy + Vector3(0, kChestHeight, 0));
    if (weapon != nullptr && weapon->bulletsLeft <= 0)
    {
        Input::SetVirtualButton(weapon->ammo > 0 ? input_names::kReload : input_names::kNextWeapon, true);
    }
    else if (std::fabs(error.yaw) < kFireWithinDegrees && std::fabs(error.pitch) < kFireWithinDegrees * 2.0f)
    {
        // Semi-automatic weapons need a fresh press for every shot.
        const bool press = weapon == nullptr || weapon->stats.automatic || (Time::frameCount % 2 == 0);
        Input::SetVirtualButton(input_names::kFire1, press);
        shotsFired_ += press ? 1 : 0;
    }
    // Close in while far off; hold ground once near.
    if (distance > 16.0f)
    {
        Input::SetVirtualAxis(input_names::kVertical, 1.0f);
    }
}

void DemoBot::WalkTowards(const Vector3& enemy, const FirstPersonMotor& motor, const Vector3& feet,
                          const Vector3& eye)
{
    Cell goal;
    if (!CellOf(enemy, goal))
    {
        return;
    }
    FloodFrom(goal);
    Vector3 waypoint;
    if (!NextWaypoint(feet, waypoint))
    {
        waypoint = enemy;
    }
    const AimError error = TurnTowards(motor, eye, Vector3(waypoint.x, eye.y, waypoint.z));
    if (std::fabs(error.yaw) < 35.0f)
    {
        Input::SetVirtualAxis(input_names::kVertical, 1.0f);
    }
    Unstick(feet);
}

void DemoBot::Unstick(const Vector3& feet)
{
    // Stuck against something: step aside and hop.
    const float moved = Distance(feet, lastPosition_);
    lastPosition_ = feet;
    stuckTime_ = moved < 0.01f ? stuckTime_ + Time::deltaTime : 0.0f;
    if (stuckTime_ > kStuckSeconds)
    {
        sidestep_ = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
        stuckTime_ = 0.0f;
        Input::SetVirtualButton(input_names::kJump, true);
    }
    if (sidestep_ != 0.0f)
    {
        Input::SetVirtualAxis(input_names::kHorizontal, sidestep_);
        sidestep_ *= 0.97f;
        if (std::fabs(sidestep_) < 0.2f)
        {
            sidestep_ = 0.0f;
        }
    }
}

} // namespace mordane
