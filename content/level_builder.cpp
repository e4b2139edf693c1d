/*
 * Builds a level's objects from its layout. BuildLevelScenery makes the root, the sun and fog, the
 * ground, the solids and the moving scenery; BuildLevel calls it and then adds climbs, spawn
 * markers, enemies, hostages and items. Objects that refer to each other are made first and linked
 * after: squads need the whole enemy list, and rescue triggers need each other. Levels are
 * registered as templates whose functions build from the layout anew on each call, so the layouts
 * must stay in place as long as the templates can be loaded.
 */
#include "content/level_builder.h"

#include "content/level_geometry.h"
#include "content/templates/chopper_template.h"
#include "content/templates/enemy_template.h"
#include "content/templates/hostage_template.h"
#include "content/templates/prop_templates.h"
#include "content/templates/template_parts.h"
#include "game/mission/difficulty_ramp.h"
#include "game/mission/enemy_character_controller.h"
#include "game/world/chopper_move.h"
#include "game/world/disable_renderer.h"
#include "game/world/drift_loop.h"
#include "game/world/edge_climb_trigger_activate.h"
#include "game/world/face_travel.h"
#include "game/world/rotate_move.h"
#include "game/world/squad_member_setter.h"
#include "kits/ai/npc_brain.h"
#include "kits/ai/squad_leader.h"
#include "kits/ai/squad_member.h"
#include "kits/fps/edge_climb.h"
#include "kits/fps/zone_trigger.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_settings.h"
#include "engine/physics/box_collider.h"

#include <cmath>
#include <cstdio>
#include <map>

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
    // Reached for a value outside the listed kinds.
    return MaterialKind::Plain;
}

Color Tint(const glm::vec3& t) { return {t.x, t.y, t.z, 1.0f}; }

