/*
 * Assembles the player as a tree of game objects: the capsule root, a camera rig at eye height,
 * the camera under it and the weapon rack under the camera, so a held weapon moves with the view.
 * BuildPlayer drives the work. It has AddWeapon make each slot and BuildWeaponModel shape it, then
 * the slot's numbers are set and the unit is pushed onto the rack. The weapon's kind string picks
 * both its model and its feel, and the order of the pushes is the slot numbering. Registration
 * stores a builder that carries its own copy of the weapon list.
 */
#include "content/templates/player_template.h"

#include "content/templates/effect_templates.h"
#include "content/templates/template_parts.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/tags.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_parts.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_layers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "kits/fps/camera_rig.h"
#include "kits/fps/first_person_motor.h"
#include "kits/fps/fps_names.h"
#include "kits/fps/impact_effects.h"
#include "kits/fps/pain_overlay.h"
#include "kits/fps/player_vitals.h"
#include "kits/fps/screen_shake.h"
#include "kits/fps/weapon_rack.h"
#include "kits/fps/weapon_unit.h"

namespace mordane
{
namespace
{
using mesh_parts::Part;
using mesh_parts::PartLook;
using template_parts::BuildScope;

// BuildPlayer centres the capsule at half this height, 0.9, so its lower end sits at the root's
// origin and the root's position is where the feet are.
constexpr float kCapsuleHeight = 1.8f;
constexpr float kCapsuleRadius = 0.4f;
// Used twice, for the rig's starting height and for the motor's standing eye height. The two must
// agree, or the view and the motor would disagree about where the eyes are.
constexpr float kEyeHeight = 1.6f;
// Shared by the camera, the camera rig's default and the knife's aim entry, so aiming with the
// knife leaves the view as wide as it was.
constexpr float kFieldOfView = 65.0f;

// Gun finishes a shade lighter than real blued steel, so the held weapon keeps its shape on screen.
constexpr PartLook kGunMetal{MeshKind::Box, MaterialKind::Metal, {0.46f, 0.47f, 0.5f, 1.0f}};
constexpr PartLook kBarrel{MeshKind::Cylinder, MaterialKind::Metal, {0.34f, 0.34f, 0.36f, 1.0f}};
constexpr PartLook kPolymer{MeshKind::Box, MaterialKind::Plain, {0.3f, 0.3f, 0.29f, 1.0f}};
constexpr PartLook kStockWood{MeshKind::Box, MaterialKind::Wood, {0.42f, 0.27f, 0.15f, 1.0f}};
constexpr PartLook kOlive{MeshKind::Box, MaterialKind::Metal, {0.3f, 0.34f, 0.22f, 1.0f}};
constexpr PartLook kOliveTube{MeshKind::Cylinder, MaterialKind::Metal, {0.3f, 0.34f, 0.22f, 1.0f}};
constexpr PartLook kBlade{MeshKind::Box, MaterialKind::Metal, {0.75f, 0.76f, 0.78f, 1.0f}};
constexpr PartLook kGrenadeBody{MeshKind::Sphere, MaterialKind::Metal, {0.25f, 0.3f, 0.2f, 1.0f}};

constexpr PartLook kUniform{MeshKind::Capsule, MaterialKind::Camouflage, {0.42f, 0.45f, 0.33f, 1.0f}};
constexpr PartLook kUniformLimb{MeshKind::Box, MaterialKind::Camouflage, {0.38f, 0.41f, 0.3f, 1.0f}};
constexpr PartLook kBoots{MeshKind::Box, MaterialKind::Plain, {0.12f, 0.1f, 0.08f, 1.0f}};
constexpr PartLook kSkin{MeshKind::Sphere, MaterialKind::Skin, {0.85f, 0.66f, 0.52f, 1.0f}};

// A part is sized before it is turned, so a barrel's length is still the y of its size: the
// shotgun's {0.035, 0.46, 0.035} is 0.46 long down Z.
constexpr Vector3 kAlongZ{90.0f, 0.0f, 0.0f}; // cylinders stand along Y; barrels point down +Z

// A view-model part: drawn in the first-person layer.
GameObject* Gun(Transform& model, const char* name, const PartLook& look, const Vector3& at,
                const Vector3& size, const Vector3& euler = vec3::zero)
{
    // The closing true is what puts a part in that layer. BuildCharacterModel calls Part without
    // it, so the visible body is not drawn that way.
    return Part(model, name, look, at, size, euler, true);
}

} // namespace

// Tests the kinds one after another and returns from the first match, so a new kind needs its own
// branch above the rifle at the end. The returned point is in the model's own space, and AddWeapon
// uses it directly as the local position of the "Muzzle" child. Moving or lengthening a barrel
// means changing the return value with it.
Vector3 BuildWeaponModel(Transform& m, const std::string& kind)
{
    if (kind == weapon_kinds::kMelee)
    {
        Gun(m, "Handle", kPolymer, {0.0f, 0.0f, -0.02f}, {0.03f, 0.035f, 0.11f});
        Gun(m, "Guard", kGunMetal, {0.0f, 0.0f, 0.04f}, {0.05f, 0.012f, 0.012f});
        Gun(m, "Blade", kBlade, {0.0f, 0.005f, 0.14f}, {0.006f, 0.03f, 0.19f});
        // Just past the blade's tip, which is at 0.14 + 0.19 / 2 = 0.235. AddWeapon makes no
        // muzzle for this kind, so the point goes unused there.
        return {0.0f, 0.0f, 0.24f};
    }
    if (kind == weapon_kinds::kGrenade)
    {
        Gun(m, "Body", kGrenadeBody, {0.0f, 0.0f, 0.05f}, Vector3(0.075f));
        Gun(m, "Lever", kGunMetal, {0.025f, 0.04f, 0.05f}, {0.012f, 0.05f, 0.015f});
        Gun(m, "Pin", {MeshKind::Cylinder, MaterialKind::Metal, {0.7f, 0.7f, 0.7f, 1.0f}},
            {-0.02f, 0.045f, 0.05f}, {0.02f, 0.004f, 0.02f});
        // Just in front of the body, whose front is at 0.05 + 0.0375 = 0.0875. AddWeapon leaves
        // this one unused too.
        return {0.0f, 0.0f, 0.1f};
    }
    if (kind == weapon_kinds::kPistol)
    {
        // The 15 degrees about X lean the grip so its lower end sits further back than its top.
        Gun(m, "Grip", kPolymer, {0.0f, -0.055f, -0.02f}, {0.032f, 0.1f, 0.05f}, {15.0f, 0.0f, 0.0f});
        Gun(m, "Slide", kGunMetal, {0.0f, 0.02f, 0.04f}, {0.034f, 0.045f, 0.19f});
        Gun(m, "Barrel", kBarrel, {0.0f, 0.02f, 0.14f}, {0.014f, 0.02f, 0.014f}, kAlongZ);
        // The front end of the barrel: centre 0.14 plus half its 0.02 length. The height matches
        // the barrel's as well, so a flash comes out of the bore.
        return {0.0f, 0.02f, 0.15f};
    }
    if (kind == weapon_kinds::kSmg)
    {
        Gun(m, "Receiver", kGunMetal, {0.0f, 0.0f, 0.06f}, {0.05f, 0.08f, 0.3f});
        Gun(m, "Grip", kPolymer, {0.0f, -0.07f, -0.04f}, {0.035f, 0.09f, 0.045f}, {15.0f, 0.0f, 0.0f});
        Gun(m, "Magazine", kPolymer, {0.0f, -0.1f, 0.1f}, {0.03f, 0.14f, 0.04f});
        Gun(m, "Barrel", kBarrel, {0.0f, 0.01f, 0.26f}, {0.025f, 0.12f, 0.025f}, kAlongZ);
        // The barrel ends at 0.26 + 0.06 = 0.32, and the muzzle is set 0.01 beyond it so the flash
        // starts clear of the metal.
        return {0.0f, 0.01f, 0.33f};
    }
    if (kind == weapon_kinds::kShotgun)
    {
        Gun(m, "Receiver", kGunMetal, {0.0f, 0.0f, 0.04f}, {0.06f, 0.08f, 0.3f});
        Gun(m, "Barrel", kBarrel, {0.0f, 0.03f, 0.38f}, {0.035f, 0.46f, 0.035f}, kAlongZ);
        Gun(m, "Pump", {MeshKind::Cylinder, MaterialKind::Wood, {0.42f, 0.27f, 0.15f, 1.0f}},
            {0.0f, -0.015f, 0.36f}, {0.05f, 0.16f, 0.05f}, kAlongZ);
        Gun(m, "Stock", kStockWood, {0.0f, -0.03f, -0.2f}, {0.05f, 0.1f, 0.22f});
        // Taken from the barrel at height 0.03, not from the pump below it: 0.38 + 0.23 = 0.61,
        // plus 0.01.
        return {0.0f, 0.03f, 0.62f};
    }
    if (kind == weapon_kinds::kSniper)
    {
        Gun(m, "Receiver", kGunMetal, {0.0f, 0.0f, 0.08f}, {0.05f, 0.08f, 0.5f});
        Gun(m, "Scope", kBarrel, {0.0f, 0.08f, 0.1f}, {0.045f, 0.26f, 0.045f}, kAlongZ);
        Gun(m, "Barrel", kBarrel, {0.0f, 0.01f, 0.55f}, {0.022f, 0.46f, 0.022f}, kAlongZ);
        Gun(m, "Stock", kStockWood, {0.0f, -0.03f, -0.26f}, {0.05f, 0.11f, 0.26f});
        Gun(m, "Magazine", kPolymer, {0.0f, -0.08f, 0.08f}, {0.03f, 0.07f, 0.07f});
        // The barrel's front is at 0.55 + 0.23 = 0.78. The scope shares the barrel's look but has
        // no part in this point.
        return {0.0f, 0.01f, 0.79f};
    }
    if (kind == weapon_kinds::kLmg)
    {
        Gun(m, "Receiver", kOlive, {0.0f, 0.0f, 0.08f}, {0.08f, 0.11f, 0.5f});
        Gun(m, "Ammo Box", kOlive, {0.0f, -0.12f, 0.1f}, {0.08f, 0.12f, 0.1f});
        Gun(m, "Barrel", kBarrel, {0.0f, 0.02f, 0.5f}, {0.04f, 0.4f, 0.04f}, kAlongZ);
        Gun(m, "Handle", kGunMetal, {0.0f, 0.09f, 0.15f}, {0.02f, 0.04f, 0.12f});
        Gun(m, "Stock", kPolymer, {0.0f, -0.02f, -0.25f}, {0.06f, 0.11f, 0.22f});
        // The barrel's front is at 0.5 + 0.2 = 0.7, plus the same 0.01.
        return {0.0f, 0.02f, 0.71f};
    }
    if (kind == weapon_kinds::kLauncher)
    {
        // At 0.9 long and centred on 0.12, the tube runs from -0.33 behind the model's origin to
        // 0.57 in front of it.
        Gun(m, "Tube", kOliveTube, {0.0f, 0.04f, 0.12f}, {0.12f, 0.9f, 0.12f}, kAlongZ);
        Gun(m, "Grip", kPolymer, {0.0f, -0.06f, 0.0f}, {0.035f, 0.1f, 0.05f});
        Gun(m, "Sight", kGunMetal, {0.07f, 0.09f, 0.1f}, {0.02f, 0.06f, 0.08f});
        return {0.0f, 0.04f, 0.58f};
    }
    // Rifles, and any kind this table does not know.
    Gun(m, "Receiver", kGunMetal, {0.0f, 0.0f, 0.1f}, {0.055f, 0.09f, 0.45f});
    Gun(m, "Stock", kPolymer, {0.0f, -0.02f, -0.22f}, {0.05f, 0.1f, 0.2f});
    Gun(m, "Magazine", kPolymer, {0.0f, -0.11f, 0.12f}, {0.035f, 0.15f, 0.06f}, {-10.0f, 0.0f, 0.0f});
    Gun(m, "Barrel", kBarrel, {0.0f, 0.02f, 0.45f}, {0.024f, 0.26f, 0.024f}, kAlongZ);
    // Exactly the barrel's front end, 0.45 + 0.13. A kind with no branch of its own gets this
    // muzzle along with the rifle's shape.
    return {0.0f, 0.02f, 0.58f};
}

namespace
{

// Per-kind feel the store list does not carry.
struct KindFeel
{
    // Compared with the weapon's std::string kind by its text, so the pointer's identity does not
    // matter.
    const char* kind;
    // A smaller angle zooms in more: the sniper's 18 against the 65 of the unaimed view.
    float aimFieldOfView;
    float recoilDegrees;
    float flashSize; // the muzzle flash against the pistol's
};
// Grenades have no row. A kind missing here keeps the WeaponUnit's own aim and recoil values and a
// flash size of 1.
constexpr KindFeel kKindFeel[] = {
    {weapon_kinds::kPistol, 50.0f, 1.4f, 1.0f},   {weapon_kinds::kSmg, 50.0f, 0.7f, 0.9f},
    {weapon_kinds::kRifle, 42.0f, 0.9f, 1.3f},    {weapon_kinds::kShotgun, 52.0f, 3.5f, 1.8f},
    {weapon_kinds::kSniper, 18.0f, 4.5f, 1.6f},   {weapon_kinds::kLmg, 45.0f, 0.8f, 1.4f},
    {weapon_kinds::kLauncher, 45.0f, 5.0f, 2.2f}, {weapon_kinds::kMelee, kFieldOfView, 0.0f, 0.0f},
};

// Makes one slot: an object with its sound source and WeaponUnit, a "Model" child holding the view
// model and, for kinds that fire from a barrel, a "Muzzle" with its flash. What it leaves on the
// unit is only a base. SetStoreStats, AddKnife and AddGrenade write their numbers after it
// returns.
WeaponUnit* AddWeapon(Transform& weapons, const std::string& name, const std::string& kind)
{
    GameObject* o = GameObject::Create(name, &weapons);
    o->layer = layers::kPlayer;
    o->AddComponent<AudioSource>();
    auto* unit = o->AddComponent<WeaponUnit>();
    unit->stats.weaponKind = kind;
    float flashSize = 1.0f;
    for (const KindFeel& feel : kKindFeel)
    {
        if (kind == feel.kind)
        {
            unit->aimFieldOfView = feel.aimFieldOfView;
            unit->recoilDegrees = feel.recoilDegrees;
            flashSize = feel.flashSize;
        }
    }
    GameObject* model = GameObject::Create("Model", &o->transform());
    model->layer = layers::kPlayer;
    model->transform().SetLocalPosition(unit->hipPosition);
    unit->viewModel = &model->transform();
    const Vector3 muzzleAt = BuildWeaponModel(model->transform(), kind);
    // Blades and grenades get neither muzzle nor flash, so code that uses muzzleFlash has to allow
    // for units where this function never set it.
    if (kind != weapon_kinds::kMelee && kind != weapon_kinds::kGrenade)
    {
        GameObject* muzzle = GameObject::Create("Muzzle", &model->transform());
        muzzle->transform().SetLocalPosition(muzzleAt);
        // The flash is built as an object of its own and then hung under the muzzle, so it follows
        // the gun. Its size comes from the kind's row above.
        GameObject* flash = BuildMuzzleFlashEffect(flashSize);
        flash->transform().SetParent(&muzzle->transform(), false);
        unit->muzzleFlash = flash;
    }
    // The rack shows the one in hand when the level starts.
    o->SetActive(false);
    return unit;
}

// Fills a store weapon's numbers and its starting ammunition, all counted in clips. A 12-round
// pistol starts with 12 loaded, 12 * 4 = 48 spare and a limit of 12 * 10 = 120. A launcher with
// one round per clip gets 1, 4 and 10.
void SetStoreStats(WeaponUnit& unit, const WeaponStats& stats)
{
    // This replaces the whole struct, including the weaponKind AddWeapon set. The kind in these
    // stats must be the one the model was built from, as BuildPlayer ensures by passing both from
    // the same entry.
    unit.stats = stats;
    const int clip = stats.bulletsPerClip;
    unit.bulletsLeft = clip;
    unit.ammo = clip * kStartingSpareClips;
    unit.maxAmmo = clip * (kStartingSpareClips + 6);
}

// The knife is not in the store list, so its numbers are written here over AddWeapon's base. It is
// owned from the start and has a clip size of zero, since it uses no rounds.
WeaponUnit* AddKnife(Transform& weapons)
{
    WeaponUnit* knife = AddWeapon(weapons, "Knife", weapon_kinds::kMelee);
    knife->haveWeapon = true;
    knife->stats.damage = 45.0f;
    knife->stats.fireRate = 2.0f;
    knife->stats.range = 2.2f;
    knife->stats.spread = 0.0f;
    knife->stats.bulletsPerClip = 0;
    knife->hitForce = 2.0f;
    knife->hipPosition = {0.2f, -0.18f, 0.32f};
    return knife;
}

// The last slot. AddWeapon finds no feel row for this kind and gives it no muzzle, so the values
// that matter to a throw, such as the fuse, blast radius and speed, are set here.
WeaponUnit* AddGrenade(Transform& weapons)
{
    WeaponUnit* grenade = AddWeapon(weapons, "Grenade", weapon_kinds::kGrenade);
    // Thrown off-hand ("Grenade"), never cycled to: the HUD has no picture for slot 12.
    grenade->haveWeapon = false;
    grenade->ammo = 0;
    grenade->stats.damage = 200.0f;
    grenade->blastRadius = 7.0f;
    grenade->fuseSeconds = 2.5f;
    grenade->throwSpeed = 15.0f;
    grenade->stats.fireRate = 1.0f;
    grenade->stats.bulletsPerClip = 0;
    grenade->hipPosition = {0.2f, -0.18f, 0.35f};
    return grenade;
}

// Heights are measured from the feet: the boots are 0.1 tall and centred at 0.05, so their soles
// are at 0. The head is centred at the 1.6 eye height but 0.16 back. With a radius of 0.115 its
// front is at -0.045, which leaves the camera at z = 0 outside it.
void BuildCharacterModel(Transform& root)
{
    GameObject* body = GameObject::Create(fps::kCharacterModelName, &root);
    body->layer = layers::kPlayer;
    Transform& b = body->transform();
    Part(b, "Torso", kUniform, {0.0f, 1.18f, 0.0f}, {0.42f, 0.32f, 0.26f});
    // Behind the eyes, so the player's own camera never sits inside it.
    Part(b, "Head", kSkin, {0.0f, 1.6f, -0.16f}, Vector3(0.23f));
    // Tilting both arms by -20 degrees about X swings their lower ends forward.
    Part(b, "Left Arm", kUniformLimb, {-0.27f, 1.15f, 0.05f}, {0.1f, 0.58f, 0.1f}, {-20.0f, 0.0f, 0.0f});
    Part(b, "Right Arm", kUniformLimb, {0.27f, 1.15f, 0.05f}, {0.1f, 0.58f, 0.1f}, {-20.0f, 0.0f, 0.0f});
    Part(b, "Left Leg", kUniformLimb, {-0.11f, 0.45f, 0.0f}, {0.15f, 0.86f, 0.16f});
    Part(b, "Right Leg", kUniformLimb, {0.11f, 0.45f, 0.0f}, {0.15f, 0.86f, 0.16f});
    Part(b, "Left Boot", kBoots, {-0.11f, 0.05f, 0.04f}, {0.14f, 0.1f, 0.26f});
    Part(b, "Right Boot", kBoots, {0.11f, 0.05f, 0.04f}, {0.14f, 0.1f, 0.26f});
}

// The four screen-edge hit flashes on a canvas of their own, so the kit works without the HUD.
void BuildHitOverlays(PlayerVitals& vitals)
{
    // Made without a parent, so the canvas is not part of the player's own tree. The vitals reach
    // the flashes only through the handles filled in below.
    GameObject* canvasObj = GameObject::Create("Player Overlays");
    canvasObj->AddComponent<RectTransform>();
    canvasObj->AddComponent<Canvas>();
    // One row per flash: where it lies on the canvas, and which handle in PlayerVitals is to point
    // at it.
    struct Edge
    {
        const char* name;
        Vector2 anchorMin;
        Vector2 anchorMax;
        // Points straight into the vitals passed in. The table lives only as long as this
        // function, so the pointer does not outlast its use.
        Handle<GameObject>* slot;
    };
    // Anchors are fractions of the canvas. The top and bottom bars take 12 percent of its height
    // and the side bars 8.5 percent of its width, so neighbouring bars overlap in the corners.
    const Edge edges[] = {
        {"Hit Top", {0.0f, 0.88f}, {1.0f, 1.0f}, &vitals.hitOverlayTop},
        {"Hit Bottom", {0.0f, 0.0f}, {1.0f, 0.12f}, &vitals.hitOverlayBottom},
        {"Hit Left", {0.0f, 0.0f}, {0.085f, 1.0f}, &vitals.hitOverlayLeft},
        {"Hit Right", {0.915f, 0.0f}, {1.0f, 1.0f}, &vitals.hitOverlayRight},
    };
    for (const Edge& e : edges)
    {
        GameObject* o = GameObject::Create(e.name, &canvasObj->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors(e.anchorMin, e.anchorMax);
        // With no size and no offset beyond the anchors, the bar is exactly its anchored share of
        // the canvas at any resolution.
        rt->SetSizeDelta({0.0f, 0.0f});
        rt->SetAnchoredPosition({0.0f, 0.0f});
        auto* image = o->AddComponent<Image>();
        // Takes the vitals' pain colour at zero alpha, so the bar starts out invisible. The colour
        // is read once, here, and a later change to painColor does not reach the image through
        // this code.
        image->color = Color(vitals.painColor.r, vitals.painColor.g, vitals.painColor.b, 0.0f);
        // A flash must never take the pointer from the HUD's buttons under it.
        image->raycastTarget = false;
        auto* pain = o->AddComponent<PainOverlay>();
        pain->image = image;
        pain->autoHide = true;
        o->SetActive(false);
        *e.slot = o;
    }
}
} // namespace

// Builds from the root down, because each child needs its parent's transform, and keeps pointers
// to the components that must know each other. The links from the vitals to the impact effects and
// the camera object are made at the end.
GameObject* BuildPlayer(const PlayerWeaponList& weapons)
{
    BuildScope scope;
    GameObject* root = GameObject::Create("Player");
    root->tag = tags::kPlayer;
    root->layer = layers::kPlayer;
    auto* capsule = root->AddComponent<CharacterController>();
    capsule->SetHeight(kCapsuleHeight);
    capsule->SetRadius(kCapsuleRadius);
    capsule->SetCenter({0.0f, kCapsuleHeight * 0.5f, 0.0f});
    capsule->SetStepOffset(0.35f);
    root->AddComponent<AudioSource>();
    auto* motor = root->AddComponent<FirstPersonMotor>();
    motor->standingHeight = kCapsuleHeight;
    motor->standingEyeHeight = kEyeHeight;
    auto* vitals = root->AddComponent<PlayerVitals>();
    auto* effects = root->AddComponent<ImpactEffects>();

    GameObject* rig = GameObject::Create(fps::kCameraRigName, &root->transform());
    rig->layer = layers::kPlayer;
    rig->transform().SetLocalPosition({0.0f, kEyeHeight, 0.0f});
    motor->cameraRig = &rig->transform();

    GameObject* cam = GameObject::Create(fps::kMainCameraName, &rig->transform());
    cam->tag = tags::kMainCamera;
    cam->layer = layers::kPlayer;
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = kFieldOfView;
    // Held weapons sit a few tenths of a unit from the eye, so the near plane has to be this close
    // or it would cut into them.
    camera->nearClipPlane = 0.03f;
    cam->AddComponent<AudioListener>();
    auto* camRig = cam->AddComponent<CameraRig>();
    camRig->playerObj = root;
    // This is the camera object, not the "weapons" child below it. The vitals get the same object
    // as their weaponObject.
    camRig->weaponObj = cam;
    camRig->defaultFieldOfView = kFieldOfView;
    cam->AddComponent<ScreenShake>();

    GameObject* weaponsObj = GameObject::Create(fps::kWeaponsName, &cam->transform());
    weaponsObj->tag = fps::kGunTag;
    weaponsObj->layer = layers::kPlayer;
    auto* rack = weaponsObj->AddComponent<WeaponRack>();
    // An index into weaponOrder. Slot 0 is the knife, so this picks the first store weapon, which
    // the loop below marks as owned.
    rack->firstWeapon = 1;
    Transform& slots = weaponsObj->transform();
    rack->weaponOrder.emplace_back(AddKnife(slots));
    // Entry i lands in slot i + 1 because the knife was pushed first: entry 0 is slot 1 and entry
    // 10 is slot 11. Changing the order of the pushes would renumber the slots.
    for (std::size_t i = 0; i < weapons.size(); ++i)
    {
        const PlayerWeaponStats& s = weapons[i];
        WeaponUnit* unit = AddWeapon(slots, s.name, s.stats.weaponKind);
        SetStoreStats(*unit, s.stats);
        unit->haveWeapon = i == 0;
        rack->weaponOrder.emplace_back(unit);
    }
    // Comes after the eleven store weapons so that it is slot 12.
    rack->weaponOrder.emplace_back(AddGrenade(slots));

    BuildCharacterModel(root->transform());
    BuildHitOverlays(*vitals);
    vitals->effectsComponent = effects;
    vitals->weaponObject = cam;
    return root;
}

// The lambda captures the list by value, so the caller's copy may go away. Later changes to that
// copy do not reach the players built here; they need a new registration.
void RegisterPlayerTemplate(const PlayerWeaponList& weapons)
{
    Resources::Register(kPlayerTemplatePath, [weapons] { return BuildPlayer(weapons); });
}

// A row's position decides its slot: the pistol is row 0, so it is slot 1 and owned at the start.
// The values are matched by position, so a change in the order of WeaponStats' fields must be
// followed in each row. One row too many fails to compile, while a missing one leaves a nameless
// entry at the end.
PlayerWeaponList DefaultPlayerWeapons()
{
    // name, {damage, fireRate, bulletsPerClip, reloadTime, spread, range, projectileCount,
    // automatic, weaponKind}
    return {{
        {"Pistol", {22.0f, 3.0f, 12, 1.3f, 1.2f, 50.0f, 1, false, weapon_kinds::kPistol}},
        {"Machine Pistol", {15.0f, 11.0f, 30, 1.8f, 3.0f, 45.0f, 1, true, weapon_kinds::kSmg}},
        {"Pump Shotgun", {14.0f, 1.2f, 7, 2.8f, 6.0f, 20.0f, 8, false, weapon_kinds::kShotgun}},
        {"Carbine", {27.0f, 8.0f, 30, 2.2f, 1.8f, 80.0f, 1, true, weapon_kinds::kRifle}},
        {"Assault Rifle", {32.0f, 9.0f, 30, 2.3f, 1.5f, 90.0f, 1, true, weapon_kinds::kRifle}},
        {"Submachine Gun", {19.0f, 14.0f, 40, 2.0f, 2.5f, 50.0f, 1, true, weapon_kinds::kSmg}},
        {"Bolt Rifle", {95.0f, 0.9f, 5, 3.2f, 0.2f, 200.0f, 1, false, weapon_kinds::kSniper}},
        {"Auto Shotgun", {15.0f, 3.0f, 12, 3.0f, 7.0f, 22.0f, 8, true, weapon_kinds::kShotgun}},
        {"Light Machine Gun", {30.0f, 12.0f, 100, 5.5f, 3.0f, 90.0f, 1, true, weapon_kinds::kLmg}},
        {"Heavy Rifle", {150.0f, 0.7f, 6, 3.6f, 0.1f, 250.0f, 1, false, weapon_kinds::kSniper}},
        {"Rocket Launcher", {250.0f, 0.5f, 1, 3.0f, 0.5f, 150.0f, 1, false, weapon_kinds::kLauncher}},
    }};
}

} // namespace mordane
