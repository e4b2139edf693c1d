#include "content/level_builder.h"

#include "content/level_geometry.h"
#include "content/templates/enemy_template.h"
#include "content/templates/hostage_template.h"
#include "content/templates/prop_templates.h"
#include "game/mission/enemy_character_controller.h"
#include "game/world/rotate_move.h"
#include "kits/ai/npc_brain.h"
#include "kits/fps/zone_trigger.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_settings.h"
#include "engine/physics/box_collider.h"

#include <cstdio>

namespace mordane
{
namespace
{
constexpr float kGroundThicknessMetres = 0.5f;

MaterialKind MaterialOf(SurfaceMaterial m)
{
    switch (m)
    {
    case SurfaceMaterial::Concrete: return MaterialKind::Concrete;
    case SurfaceMaterial::Brick: return MaterialKind::Brick;
    case SurfaceMaterial::Metal: return MaterialKind::Metal;
    case SurfaceMaterial::Sand: return MaterialKind::Sand;
    case SurfaceMaterial::Camouflage: return MaterialKind::Camouflage;
    case SurfaceMaterial::Wood: return MaterialKind::Wood;
    }
    return MaterialKind::Plain;
}

Color Tint(const glm::vec3& t) { return {t.x, t.y, t.z, 1.0f}; }

// A static solid: the box's position is the centre of its base.
void AddSolid(Transform& parent, const LevelBox& box, const std::string& name)
{
    GameObject* o = GameObject::Create(name, &parent);
    o->transform().SetLocalPosition(box.position + glm::vec3(0.0f, box.size.y * 0.5f, 0.0f));
    o->transform().SetLocalRotation(Euler(0.0f, box.yaw, 0.0f));
    auto* mesh = o->AddComponent<MeshRenderer>();
    mesh->mesh = MeshKind::Box;
    mesh->material = MaterialOf(box.material);
    mesh->color = Tint(box.tint);
    mesh->size = box.size;
    o->AddComponent<BoxCollider>()->SetSize(box.size);
}

// Scenery only: no collider, so its turning never shoves anyone.
void AddSpinner(Transform& parent, const LevelSpinner& spinner, const std::string& name)
{
    GameObject* o = GameObject::Create(name, &parent);
    o->transform().SetLocalPosition(spinner.position + glm::vec3(0.0f, spinner.size.y * 0.5f, 0.0f));
    o->transform().SetLocalRotation(Euler(0.0f, spinner.yaw, 0.0f));
    auto* mesh = o->AddComponent<MeshRenderer>();
    mesh->mesh = MeshKind::Box;
    mesh->material = MaterialOf(spinner.material);
    mesh->color = Tint(spinner.tint);
    mesh->size = spinner.size;
    o->AddComponent<Rotate_Move>()->TurnY = spinner.turn;
}

GameObject* Marker(Transform& parent, const std::string& name, const std::string& tag, const glm::vec3& position,
                   float yaw)
{
    GameObject* o = GameObject::Create(name, &parent);
    o->tag = tag;
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalRotation(Euler(0.0f, yaw, 0.0f));
    return o;
}

EnemySpec EnemySpecFrom(const EnemySpawn& e, int mission)
{
    EnemySpec spec;
    spec.position = e.position;
    spec.yawDegrees = e.yaw;
    spec.skill = e.skill;
    // Later missions shoot straighter, whatever the layout's own skill says.
    if (mission > 0)
    {
        spec.accuracy = Clamp(EnemyAccuracyForSkill(e.skill) + 0.01f * static_cast<float>(mission), 0.0f, 1.0f);
    }
    spec.weapon = std::string(kEnemyWeaponNames[static_cast<std::size_t>(e.weapon)]);
    spec.patrol = e.patrol;
    spec.squad = e.squad;
    return spec;
}

// Every enemy drops its weapon as an ammo pickup when it dies.
void AddWeaponDrop(GameObject& enemy)
{
    auto* drop = enemy.AddComponent<EnemyCharacterController>();
    drop->gunItem = Resources::Load(kAmmoPickupPath);
    if (auto* brain = enemy.GetComponent<NpcBrain>())
    {
        if (GameObject* gun = brain->gunObject.Get())
        {
            drop->gunObj = Handle<Transform>(&gun->transform());
        }
    }
}

void ApplyAtmosphere(const LevelAtmosphere& a, Transform& root)
{
    RenderSettings::fogColor = Tint(a.fogTint);
    RenderSettings::fogDensity = a.fogDensity;
    RenderSettings::skyHorizon = Tint(glm::mix(a.fogTint, glm::vec3(1.0f), 0.2f));
    GameObject* sun = GameObject::Create("Sun", &root);
    sun->transform().SetRotation(Euler(52.0f, -35.0f, 0.0f));
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = Tint(a.sunTint);
    light->intensity = 1.0f;
}
} // namespace

std::string LevelTemplatePath(int mission)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "Levels/Mission%02d", mission);
    return buffer;
}