// A static solid: the box's position is the centre of its base.
void AddSolid(Transform& parent, const LevelBox& box, const std::string& name)
{
    GameObject* o = GameObject::Create(name, &parent);
    // Boxes are placed by their centre, so the base position is raised by half the height: a box 3
    // high with its base at y 0 has its centre at 1.5. Mesh and collider take the same size, so
    // the two coincide.
    o->transform().SetLocalPosition(box.position + glm::vec3(0.0f, box.size.y * 0.5f, 0.0f));
    o->transform().SetLocalRotation(Euler(0.0f, box.yaw, 0.0f));
    auto* mesh = o->AddComponent<MeshRenderer>();
    mesh->mesh = MeshKind::Box;
    mesh->material = MaterialOf(box.material);
    mesh->color = Tint(box.tint);
    mesh->size = box.size;
    o->AddComponent<BoxCollider>()->SetSize(box.size);
    // The collider is added before this test, so a hidden box has one too.
    if (box.hidden)
    {
        o->AddComponent<DisableRenderer>();
    }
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

// Clouds and smoke: scenery with no collider, drifting in world axes and starting over.
void AddDrifter(Transform& parent, const LevelDrifter& drifter, const std::string& name)
{
    GameObject* o = GameObject::Create(name, &parent);
    o->transform().SetLocalPosition(drifter.position + glm::vec3(0.0f, drifter.size.y * 0.5f, 0.0f));
    auto* mesh = o->AddComponent<MeshRenderer>();
    mesh->mesh = MeshKind::Box;
    mesh->material = MaterialKind::Plain;
    // Tint would fix the alpha at 1, so the colour is put together here to carry the opacity.
    mesh->color = Color(drifter.tint.x, drifter.tint.y, drifter.tint.z, drifter.opacity);
    mesh->size = drifter.size;
    auto* motion = o->AddComponent<Rotate_Move>();
    motion->World = true;
    motion->TurnX = drifter.turn.x;
    motion->TurnY = drifter.turn.y;
    motion->TurnZ = drifter.turn.z;
    motion->MoveX = drifter.drift.x;
    motion->MoveY = drifter.drift.y;
    motion->MoveZ = drifter.drift.z;
    // With a loop of 0 or less no DriftLoop is added, and nothing here brings the drifter back to
    // its start.
    if (drifter.loop > 0.0f)
    {
        o->AddComponent<DriftLoop>()->period = drifter.loop;
    }
}

// The landing point hangs off a turning pivot, so it circles; the helicopter flies at it.
void AddChopper(Transform& parent, const LevelChopper& chopper, const std::string& name)
{
    // The pivot stands at the centre and the landing point sits `radius` along the pivot's own z
    // axis, so turning the pivot is enough to carry the point round. The yaw sets where on the
    // circle it starts.
    GameObject* pivot = GameObject::Create(name + " Orbit", &parent);
    pivot->transform().SetLocalPosition(chopper.centre);
    pivot->transform().SetLocalRotation(Euler(0.0f, chopper.yaw, 0.0f));
    auto* turn = pivot->AddComponent<Rotate_Move>();
    turn->World = true;
    turn->TurnY = chopper.turn;
    GameObject* landing = GameObject::Create(name + " LandingPoint", &pivot->transform());
    landing->transform().SetLocalPosition({0.0f, 0.0f, chopper.radius});

    GameObject* body = Instantiate(Resources::Load(kChopperPath), chopper.position, IdentityRotation(), &parent);
    // Without a body the pivot and landing point remain as empty objects, and the level goes on
    // without this helicopter.
    if (body == nullptr)
    {
        return;
    }
    body->name = name;
    // Nose towards where it is going from the first frame.
    const glm::vec3 heading = chopper.centre - chopper.position;
    // atan2(x, z) measures from the z axis: a heading of (10, 0, 0) gives 90 degrees and (0, 0,
    // 10) gives 0. Height is left out, so the body stays level. A start straight above or below
    // the centre has no direction, and the identity rotation is kept.
    if (heading.x != 0.0f || heading.z != 0.0f)
    {
        body->transform().SetRotation(Euler(0.0f, std::atan2(heading.x, heading.z) * kRad2Deg, 0.0f));
    }
    auto* flight = body->AddComponent<chopperMove>();
    flight->MoveTowards = Handle<Transform>(&landing->transform());
    flight->moveSpeed = chopper.speed;
    body->AddComponent<FaceTravel>();
}

// `awake` switches the collider and not the object, so a sleeping volume is woken by enabling its
// BoxCollider.
GameObject* Volume(Transform& parent, const std::string& name, const LevelVolume& volume, bool awake)
{
    GameObject* o = GameObject::Create(name, &parent);
    o->transform().SetLocalPosition(volume.centre);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(volume.size);
    box->SetIsTrigger(true);
    box->SetEnabled(awake);
    return o;
}

// The edge's climb trigger sleeps until someone walks into its approach.
void AddClimb(Transform& parent, const LevelClimb& climb, const std::string& name)
{
    // The edge has to exist first, since the approach stores a handle to its collider.
    GameObject* edge = Volume(parent, name + " Edge", climb.edge, false);
    edge->AddComponent<EdgeClimb>()->top = climb.top;
    GameObject* approach = Volume(parent, name + " Approach", climb.approach, true);
    approach->AddComponent<EdgeClimbTriggerActivate>()->triggerToActivate =
        Handle<BoxCollider>(edge->GetComponent<BoxCollider>());
}

// Each squad's first soldier is its captain; a setter next to them lists the rest for it.
void WireSquads(Transform& parent, const std::vector<GameObject*>& enemies, const LevelLayout& layout)
{
    // Soldiers and layout entries are matched by index, so both lists must have the same order.
    // Squad 0 means no squad. With squads 1, 1, 0, 2 the first soldier leads the second, the third
    // is left out, and the fourth, alone in squad 2, gets no captain.
    std::map<int, std::vector<GameObject*>> squads;
    for (std::size_t i = 0; i < enemies.size(); ++i)
    {
        if (layout.enemies[i].squad != 0)
        {
            squads[layout.enemies[i].squad].push_back(enemies[i]);
        }
    }
    for (const auto& [id, soldiers] : squads)
    {
        if (soldiers.size() < 2)
        {
            continue;
        }
        auto* captain = soldiers.front()->AddComponent<SquadLeader>();
        captain->squadId = id;
        auto* setter = GameObject::Create("Squad " + std::to_string(id), &parent)->AddComponent<SquadMemberSetter>();
        setter->captain = Handle<SquadLeader>(captain);
        for (std::size_t i = 1; i < soldiers.size(); ++i)
        {
            // Soldiers without a SquadMember are passed over. The link is made both ways: the
            // setter lists the member and the member points to the captain.
            if (auto* member = soldiers[i]->GetComponent<SquadMember>())
            {
                setter->squadMembers.push_back(Handle<SquadMember>(member));
                member->leader = Handle<SquadLeader>(captain);
            }
        }
    }
}

GameObject* Marker(Transform& parent, const std::string& name, const std::string& tag, const glm::vec3& position,
                   float yaw)
{
    // A marker has no mesh or collider: it is a tagged position and heading.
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
    // Mission 0 stands for the survival level, whose enemies keep EnemySpec's own default
    // difficulty.
    if (mission > 0)
    {
        spec.difficulty = DifficultyAt(mission);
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
    // Without a brain, or with no gun on it, gunObj is left unset while the pickup template stays
    // assigned.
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
    // These settings belong to no level, so building one overwrites the fog and horizon of the one
    // built before it.
    RenderSettings::fogColor = Tint(a.fogTint);
    RenderSettings::fogDensity = a.fogDensity;
    // The horizon is the fog colour moved a fifth of the way to white: 0.5 becomes 0.6.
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
    // Mission 3 gives "Levels/Mission03". The longest int takes 11 characters, so the text needs
    // at most 26 bytes with its end mark and fits the buffer.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "Levels/Mission%02d", mission);
    return buffer;
}

GameObject* BuildLevelScenery(const LevelLayout& layout)
{
    template_parts::BuildScope scope;
    GameObject* root = GameObject::Create(layout.name.empty() ? "Level" : layout.name);
    Transform& r = root->transform();
    ApplyAtmosphere(layout.atmosphere, r);

    LevelBox ground;
    // AddSolid takes the base, so a base at -0.5 with a thickness of 0.5 puts the ground's top at
    // y 0. The added widths carry the ground one wall's thickness past the arena on each side. The
    // arena's size.y is its depth and goes to z.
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
    for (std::size_t i = 0; i < layout.drifters.size(); ++i)
    {
        AddDrifter(r, layout.drifters[i], "Drifter " + std::to_string(i));
    }
    for (std::size_t i = 0; i < layout.choppers.size(); ++i)
    {
        AddChopper(r, layout.choppers[i], "Chopper " + std::to_string(i));
    }
    return root;
}

GameObject* BuildLevel(const LevelLayout& layout, int mission)
{
    // Everything wakes together once wired, as the squads' setters expect.
    template_parts::BuildScope scope;
    GameObject* root = BuildLevelScenery(layout);
    Transform& r = root->transform();
    for (std::size_t i = 0; i < layout.climbs.size(); ++i)
    {
        AddClimb(r, layout.climbs[i], "Climb " + std::to_string(i));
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

    std::vector<GameObject*> enemies;
    for (std::size_t i = 0; i < layout.enemies.size(); ++i)
    {
        GameObject* enemy = BuildEnemy(EnemySpecFrom(layout.enemies[i], mission));
        enemy->transform().SetParent(&r, true);
        AddWeaponDrop(*enemy);
        // Each enemy goes in, squad or not, so that index i here is still layout.enemies[i] in
        // WireSquads.
        enemies.push_back(enemy);
    }
    WireSquads(r, enemies, layout);
    // Hostages first, then their triggers, so a trigger can wake the next hostage's trigger.
    std::vector<GameObject*> triggers;
    for (const HostageSpawn& h : layout.hostages)
    {
        HostageObjects parts = BuildHostage(h.position, h.yaw, h.rescue.centre, h.rescue.size, h.rescue.destination);
        parts.hostage->transform().SetParent(&r, true);
        parts.rescueTrigger->transform().SetParent(&r, true);
        // One trigger is kept per hostage, in layout order, because `next` below is an index into
        // this list.
        triggers.push_back(parts.rescueTrigger);
    }
    for (std::size_t i = 0; i < layout.hostages.size(); ++i)
    {
        const int next = layout.hostages[i].rescue.next;
        // A `next` outside the list, such as -1, ends a chain. With next values 1, 2 and -1 for
        // three hostages, the first trigger stays active and the other two start inactive, each
        // handed to the one before it.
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
        // The item kind is used as an index, so the paths must follow the enum's order.
        static constexpr const char* kItemPaths[] = {kBriefcaseItemPath, kFileItemPath, kNewspaperItemPath};
        place(kItemPaths[static_cast<int>(item.kind)], item.position, item.yaw);
    }
    for (const PickupSpawn& p : layout.pickups)
    {
        // Any kind but Health becomes an ammo pickup, so a new kind needs its own case here.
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
        // The function keeps the layout's address, not a copy. Growing or clearing `missions`
        // after this call, or destroying it, would leave the templates pointing at dead layouts.
        // Entry 0 is registered as mission 1.
        Resources::Register(LevelTemplatePath(mission), [layout, mission] { return BuildLevel(*layout, mission); });
    }
    const LevelLayout* arena = &survival;
    // The 0 makes EnemySpecFrom leave the difficulty alone. `survival` is held by address too, so
    // it must live as long.
    Resources::Register(kSurvivalLevelTemplate, [arena] { return BuildLevel(*arena, 0); });
}

} // namespace mordane
