/*
 * Builds the level's props from simple shapes and registers each builder under its resource path.
 * There are two patterns. The barrel, crate and mine have a bare root on the ground and a raised
 * child that carries the colliders and the damage behaviour, while the items and pickups carry
 * their trigger, pickup and map marker on the root itself. The builders take no input and share no
 * state but the constants below. RegisterPropTemplates has to run before a level can ask for any
 * of these by path.
 */
#include "content/templates/prop_templates.h"

#include "content/templates/template_parts.h"
#include "engine/core/resources.h"
#include "engine/graphics/mesh_parts.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/sphere_collider.h"
#include "kits/fps/breakable_prop.h"
#include "kits/fps/kit_explosive.h"
#include "kits/fps/kit_mine.h"
#include "kits/fps/kit_pickup.h"
#include "kits/minimap/map_marker.h"

namespace mordane
{
namespace
{
using mesh_parts::Mesh;
using mesh_parts::Part;
using mesh_parts::PartLook;
using template_parts::BuildScope;

// The barrel's collider, mesh and centre height are all worked out from this and the radius, so
// they change together. The rings and the label use plain numbers and need adjusting by hand.
constexpr float kBarrelHeight = 0.9f;
constexpr float kBarrelRadius = 0.3f;
// Sizes the crate's collider and mesh, its centre height and the depth of its slats. The slats'
// own length does not follow it.
constexpr float kCrateSize = 0.8f;
constexpr float kItemReachMetres = 1.0f; // walking this close to an item takes it

constexpr PartLook kBarrelPaint{MeshKind::Cylinder, MaterialKind::Metal, {0.72f, 0.12f, 0.08f, 1.0f}};
constexpr PartLook kBarrelRing{MeshKind::Cylinder, MaterialKind::Metal, {0.25f, 0.25f, 0.25f, 1.0f}};
constexpr PartLook kHazardLabel{MeshKind::Box, MaterialKind::Plain, {0.95f, 0.8f, 0.1f, 1.0f}};
constexpr PartLook kCrateWood{MeshKind::Box, MaterialKind::Wood, {0.58f, 0.42f, 0.24f, 1.0f}};
constexpr PartLook kCrateSlat{MeshKind::Box, MaterialKind::Wood, {0.45f, 0.32f, 0.18f, 1.0f}};
constexpr PartLook kMineCase{MeshKind::Cylinder, MaterialKind::Metal, {0.28f, 0.31f, 0.2f, 1.0f}};
constexpr PartLook kMineFuse{MeshKind::Cylinder, MaterialKind::Metal, {0.15f, 0.15f, 0.15f, 1.0f}};
constexpr PartLook kSilver{MeshKind::Box, MaterialKind::Metal, {0.78f, 0.8f, 0.83f, 1.0f}};
constexpr PartLook kHandle{MeshKind::Box, MaterialKind::Plain, {0.12f, 0.12f, 0.12f, 1.0f}};
constexpr PartLook kManila{MeshKind::Box, MaterialKind::Plain, {0.86f, 0.74f, 0.48f, 1.0f}};
constexpr PartLook kPaper{MeshKind::Box, MaterialKind::Plain, {0.9f, 0.9f, 0.86f, 1.0f}};
constexpr PartLook kPrint{MeshKind::Box, MaterialKind::Plain, {0.3f, 0.3f, 0.3f, 1.0f}};
constexpr PartLook kMedWhite{MeshKind::Box, MaterialKind::Plain, {0.95f, 0.95f, 0.95f, 1.0f}};
constexpr PartLook kMedCross{MeshKind::Box, MaterialKind::Emissive, {0.9f, 0.05f, 0.05f, 1.0f}};
constexpr PartLook kAmmoCan{MeshKind::Box, MaterialKind::Metal, {0.3f, 0.34f, 0.2f, 1.0f}};
constexpr PartLook kBrass{MeshKind::Box, MaterialKind::Metal, {0.8f, 0.65f, 0.25f, 1.0f}};

// The bare root of a prop. The name passed in matters for the objective items, which are found by
// it.
GameObject* Anchor(const char* name)
{
    GameObject* root = GameObject::Create(name);
    root->layer = layers::kDefault;
    return root;
}

// Raises the body by half the prop's height, so parts can be placed around its middle while its
// bottom rests on the root. The barrel's body sits at 0.45 and spans 0 to 0.9.
GameObject* Body(GameObject& root, const char* name, float centreHeight)
{
    GameObject* body = GameObject::Create(name, &root.transform());
    body->layer = layers::kDefault;
    body->transform().SetLocalPosition({0.0f, centreHeight, 0.0f});
    return body;
}

// An item taken by walking into it: its trigger, its pickup and its minimap marker on the root.
KitPickup* MakeTakeable(GameObject& root, KitPickupKind kind, MarkerKind marker)
{
    auto* reach = root.AddComponent<SphereCollider>();
    reach->SetRadius(kItemReachMetres);
    reach->SetCenter({0.0f, 0.2f, 0.0f});
    // As a trigger it reports the player walking in without blocking the way.
    reach->SetIsTrigger(true);
    auto* pickup = root.AddComponent<KitPickup>();
    pickup->kind = kind;
    // Together with useOnTouch this makes the item work on contact and go away once used, with no
    // key press needed.
    pickup->removeOnUse = true;
    pickup->useOnTouch = true;
    root.AddComponent<MapMarker>(marker);
    // Returned so the health and ammo builders can set how much they give. The three objective
    // items need nothing more and drop it.
    return pickup;
}
} // namespace

// The collider and the KitExplosive share the "Barrel" child, so a hit on the collider finds the
// charge on the same object. The root holds neither.
GameObject* BuildExplosiveBarrel()
{
    BuildScope scope;
    GameObject* root = Anchor("Explosive Barrel");
    GameObject* body = Body(*root, "Barrel", kBarrelHeight * 0.5f);
    auto* shape = body->AddComponent<CapsuleCollider>();
    shape->SetRadius(kBarrelRadius);
    shape->SetHeight(kBarrelHeight);
    auto* charge = body->AddComponent<KitExplosive>();
    charge->hitPoints = 30.0f;
    charge->explosionDamage = 150.0f;
    charge->radius = 6.0f;
    charge->detonationDelay = 0.2f;
    Transform& b = body->transform();
    // A part's size is its full width, hence twice the radius that the collider takes.
    Part(b, "Drum", kBarrelPaint, vec3::zero, {kBarrelRadius * 2.0f, kBarrelHeight, kBarrelRadius * 2.0f});
    // The rings are 0.62 wide against the drum's 0.6, so they stand out by 0.01 all round.
    Part(b, "Top Ring", kBarrelRing, {0.0f, 0.3f, 0.0f}, {0.62f, 0.03f, 0.62f});
    Part(b, "Bottom Ring", kBarrelRing, {0.0f, -0.3f, 0.0f}, {0.62f, 0.03f, 0.62f});
    // The drum's surface is at 0.3. A plate 0.01 thick centred at 0.301 reaches 0.306, so it shows
    // in front of the paint.
    Part(b, "Label", kHazardLabel, {0.0f, 0.05f, 0.301f}, {0.25f, 0.2f, 0.01f});
    return root;
}

// The collider, mesh and BreakableProp all sit on the one "Crate" body, and only the slats are
// separate children.
GameObject* BuildBreakableCrate()
{
    BuildScope scope;
    GameObject* root = Anchor("Breakable Crate");
    GameObject* body = Body(*root, "Crate", kCrateSize * 0.5f);
    auto* shape = body->AddComponent<BoxCollider>();
    shape->SetSize(Vector3(kCrateSize));
    Mesh(*body, kCrateWood, vec3::zero, Vector3(kCrateSize));
    auto* prop = body->AddComponent<BreakableProp>();
    prop->hitPoints = 40.0f;
    Transform& b = body->transform();
    // This is 0.405, so a slat 0.02 thick runs from 0.395 to 0.415. It is sunk slightly into the
    // crate and never shares a plane with its face, which would flicker.
    const float face = kCrateSize * 0.5f + 0.005f;
    Part(b, "Slat Front", kCrateSlat, {0.0f, 0.0f, face}, {0.82f, 0.12f, 0.02f}, {0.0f, 0.0f, 45.0f});
    Part(b, "Slat Back", kCrateSlat, {0.0f, 0.0f, -face}, {0.82f, 0.12f, 0.02f}, {0.0f, 0.0f, -45.0f});
    return root;
}

// The body carries two colliders with separate jobs: a solid box the size of the case and a wider
// trigger that notices a step near it. It is centred at 0.04, half the box's height, so the mine
// lies on the ground.
GameObject* BuildMine()
{
    BuildScope scope;
    GameObject* root = Anchor("Mine");
    GameObject* body = Body(*root, "Charge", 0.04f);
    auto* shape = body->AddComponent<BoxCollider>();
    shape->SetSize({0.3f, 0.08f, 0.3f});
    auto* step = body->AddComponent<SphereCollider>();
    // Reaches 0.45 from the middle while the box ends at 0.15, so a foot is noticed before it
    // touches the case.
    step->SetRadius(0.45f);
    step->SetIsTrigger(true);
    auto* charge = body->AddComponent<KitExplosive>();
    // A single hit point means nearly any damage uses it up, and the zero delay below leaves no
    // pause before the blast, unlike the barrel's 0.2.
    charge->hitPoints = 1.0f;
    charge->explosionDamage = 160.0f;
    charge->radius = 5.0f;
    charge->detonationDelay = 0.0f;
    body->AddComponent<KitMine>();
    Transform& b = body->transform();
    Part(b, "Case", kMineCase, vec3::zero, {0.3f, 0.07f, 0.3f});
    Part(b, "Fuse", kMineFuse, {0.0f, 0.045f, 0.0f}, {0.06f, 0.03f, 0.06f});
    return root;
}

// The root is named by the path constant itself, so editing that constant also renames the object
// the pickup hook looks for.
GameObject* BuildBriefcaseItem()
{
    BuildScope scope;
    GameObject* root = Anchor(kBriefcaseItemPath);
    MakeTakeable(*root, KitPickupKind::Item, MarkerKind::Item);
    Transform& t = root->transform();
    Part(t, "Case", kSilver, {0.0f, 0.17f, 0.0f}, {0.45f, 0.32f, 0.1f});
    Part(t, "Handle", kHandle, {0.0f, 0.35f, 0.0f}, {0.14f, 0.03f, 0.03f});
    // The case's front is at 0.05 and the lock's at 0.056, so the lock stands just proud of it.
    Part(t, "Lock Left", kHandle, {-0.12f, 0.3f, 0.051f}, {0.04f, 0.02f, 0.01f});
    Part(t, "Lock Right", kHandle, {0.12f, 0.3f, 0.051f}, {0.04f, 0.02f, 0.01f});
    return root;
}

GameObject* BuildFileItem()
{
    BuildScope scope;
    GameObject* root = Anchor(kFileItemPath);
    MakeTakeable(*root, KitPickupKind::Item, MarkerKind::Item);
    Transform& t = root->transform();
    Part(t, "Folder", kManila, {0.0f, 0.01f, 0.0f}, {0.24f, 0.02f, 0.32f});
    // The sheets span 0.0195 to 0.0245 and the folder's top is at 0.02, so the paper shows as a
    // thin layer on top.
    Part(t, "Sheets", kPaper, {0.0f, 0.022f, 0.0f}, {0.22f, 0.005f, 0.3f});
    return root;
}

GameObject* BuildNewspaperItem()
{
    BuildScope scope;
    GameObject* root = Anchor(kNewspaperItemPath);
    MakeTakeable(*root, KitPickupKind::Item, MarkerKind::Item);
    Transform& t = root->transform();
    Part(t, "Paper", kPaper, {0.0f, 0.012f, 0.0f}, {0.3f, 0.025f, 0.4f});
    // The paper's top is at 0.0245 and the print starts at 0.025, a hair above it, so the two
    // surfaces never fight for the same depth.
    Part(t, "Headline", kPrint, {0.0f, 0.026f, 0.12f}, {0.24f, 0.002f, 0.05f});
    Part(t, "Column", kPrint, {-0.07f, 0.026f, -0.05f}, {0.1f, 0.002f, 0.22f});
    return root;
}

GameObject* BuildHealthPickup()
{
    BuildScope scope;
    GameObject* root = Anchor("Health Pickup");
    KitPickup* pickup = MakeTakeable(*root, KitPickupKind::Health, MarkerKind::Item);
    pickup->healthPoints = 25.0f;
    Transform& t = root->transform();
    Part(t, "Kit", kMedWhite, {0.0f, 0.12f, 0.0f}, {0.4f, 0.24f, 0.25f});
    // The bar and the post cross at the same depth. They share one colour, so the overlap does not
    // show.
    Part(t, "Cross Bar", kMedCross, {0.0f, 0.12f, 0.126f}, {0.18f, 0.05f, 0.005f});
    Part(t, "Cross Post", kMedCross, {0.0f, 0.12f, 0.126f}, {0.05f, 0.18f, 0.005f});
    return root;
}

GameObject* BuildAmmoPickup()
{
    BuildScope scope;
    GameObject* root = Anchor("Ammo Pickup");
    KitPickup* pickup = MakeTakeable(*root, KitPickupKind::Ammo, MarkerKind::Item);
    pickup->ammoRounds = 30;
    Transform& t = root->transform();
    Part(t, "Can", kAmmoCan, {0.0f, 0.14f, 0.0f}, {0.3f, 0.28f, 0.16f});
    // Slightly wider than the can and overlapping its top by 0.005, so no gap shows between them.
    Part(t, "Lid", kAmmoCan, {0.0f, 0.29f, 0.0f}, {0.31f, 0.03f, 0.17f});
    Part(t, "Rounds", kBrass, {0.0f, 0.2f, 0.081f}, {0.2f, 0.06f, 0.005f});
    return root;
}

// Passes the builder functions themselves, not finished objects. A new prop needs a line here as
// well as its path in the header.
void RegisterPropTemplates()
{
    Resources::Register(kExplosiveBarrelPath, BuildExplosiveBarrel);
    Resources::Register(kBreakableCratePath, BuildBreakableCrate);
    Resources::Register(kMinePath, BuildMine);
    Resources::Register(kBriefcaseItemPath, BuildBriefcaseItem);
    Resources::Register(kFileItemPath, BuildFileItem);
    Resources::Register(kNewspaperItemPath, BuildNewspaperItem);
    Resources::Register(kHealthPickupPath, BuildHealthPickup);
    Resources::Register(kAmmoPickupPath, BuildAmmoPickup);
}

} // namespace mordane
