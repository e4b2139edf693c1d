/*
 * Assembles a complete soldier out of primitive shapes in one call. The root carries what moves,
 * sounds and thinks; a model pivot below it carries the visible shapes, the damage colliders and
 * the gun, so turning that pivot takes all of them along. The brain is added last because it is
 * handed handles to the pivot, muzzle, flash, gun and audio source made before it. The returned
 * struct gives the caller plain pointers to the main pieces.
 */
#include "kits/ai/soldier_rig.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/graphics/mesh_parts.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/sphere_collider.h"
#include "kits/ai/ai_names.h"
#include "kits/ai/npc_brain.h"
#include "kits/fps/npc_body_part.h"

namespace mordane
{
namespace
{
using mesh_parts::Part;
using mesh_parts::PartLook;

// A look joins a shape, a material and an RGBA colour. Size and place are given where the part is
// built, so one look can serve several parts, as kSleeve does for both arms.
constexpr PartLook kUniform{MeshKind::Capsule, MaterialKind::Camouflage, {0.36f, 0.42f, 0.26f, 1.0f}};
constexpr PartLook kVest{MeshKind::Box, MaterialKind::Cloth, {0.22f, 0.25f, 0.17f, 1.0f}};
constexpr PartLook kSleeve{MeshKind::Box, MaterialKind::Camouflage, {0.34f, 0.4f, 0.25f, 1.0f}};
constexpr PartLook kTrousers{MeshKind::Box, MaterialKind::Camouflage, {0.3f, 0.34f, 0.22f, 1.0f}};
constexpr PartLook kBoots{MeshKind::Box, MaterialKind::Plain, {0.1f, 0.09f, 0.07f, 1.0f}};
constexpr PartLook kFace{MeshKind::Sphere, MaterialKind::Skin, {0.78f, 0.58f, 0.44f, 1.0f}};
constexpr PartLook kHelmet{MeshKind::Sphere, MaterialKind::Camouflage, {0.3f, 0.35f, 0.22f, 1.0f}};
constexpr PartLook kHands{MeshKind::Box, MaterialKind::Skin, {0.74f, 0.55f, 0.42f, 1.0f}};
constexpr PartLook kGunMetal{MeshKind::Box, MaterialKind::Metal, {0.12f, 0.12f, 0.13f, 1.0f}};
constexpr PartLook kGunWood{MeshKind::Box, MaterialKind::Wood, {0.36f, 0.22f, 0.12f, 1.0f}};
constexpr PartLook kFlash{MeshKind::Box, MaterialKind::Emissive, {1.0f, 0.8f, 0.35f, 1.0f}};

// Sets the layer and damage share but adds no collider. The caller adds one to the same object,
// shaped for that part.
void MakeBodyPart(GameObject* o, float multiplier)
{
    o->layer = ai::kBodyPartLayer;
    o->AddComponent<NpcBodyPart>()->damageMultiplier = multiplier;
}
} // namespace

SoldierRig SoldierRig::Build(const std::string& name)
{
    SoldierRig rig;
    GameObject* root = GameObject::Create(name);
    root->tag = ai::kEnemyTag;
    root->layer = ai::kMoverLayer;
    rig.root = root;

    auto* capsule = root->AddComponent<CharacterController>();
    capsule->SetHeight(kHeightMetres);
    capsule->SetRadius(kRadiusMetres);
    // Centring the capsule at half its height, 0.9 m, puts its bottom at y 0, so the root's origin
    // lies at the feet.
    capsule->SetCenter({0.0f, kHeightMetres * 0.5f, 0.0f});
    rig.controller = capsule;

    auto* voice = root->AddComponent<AudioSource>();
    // Fully positional sound, so shots are heard from where the soldier stands.
    voice->spatialBlend = 1.0f;
    voice->minDistance = 3.0f;
    voice->maxDistance = 80.0f;

    // The pivot stays at the root's origin, so the heights below are metres above the feet.
    GameObject* model = GameObject::Create(kModelName, &root->transform());
    model->layer = ai::kBodyPartLayer;
    Transform& m = model->transform();

    GameObject* body = Part(m, "Body", kUniform, {0.0f, 1.12f, 0.0f}, {0.44f, 0.3f, 0.3f});
    MakeBodyPart(body, kBodyMultiplier);
    // Centred at 1.12 m and 0.78 m tall, this capsule runs from 0.73 to 1.51 m. It slightly
    // overlaps the leg box (top at 0.74) and the head sphere (bottom at 1.49), leaving no gap in
    // height between them. Keep that overlap when moving a part.
    auto* bodyShape = body->AddComponent<CapsuleCollider>();
    bodyShape->SetRadius(0.21f);
    bodyShape->SetHeight(0.78f);
    Part(body->transform(), "Vest", kVest, {0.0f, 0.05f, 0.03f}, {0.4f, 0.38f, 0.28f});

    GameObject* head = Part(m, "Head", kFace, {0.0f, 1.62f, 0.0f}, Vector3(0.23f));
    MakeBodyPart(head, kHeadMultiplier);
    head->AddComponent<SphereCollider>()->SetRadius(0.13f);
    Part(head->transform(), "Helmet", kHelmet, {0.0f, 0.06f, -0.01f}, {0.27f, 0.17f, 0.29f});

    // One box serves both legs: they span 0.32 m across and the box 0.34 m, so the space between
    // them counts as a leg hit too. The two meshes under it are only for show.
    GameObject* legs = GameObject::Create("Legs", &m);
    legs->transform().SetLocalPosition({0.0f, 0.37f, 0.0f});
    MakeBodyPart(legs, kLegMultiplier);
    auto* legShape = legs->AddComponent<BoxCollider>();
    legShape->SetSize({0.34f, 0.74f, 0.2f});
    Part(legs->transform(), "Left Leg", kTrousers, {-0.09f, 0.0f, 0.0f}, {0.14f, 0.74f, 0.16f});
    Part(legs->transform(), "Right Leg", kTrousers, {0.09f, 0.0f, 0.0f}, {0.14f, 0.74f, 0.16f});
    // Boots, arms and hands get no damage share here; the leg box already reaches the ground.
    Part(m, "Left Boot", kBoots, {-0.09f, 0.05f, 0.04f}, {0.13f, 0.1f, 0.26f});
    Part(m, "Right Boot", kBoots, {0.09f, 0.05f, 0.04f}, {0.13f, 0.1f, 0.26f});

    // Both arms reach forward to the gun held at the right hip.
    Part(m, "Right Arm", kSleeve, {0.2f, 1.25f, 0.16f}, {0.09f, 0.09f, 0.4f}, {10.0f, -8.0f, 0.0f});
    Part(m, "Left Arm", kSleeve, {-0.06f, 1.25f, 0.24f}, {0.09f, 0.09f, 0.42f}, {8.0f, 25.0f, 0.0f});
    Part(m, "Right Hand", kHands, {0.14f, 1.22f, 0.36f}, Vector3(0.08f));
    Part(m, "Left Hand", kHands, {0.04f, 1.24f, 0.46f}, Vector3(0.08f));

    // Gun parts are placed relative to this object, so moving it carries the barrel, muzzle and
    // flash with it.
    GameObject* gun = GameObject::Create(kGunName, &m);
    gun->transform().SetLocalPosition({0.1f, 1.26f, 0.4f});
    Transform& g = gun->transform();
    Part(g, "Receiver", kGunMetal, {0.0f, 0.0f, 0.0f}, {0.06f, 0.1f, 0.38f});
    Part(g, "Barrel", kGunMetal, {0.0f, 0.02f, 0.32f}, {0.03f, 0.03f, 0.3f});
    Part(g, "Magazine", kGunMetal, {0.0f, -0.1f, 0.06f}, {0.045f, 0.14f, 0.07f}, {-12.0f, 0.0f, 0.0f});
    Part(g, "Stock", kGunWood, {0.0f, -0.02f, -0.27f}, {0.05f, 0.09f, 0.2f});
    GameObject* muzzle = GameObject::Create("Muzzle", &g);
    // The barrel is centred at 0.32 m and 0.3 m long, so it ends at 0.47 m; the muzzle sits 3 cm
    // beyond, on the same height as the barrel.
    muzzle->transform().SetLocalPosition({0.0f, 0.02f, 0.5f});
    GameObject* flash = Part(muzzle->transform(), "MuzzleFlash", kFlash, vec3::zero, {0.12f, 0.12f, 0.18f});
    // The flash is a glowing box standing in for light, so it must not throw a shadow. It starts
    // switched off.
    flash->GetComponent<MeshRenderer>()->castShadows = false;
    flash->SetActive(false);
    rig.gun = gun;
    rig.muzzle = &muzzle->transform();

    auto* brain = root->AddComponent<NpcBrain>();
    brain->eyeHeight = kEyeHeightMetres;
    brain->model = Handle<Transform>(&m);
    brain->muzzle = Handle<Transform>(&muzzle->transform());
    brain->muzzleFlash = Handle<GameObject>(flash);
    brain->gunObject = Handle<GameObject>(gun);
    brain->shotSource = Handle<AudioSource>(voice);
    rig.brain = brain;
    return rig;
}

} // namespace mordane