GameObject* BuildLevel(const LevelLayout& layout, int mission)
{
    GameObject* root = GameObject::Create(layout.name.empty() ? "Level" : layout.name);
    Transform& r = root->transform();
    ApplyAtmosphere(layout.atmosphere, r);

    LevelBox ground;
    ground.position = {0.0f, -kGroundThicknessMetres, 0.0f};
    ground.size = {layout.arena.size.x + 2.0f * kBoundaryWallMetres, kGroundThicknessMetres,
                   layout.arena.size.y + 2.0f * kBoundaryWallMetres};
    ground.material = layout.arena.ground;
    ground.tint = layout.arena.groundTint;
    AddSolid(r, ground, "Ground");
    int index = 0;
    for (const LevelBox& box : LevelSolids(layout))
    {
        AddSolid(r, box, "Solid " + std::to_string(index++));
    }
    for (std::size_t i = 0; i < layout.spinners.size(); ++i)
    {
        AddSpinner(r, layout.spinners[i], "Spinner " + std::to_string(i));
    }

    Marker(r, "PlayerSpawner", std::string(kPlayerSpawnerTag), layout.playerSpawner.position, layout.playerSpawner.yaw);
    for (const TargetSpawn& t : layout.targets)
    {
        Marker(r, std::string(TargetSpawnerTag(t.kind)), std::string(TargetSpawnerTag(t.kind)), t.position, t.yaw);
    }
    for (const EnemySpawnerPoint& p : layout.enemySpawners)
    {
        Marker(r, "EnemySpawner", std::string(kEnemySpawnerTag), p.position, 0.0f);
    }

    for (std::size_t i = 0; i < layout.enemies.size(); ++i)
    {
        GameObject* enemy = BuildEnemy(EnemySpecFrom(layout.enemies[i], mission));
        enemy->transform().SetParent(&r, true);
        AddWeaponDrop(*enemy);
    }
    // Hostages first, then their triggers, so a trigger can wake the next hostage's trigger.
    std::vector<GameObject*> triggers;
    for (const HostageSpawn& h : layout.hostages)
    {
        HostageObjects parts = BuildHostage(h.position, h.yaw, h.rescue.centre, h.rescue.size, h.rescue.destination);
        parts.hostage->transform().SetParent(&r, true);
        parts.rescueTrigger->transform().SetParent(&r, true);
        triggers.push_back(parts.rescueTrigger);
    }
    for (std::size_t i = 0; i < layout.hostages.size(); ++i)
    {
        const int next = layout.hostages[i].rescue.next;
        if (next < 0 || next >= static_cast<int>(triggers.size()))
        {
            continue;
        }
        // The next trigger sleeps until this one fires.
        GameObject* later = triggers[static_cast<std::size_t>(next)];
        later->SetActive(false);
        if (auto* zone = triggers[i]->GetComponent<ZoneTrigger>())
        {
            zone->nextTrigger = Handle<GameObject>(later);
        }
    }
    auto place = [&r](const char* path, const glm::vec3& position, float yaw) {
        Instantiate(Resources::Load(path), position, Euler(0.0f, yaw, 0.0f), &r);
    };
    for (const ObjectiveItemSpawn& item : layout.items)
    {
        static constexpr const char* kItemPaths[] = {kBriefcaseItemPath, kFileItemPath, kNewspaperItemPath};
        place(kItemPaths[static_cast<int>(item.kind)], item.position, item.yaw);
    }
    for (const PickupSpawn& p : layout.pickups)
    {
        place(p.kind == PickupKind::Health ? kHealthPickupPath : kAmmoPickupPath, p.position, 0.0f);
    }
    for (const PropSpawn& p : layout.props)
    {
        place(p.kind == PropKind::ExplosiveBarrel ? kExplosiveBarrelPath : kBreakableCratePath, p.position, p.yaw);
    }
    return root;
}

void RegisterLevelTemplates(const std::vector<LevelLayout>& missions, const LevelLayout& survival)
{
    for (std::size_t i = 0; i < missions.size(); ++i)
    {
        const LevelLayout* layout = &missions[i];
        const int mission = static_cast<int>(i) + 1;
        Resources::Register(LevelTemplatePath(mission), [layout, mission] { return BuildLevel(*layout, mission); });
    }
    const LevelLayout* arena = &survival;
    Resources::Register(kSurvivalLevelTemplate, [arena] { return BuildLevel(*arena, 0); });
}

} // namespace mordane
