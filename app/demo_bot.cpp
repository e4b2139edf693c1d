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

    // The nearest living enemy, and whether the camera sees its chest.
    NpcBrain* target = nullptr;
    float best = std::numeric_limits<float>::max();
    bool visible = false;
    for (NpcBrain* brain : NpcBrain::All())
    {
        if (brain->isDead())
        {
            continue;
        }
        const Vector3 chest = brain->transform().position() + Vector3(0, kChestHeight, 0);
        RaycastHit hit;
        const bool sees = Physics::Raycast(eye, Normalized(chest - eye), hit, Distance(eye, chest) + 1.0f) &&
                          hit.collider != nullptr && IsPartOf(&hit.collider->transform(), &brain->transform());
        const float d = Distance(feet, brain->transform().position()) * (sees ? 0.5f : 1.0f);
        if (d < best)
        {
            best = d;
            target = brain;
            visible = sees;
        }
    }
    if (target == nullptr)
    {
        return;
    }

    WeaponRack* rack = nullptr;
    if (GameObject* w = GameObject::Find(fps::kWeaponsName))
    {
        rack = w->GetComponent<WeaponRack>();
    }
    WeaponUnit* weapon = rack != nullptr ? rack->current() : nullptr;

    auto turnTowards = [&](const Vector3& point, float& yawError, float& pitchError) {
        const Vector3 d = point - eye;
        const float wantYaw = std::atan2(d.x, d.z) * kRad2Deg;
        const float wantPitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRad2Deg;
        yawError = DeltaAngle(motor->yaw(), wantYaw);
        pitchError = wantPitch - motor->pitch();
        const float turnYaw = Clamp(yawError, -kMaxTurnPerFrameDegrees, kMaxTurnPerFrameDegrees);
        const float turnPitch = Clamp(pitchError, -kMaxTurnPerFrameDegrees, kMaxTurnPerFrameDegrees);
        Input::SetVirtualAxis(input_names::kMouseX, turnYaw / motor->sensitivity);
        // The motor lowers the pitch by Mouse Y (looking up is positive Y).
        Input::SetVirtualAxis(input_names::kMouseY, -turnPitch / motor->sensitivity * (motor->invertY ? -1.0f : 1.0f));
    };

    float yawError = 180.0f;
    float pitchError = 0.0f;
    if (visible)
    {
        turnTowards(target->transform().position() + Vector3(0, kChestHeight, 0), yawError, pitchError);
        if (weapon != nullptr && weapon->bulletsLeft <= 0)
        {
            Input::SetVirtualButton(weapon->ammo > 0 ? input_names::kReload : input_names::kNextWeapon, true);
        }
        else if (std::fabs(yawError) < kFireWithinDegrees && std::fabs(pitchError) < kFireWithinDegrees * 2.0f)
        {
            // Semi-automatic weapons need a fresh press for every shot.
            const bool press = weapon == nullptr || weapon->stats.automatic || (Time::frameCount % 2 == 0);
            Input::SetVirtualButton(input_names::kFire1, press);
            shotsFired_ += press ? 1 : 0;
        }
        // Close in while far off; hold ground once near.
        if (best > 16.0f)
        {
            Input::SetVirtualAxis(input_names::kVertical, 1.0f);
        }
        return;
    }

    // Walk the free ground towards it.
    Cell goal;
    if (!CellOf(target->transform().position(), goal))
    {
        return;
    }
    FloodFrom(goal);
    Vector3 waypoint;
    if (!NextWaypoint(feet, waypoint))
    {
        waypoint = target->transform().position();
    }
    turnTowards(Vector3(waypoint.x, eye.y, waypoint.z), yawError, pitchError);
    if (std::fabs(yawError) < 35.0f)
    {
        Input::SetVirtualAxis(input_names::kVertical, 1.0f);
    }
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
