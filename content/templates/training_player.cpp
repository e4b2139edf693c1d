/*
 * Builds the training player and the body he leaves behind as trees of objects, and registers both
 * builders under their resource paths. The live player is one chain, from the root through the
 * look pivot, head and recoil camera to the arms and their guns, so a turn or offset given to one
 * link carries everything below it. The controller's pointers are filled in as the objects they
 * refer to are made, and a BuildScope around each build holds back the waking until the tree is
 * wired. The HUD texts are left for the scene to connect.
 */
#include "content/templates/training_player.h"

#include "content/templates/effect_templates.h"
#include "content/templates/player_template.h"
#include "content/templates/template_parts.h"
#include "game/world/playercontroller.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/tags.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_parts.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_layers.h"
#include "kits/arms/arms_selector.h"
#include "kits/arms/bob_animator.h"
#include "kits/arms/look_rotator.h"
#include "kits/arms/recoil_camera.h"
#include "kits/fps/weapon_stats.h"

namespace mordane
{
namespace
{
using mesh_parts::Part;
using mesh_parts::PartLook;
using template_parts::BuildScope;

constexpr float kCapsuleRadius = 0.4f;
// The tunnel's roof height allows for a crouch plus a step, so raising this calls for another look
// at kTunnelMax.
constexpr float kStepOffset = 0.35f;
// Shared with the dead player's camera, so the zoom does not jump when the view passes to the
// body.
constexpr float kFieldOfView = 70.0f;
// The controller's own 2 units a second lift the feet a hand's breadth; this clears a knee-high crate.
constexpr float kJumpSpeed = 6.5f;
constexpr float kClimbSpeed = 3.0f;
// Hit points a second of air, doubled: walking off the tower into the drop costs about 45 points.
constexpr float kFallDamage = 100.0f;
constexpr float kLoopVolume = 0.55f;

constexpr PartLook kUniform{MeshKind::Capsule, MaterialKind::Camouflage, {0.42f, 0.45f, 0.33f, 1.0f}};
constexpr PartLook kBoots{MeshKind::Box, MaterialKind::Plain, {0.12f, 0.1f, 0.08f, 1.0f}};
constexpr PartLook kSkin{MeshKind::Sphere, MaterialKind::Skin, {0.85f, 0.66f, 0.52f, 1.0f}};

// One gun's settings as plain constants; AddGun turns a row into a model and an ArmsGun.
struct GunLook
{
    const char* name;
    const char* kind;
    const char* shot;
    Vector3 at; // in the arms' frame, when up
    float damage;
    float secondsBetweenShots;
    bool automatic;
    float recoil;
};
// The row order becomes the order of ArmsSelector's guns. At 0.22 seconds a shot the pistol deals
// about 155 damage a second, the carbine at 0.11 about 218.
constexpr GunLook kGuns[] = {
    {"Pistol", weapon_kinds::kPistol, clips::kShotPistol, {0.17f, -0.2f, 0.46f}, 34.0f, 0.22f, false, 1.6f},
    {"Carbine", weapon_kinds::kRifle, clips::kShotRifle, {0.19f, -0.2f, 0.38f}, 24.0f, 0.11f, true, 0.8f},
};

ArmsGun AddGun(Transform& arms, const GunLook& look)
{
    GameObject* model = GameObject::Create(look.name, &arms);
    model->layer = layers::kPlayer;
    model->transform().SetLocalPosition(look.at);
    // The model builder returns where the barrel ends in the model's own frame, so the muzzle has
    // to be a child of the model for that position to hold.
    const Vector3 muzzleAt = BuildWeaponModel(model->transform(), look.kind);
    GameObject* muzzle = GameObject::Create("Muzzle", &model->transform());
    muzzle->transform().SetLocalPosition(muzzleAt);
    GameObject* flash = BuildMuzzleFlashEffect();
    flash->transform().SetParent(&muzzle->transform(), false);

    ArmsGun gun;
    gun.name = look.name;
    gun.model = &model->transform();
    gun.muzzleFlash = flash;
    gun.damage = look.damage;
    gun.secondsBetweenShots = look.secondsBetweenShots;
    gun.automatic = look.automatic;
    gun.recoil = look.recoil;
    // The clip is looked up by name once here, at build time, so firing needs no lookup.
    gun.shotSound = AudioClips::Get(look.shot);
    return gun;
}

// Layers are set object by object here, so a part of the player made without this helper must be
// given the player's layer itself, as AddGun does for the model.
GameObject* Child(Transform& parent, const char* name, const Vector3& at)
{
    GameObject* o = GameObject::Create(name, &parent);
    o->layer = layers::kPlayer;
    o->transform().SetLocalPosition(at);
    return o;
}

// Appends to the hurt sounds without clearing them, so call it once for each controller.
void WireSounds(playercontroller& pc)
{
    for (int i = 0; i < clips::kPainVariants; ++i)
    {
        pc.hurtsounds.push_back(AudioClips::Variant(clips::kPain, i));
    }
    pc.walkloop = AudioClips::Get(clips::kWalkLoop);
    pc.runloop = AudioClips::Get(clips::kRunLoop);
    pc.crouchloop = AudioClips::Get(clips::kCrouchLoop);
    pc.climbloop = AudioClips::Get(clips::kClimbLoop);
    pc.jumpclip = AudioClips::Get(clips::kJump);
    pc.landclip = AudioClips::Get(clips::kLand);
}
} // namespace

GameObject* BuildTrainingPlayer()
{
    BuildScope scope;
    GameObject* root = GameObject::Create("Player");
    root->tag = tags::kPlayer;
    root->layer = layers::kPlayer;
    auto* capsule = root->AddComponent<CharacterController>();
    capsule->SetRadius(kCapsuleRadius);
    capsule->SetStepOffset(kStepOffset);
    auto* loops = root->AddComponent<AudioSource>();
    loops->volume = kLoopVolume;
    // The look turns the body before the controller reads its heading, and the controller sets
    // the arms' hide flag before they read it.
    auto* look = root->AddComponent<LookRotator>();
    auto* pc = root->AddComponent<playercontroller>();
    auto* arms = root->AddComponent<ArmsSelector>();
    // The height is read from the controller, so this must come after the controller is added. A
    // centre at half the height puts the capsule's bottom at the root's origin: a height of 1.8
    // would give a centre at 0.9.
    capsule->SetHeight(pc->normalHeight);
    capsule->SetCenter({0.0f, pc->normalHeight * 0.5f, 0.0f});

    // The field is named a height, but what it gets is an upward speed.
    pc->jumpHeight = kJumpSpeed;
    pc->climbspeed = kClimbSpeed;
    pc->falldamage = kFallDamage;
    pc->myAudioSource = loops;
    // The voice has a source of its own, apart from the movement loops, whose source is turned
    // down to kLoopVolume.
    pc->myAudioSource2 = Child(root->transform(), "Voice", vec3::zero)->AddComponent<AudioSource>();
    WireSounds(*pc);
    // Looked up by path during the build, so the dead player must be registered before a player is
    // built.
    pc->Deadplayer = Resources::Load(kTrainingDeadPlayerPath);

    GameObject* pivot = Child(root->transform(), "Look", {0.0f, pc->camerahighposition, 0.0f});
    // The controller and the look are given the same pivot, so a change to either one's handling
    // of it affects the other.
    pc->mycamera = &pivot->transform();
    look->cameraPivot = &pivot->transform();

    GameObject* headObj = Child(pivot->transform(), "Head", vec3::zero);
    auto* headBob = headObj->AddComponent<BobAnimator>();
    // The head bobs up and down only. The arms hang below it with a bob of their own, so they move
    // by both.
    headBob->bobUpMetres = 0.035f;
    headBob->bobSideMetres = 0.0f;
    pc->head = &headObj->transform();

    GameObject* cam = Child(headObj->transform(), "Recoil Camera", vec3::zero);
    cam->tag = tags::kMainCamera;
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = kFieldOfView;
    // The guns sit less than half a metre ahead of the camera, so the near plane is kept very
    // close to avoid cutting into them.
    camera->nearClipPlane = 0.03f;
    cam->AddComponent<AudioListener>();
    auto* recoil = cam->AddComponent<RecoilCamera>();
    pc->recoilCamera = &cam->transform();

    GameObject* armsObj = Child(cam->transform(), "Arms", vec3::zero);
    armsObj->AddComponent<BobAnimator>();
    pc->weaponroot = &armsObj->transform();
    for (const GunLook& g : kGuns)
    {
        arms->guns.push_back(AddGun(armsObj->transform(), g));
    }
    // Aim follows the camera, not the arms, so the arms' own bob does not shift the shots.
    arms->aim = &cam->transform();
    arms->recoilCamera = recoil;
    arms->audioSource = cam->AddComponent<AudioSource>();
    arms->impactSound = AudioClips::Get(clips::kBulletImpact);
    return root;
}

GameObject* BuildTrainingDeadPlayer()
{
    BuildScope scope;
    GameObject* root = GameObject::Create("Dead Player");
    // Lying on his back along his heading, boots toward where he was going.
    GameObject* body = GameObject::Create("Body", &root->transform());
    // The 90 degree pitch lays the upright capsule along Z, between the head on the -Z side and
    // the boots on the +Z side.
    Part(body->transform(), "Torso", kUniform, {0.0f, 0.2f, 0.1f}, {0.42f, 0.45f, 0.28f},
         {90.0f, 0.0f, 0.0f});
    Part(body->transform(), "Head", kSkin, {0.0f, 0.15f, -0.72f}, Vector3(0.24f));
    Part(body->transform(), "Left Boot", kBoots, {-0.14f, 0.1f, 1.05f}, {0.14f, 0.26f, 0.12f});
    Part(body->transform(), "Right Boot", kBoots, {0.14f, 0.1f, 1.05f}, {0.14f, 0.26f, 0.12f});
    // The view from the ground beside him, tipped on its side.
    GameObject* eyes = GameObject::Create("Eyes", &root->transform());
    // Has the player's camera tag and a listener of its own, so view and hearing can carry on from
    // the body.
    eyes->tag = tags::kMainCamera;
    eyes->transform().SetLocalPosition({0.45f, 0.3f, -0.9f});
    eyes->transform().SetLocalRotation(Euler(14.0f, 30.0f, 70.0f));
    auto* camera = eyes->AddComponent<Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->nearClipPlane = 0.03f;
    eyes->AddComponent<AudioListener>();
    return root;
}

// Must run before the training scene is built, because the scene loads the player by path.
void RegisterTrainingPlayerTemplates()
{
    Resources::Register(kTrainingDeadPlayerPath, [] { return BuildTrainingDeadPlayer(); });
    Resources::Register(kTrainingPlayerPath, [] { return BuildTrainingPlayer(); });
}

} // namespace mordane
