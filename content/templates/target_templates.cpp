/*
 * Builds the destructible targets and all they turn into when they blow up, as object trees put
 * together in code from coloured primitive shapes. RegisterTargetTemplates ties each builder to a
 * resource path. A target builder makes a root, hangs its meshes on it, then calls FinishTarget,
 * which adds collider, hit points, health bar, explosion and map marker from that target's
 * settings. The explosion refers to effects, wreck pieces and fragments by path, so those paths
 * must be registered before a target is built. Every builder opens a BuildScope before it creates
 * its first object; the helpers rely on their caller's scope and open none.
 */
#include "content/templates/target_templates.h"

#include "content/templates/template_parts.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/clip_names.h"
#include "engine/core/resources.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_parts.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/mission/explodeable_object.h"
#include "game/state/scene_names.h"
#include "game/world/boom_box.h"
#include "game/world/clear_scene.h"
#include "game/world/destroy_particle_system.h"
#include "game/world/generate_particles.h"
#include "game/world/light_decay.h"
#include "game/world/lightflicker.h"
#include "kits/minimap/map_marker.h"

#include <string>

namespace mordane
{
namespace
{
using mesh_parts::Mesh;
using mesh_parts::PartLook;
using template_parts::BuildScope;

// Each look is a mesh kind, a material and an RGBA colour. Size and pose are given at each Mesh
// call, so changing a look here recolours every part that uses it, across targets and wrecks.
constexpr PartLook kOlive{MeshKind::Box, MaterialKind::Camouflage, {0.36f, 0.4f, 0.24f, 1.0f}};
constexpr PartLook kOliveMetal{MeshKind::Box, MaterialKind::Metal, {0.33f, 0.37f, 0.24f, 1.0f}};
constexpr PartLook kGunMetal{MeshKind::Cylinder, MaterialKind::Metal, {0.2f, 0.21f, 0.21f, 1.0f}};
constexpr PartLook kDarkMetal{MeshKind::Box, MaterialKind::Metal, {0.25f, 0.26f, 0.25f, 1.0f}};
constexpr PartLook kGrey{MeshKind::Box, MaterialKind::Metal, {0.55f, 0.57f, 0.56f, 1.0f}};
constexpr PartLook kRocketBody{MeshKind::Cylinder, MaterialKind::Metal, {0.86f, 0.86f, 0.82f, 1.0f}};
constexpr PartLook kWarhead{MeshKind::Sphere, MaterialKind::Metal, {0.65f, 0.1f, 0.08f, 1.0f}};
constexpr PartLook kRedBand{MeshKind::Cylinder, MaterialKind::Plain, {0.65f, 0.1f, 0.08f, 1.0f}};
constexpr PartLook kRubber{MeshKind::Cylinder, MaterialKind::Plain, {0.08f, 0.08f, 0.08f, 1.0f}};
constexpr PartLook kCanvasCover{MeshKind::Cylinder, MaterialKind::Cloth, {0.42f, 0.4f, 0.27f, 1.0f}};
constexpr PartLook kWindow{MeshKind::Box, MaterialKind::Glass, {0.45f, 0.6f, 0.7f, 0.7f}};
constexpr PartLook kLamp{MeshKind::Box, MaterialKind::Emissive, {1.0f, 0.95f, 0.7f, 1.0f}};
constexpr PartLook kDishFace{MeshKind::Cylinder, MaterialKind::Metal, {0.75f, 0.77f, 0.76f, 1.0f}};
constexpr PartLook kBurnt{MeshKind::Box, MaterialKind::Metal, {0.12f, 0.11f, 0.1f, 1.0f}};
constexpr PartLook kBurntTube{MeshKind::Cylinder, MaterialKind::Metal, {0.13f, 0.12f, 0.11f, 1.0f}};
constexpr PartLook kFragment{MeshKind::Box, MaterialKind::Metal, {0.2f, 0.19f, 0.17f, 1.0f}};
constexpr PartLook kBarBack{MeshKind::Box, MaterialKind::Plain, {0.05f, 0.05f, 0.05f, 1.0f}};
// Also supplies the colour of the hidden fill image in AddHealthBar, so image and mesh bars stay
// the same red.
constexpr PartLook kBarFill{MeshKind::Box, MaterialKind::Emissive, {0.9f, 0.15f, 0.1f, 1.0f}};

// Shared by the fireball, the lingering flames and the light they cast, so the glow on the ground
// matches the fire.
constexpr Color kFireColor{1.0f, 0.6f, 0.18f, 1.0f};
constexpr Color kFlashColor{1.0f, 0.68f, 0.32f, 1.0f};

// Background and fill are both derived from these sizes; the fill's pivot sits at half the length,
// 0.6 m from the middle.
constexpr float kBarLengthMetres = 1.2f;
constexpr float kBarThicknessMetres = 0.1f;
constexpr float kBarDepthMetres = 0.04f;

// A cylinder (or capsule) turned from standing along Y to lying along Z.
constexpr float kLieAlongZ = 90.0f;

// What differs between the four targets besides their looks.
struct TargetSettings
{
    const char* name;
    float hitPoints;
    // In the root's local space. In all four tables the centre's y is half the size's y, so the
    // box stands exactly on the spawn point's ground: 0.95 and 1.9 for the rocket. Change the two
    // together or the box sinks or floats.
    Vector3 colliderCentre;
    Vector3 colliderSize;
    // In each table this is 0.5 m above the top of the collider.
    float barHeight;    // metres above the spawn point
    float originHeight; // where fragments, fireball and flash start
    // Template paths, one wreck piece each. The array is fixed at three, and AddBoomBox loads
    // every entry, so none may be left out.
    std::array<const char*, 3> wreck;
    // Becomes the BoomBox explosion power. It is separate from the blastForce that FinishTarget
    // sets on the target itself.
    float pushNewtons;
    float shakeMetres;
    // With the upper bound excluded, 6 and 12 mean 6 to 11 fragments.
    int shrapnelMin;
    int shrapnelMax; // excluded
};

constexpr TargetSettings kRocket{
    .name = "Rocket",
    .hitPoints = 300.0f,
    .colliderCentre = {0.0f, 0.95f, 0.0f},
    .colliderSize = {1.4f, 1.9f, 2.3f},
    .barHeight = 2.4f,
    .originHeight = 1.0f,
    .wreck = {kWreckHullPath, kWreckTubePath, kWreckPlatePath},
    .pushNewtons = 1500.0f,
    .shakeMetres = 0.3f,
    .shrapnelMin = 6,
    .shrapnelMax = 12,
};
// The box runs from z = -0.7 to 1.0, so it covers the mount but not the barrel ends, which reach
// about z = 1.38.
constexpr TargetSettings k25mm{
    .name = "25mm",
    .hitPoints = 350.0f,
    .colliderCentre = {0.0f, 0.75f, 0.15f},
    .colliderSize = {1.3f, 1.5f, 1.7f},
    .barHeight = 2.0f,
    .originHeight = 1.0f,
    .wreck = {kWreckHullPath, kWreckTubePath, kWreckPlatePath},
    .pushNewtons = 1500.0f,
    .shakeMetres = 0.3f,
    .shrapnelMin = 6,
    .shrapnelMax = 12,
};
// The dish leans, so its upper rim is at about 2.5 + 1.0 x sin 60 = 3.37 m; the bar at 3.7 m
// clears it.
constexpr TargetSettings kRadar{
    .name = "Radar",
    .hitPoints = 250.0f,
    .colliderCentre = {0.0f, 1.6f, 0.0f},
    .colliderSize = {1.8f, 3.2f, 1.8f},
    .barHeight = 3.7f,
    .originHeight = 1.5f,
    .wreck = {kWreckHullPath, kWreckDishPath, kWreckPlatePath},
    .pushNewtons = 1500.0f,
    .shakeMetres = 0.3f,
    .shrapnelMin = 8,
    .shrapnelMax = 14,
};
// The canvas roof peaks at 2.45 + 0.35 = 2.8 m and the bumper ends at z = 2.89, which is what the
// box height of 2.8 and half length of 2.9 enclose.
constexpr TargetSettings kTruck{
    .name = "Truck",
    .hitPoints = 450.0f,
    .colliderCentre = {0.0f, 1.4f, 0.0f},
    .colliderSize = {2.4f, 2.8f, 5.8f},
    .barHeight = 3.3f,
    .originHeight = 1.4f,
    .wreck = {kWreckHullPath, kWreckWheelPath, kWreckPlatePath},
    .pushNewtons = 2500.0f,
    .shakeMetres = 0.45f,
    .shrapnelMin = 10,
    .shrapnelMax = 18,
};

// Works on its own copy of the look, so the shared constant keeps its mesh while material and
// colour carry over.
PartLook As(PartLook look, MeshKind mesh)
{
    look.mesh = mesh;
    return look;
}

// Paths used here must already be registered when the calling builder runs;
// RegisterTargetTemplates covers them all.
const Template* Load(const char* path)
{
    return Resources::Load(path);
}

// Starts a target with its name, tag and layer only. The caller adds the meshes and must end with
// FinishTarget, or the object has no collider and no hit points.
GameObject* TargetRoot(const TargetSettings& s)
{
    GameObject* root = GameObject::Create(s.name);
    root->tag = names::kExplodeable;
    root->layer = layers::kDefault;
    return root;
}

// The fill image the target writes, on a canvas that never shows, and the mesh bars the player
// sees: a background and a fill crossed with a second pair, so it reads from every side.
void AddHealthBar(GameObject& root, ExplodeableObject& target, float height)
{
    GameObject* canvas = GameObject::Create("Health Bar Canvas", &root.transform());
    canvas->AddComponent<Canvas>();
    GameObject* imageObject = GameObject::Create("Health Bar Image", &canvas->transform());
    auto* image = imageObject->AddComponent<Image>();
    image->color = kBarFill.color;
    image->fillMethod = Image::FillMethod::Horizontal;
    image->raycastTarget = false;
    canvas->SetActive(false);
    // The target gets the image here and the two mesh fills at the end of the function; both
    // belong to objects under its own root.
    target.healthBar = image;

    GameObject* bar = GameObject::Create("Health Bar", &root.transform());
    bar->transform().SetLocalPosition({0.0f, height, 0.0f});
    // Added to the whole length and thickness, so 0.015 m of background shows on each side of the
    // fill: 1.23 by 0.13 m behind 1.2 by 0.1 m.
    const float rim = 0.03f;
    for (MeshRenderer* back : {Mesh(*bar, kBarBack, vec3::zero,
                                    {kBarLengthMetres + rim, kBarThicknessMetres + rim, kBarDepthMetres}),
                               Mesh(*bar, kBarBack, vec3::zero,
                                    {kBarDepthMetres, kBarThicknessMetres + rim, kBarLengthMetres + rim})})
    {
        // The bar is a readout, not part of the vehicle, so neither background nor fill throws a
        // shadow on the ground.
        back->castShadows = false;
    }
    // Each fill object sits at the bar's left end and grows along its own x.
    const float half = kBarLengthMetres * 0.5f;
    GameObject* fillX = GameObject::Create("Health Fill X", &bar->transform());
    fillX->transform().SetLocalPosition({-half, 0.0f, 0.0f});
    GameObject* fillZ = GameObject::Create("Health Fill Z", &bar->transform());
    fillZ->transform().SetLocalPosition({0.0f, 0.0f, half});
    // A quarter turn about Y points the fill's own x along the bar's -Z. Starting at z = 0.6 it
    // therefore reaches z = -0.6 when full, covering the second background.
    fillZ->transform().SetLocalRotation(Euler(0.0f, 90.0f, 0.0f));
    for (GameObject* fill : {fillX, fillZ})
    {
        // Shifting the mesh by half its length puts its left edge on the fill object's pivot.
        // Scaling that object's x to 0.5 then leaves the bar from -0.6 to 0 instead of shrinking
        // it about its middle. The fill is 0.06 m deep against 0.04 m for the background, so it
        // stands 0.01 m proud of each face and does not flicker against it.
        Mesh(*fill, kBarFill, {half, 0.0f, 0.0f},
             {kBarLengthMetres, kBarThicknessMetres, kBarDepthMetres * 1.5f})
            ->castShadows = false;
        target.healthBarFills.emplace_back(&fill->transform());
    }
}

// Copies the per-target numbers into a BoomBox and gives every target the same sounds, effects and
// fragments. What differs is push, shake, fragment count, origin height and wreck pieces.
void AddBoomBox(GameObject& root, const TargetSettings& s)
{
    // An empty child marks the origin, so the point moves and turns with the target.
    GameObject* origin = GameObject::Create("Shrapnel Origin", &root.transform());
    origin->transform().SetLocalPosition({0.0f, s.originHeight, 0.0f});

    auto* boom = root.AddComponent<BoomBox>();
    boom->explosiveForce.addExplosiveForce = true;
    // Set apart from the target's own damage radius of 7 m in FinishTarget; changing one does not
    // change the other.
    boom->explosiveForce.explosionRadius = 6.0f;
    boom->explosiveForce.explosionPower = s.pushNewtons;
    boom->explosiveForce.shakeTheCamera = true;
    boom->explosiveForce.shakePower = s.shakeMetres;

    boom->explosionAudio.playExplosionAudio = true;
    for (int i = 0; i < clips::kExplosionVariants; ++i)
    {
        boom->explosionAudio.explosionSound.push_back(AudioClips::Variant(clips::kExplosion, i));
    }
    boom->explosionParticles.generateParticles = true;
    boom->explosionParticles.explosionEffect = Load(kTargetExplosionPath);
    boom->lights.emitLight = true;
    boom->lights.lightTemplate = Load(kTargetFlashPath);

    boom->shrapnel.generateShrapnel = true;
    boom->shrapnel.shrapnelMin = s.shrapnelMin;
    boom->shrapnel.shrapnelMax = s.shrapnelMax;
    boom->shrapnel.randomizeScale = true;
    boom->shrapnel.scaleVariation = 0.25f;
    boom->shrapnel.lifeSpan = 8.0f;
    boom->shrapnel.shrapnelFragments = {Load(kShrapnelShardPath), Load(kShrapnelPlatePath),
                                        Load(kShrapnelChunkPath)};
    boom->shrapnel.shrapnelOrigin = &origin->transform();
    // Newtons over one physics step: a 1 kg fragment leaves at a few metres a second.
    boom->shrapnelForce.minForce = {-250.0f, 250.0f, -250.0f};
    // The vertical range is positive at both ends, so fragments always start upwards, while x and
    // z are symmetric about zero and scatter them to all sides.
    boom->shrapnelForce.maxForce = {250.0f, 500.0f, 250.0f};

    boom->wreckage.generateWreckage = true;
    for (const char* path : s.wreck)
    {
        boom->wreckage.wreckedObject.push_back(Load(path));
    }
    boom->smokeParticles.generateSmoke = true;
    boom->smokeParticles.smokeSystem = Load(kTargetSmokePath);
}

// The collider, the target itself, its bar, its explosion and its marker, in that order.
void FinishTarget(GameObject& root, const TargetSettings& s)
{
    auto* box = root.AddComponent<BoxCollider>();
    box->SetCenter(s.colliderCentre);
    box->SetSize(s.colliderSize);

    // Must exist before AddHealthBar, which writes the bar's image and fills into it.
    auto* target = root.AddComponent<ExplodeableObject>();
    target->hitPoints = s.hitPoints;
    // Blast values are the same for all four targets; only hitPoints comes from the table. The
    // damage of 200 is below the lowest hitPoints there, 250 for the radar.
    target->explosionDamage = 200.0f;
    target->damageDelay = 0.2f;
    target->blastForce = 15.0f;
    target->radius = 7.0f;
    // Takes in kIgnoreRaycast as well, the layer the fragments lie on.
    target->blastMask = kAllLayers;
    AddHealthBar(root, *target, s.barHeight);
    AddBoomBox(root, s);
    root.AddComponent<MapMarker>(MarkerKind::Target);
}

// One burnt piece of a wreck: a rigid body that drops from where the blast throws it.
GameObject* WreckPiece(const char* name, float massKg, const Vector3& colliderSize)
{
    GameObject* piece = GameObject::Create(name);
    piece->layer = layers::kDefault;
    // One box centred on the piece's origin does for all its meshes. Callers give its size in the
    // piece's own axes, whatever rotation the meshes have.
    piece->AddComponent<BoxCollider>()->SetSize(colliderSize);
    piece->AddComponent<Rigidbody>()->SetMass(massKg);
    return piece;
}

// Mesh and collider share one size, so a fragment rests on the ground just as it looks.
GameObject* Fragment(const char* name, const Vector3& size)
{
    GameObject* f = GameObject::Create(name);
    // The tag lets fragments be told apart from other objects; use ClearScene's constant rather
    // than a literal so the two cannot drift apart.
    f->tag = ClearScene::kShrapnelTag;
    // Fragments lying about should not stop shots or the next blast's line of sight.
    f->layer = layers::kIgnoreRaycast;
    Mesh(*f, kFragment, vec3::zero, size);
    f->AddComponent<BoxCollider>()->SetSize(size);
    // The force range in AddBoomBox is chosen for this mass. At 2 kg the same force would give
    // half the launch speed.
    f->AddComponent<Rigidbody>()->SetMass(1.0f);
    return f;
}

// Sets only how much is emitted: a burst plus a steady rate over the duration. A burst of 30 with
// rate 40 for 0.2 s gives about 30 + 8 = 38 particles. Lifetime, speed, size and colour are left
// to the caller.
ParticleSystem* Particles(GameObject& o, float duration, int burst, float rate)
{
    auto* ps = o.AddComponent<ParticleSystem>();
    ps->duration = duration;
    ps->burstCount = burst;
    ps->rateOverTime = rate;
    return ps;
}
} // namespace

GameObject* BuildRocketTarget()
{
    BuildScope scope;
    GameObject* root = TargetRoot(kRocket);
    // The launcher: chassis, four wheels, and the rail tilted 25 degrees nose up towards +Z.
    Mesh(*root, kOliveMetal, {0.0f, 0.45f, 0.0f}, {1.3f, 0.4f, 2.0f});
    for (const float x : {-0.68f, 0.68f})
    {
        for (const float z : {-0.65f, 0.65f})
        {
            // Turned about Z, the cylinder lies along X like an axle. Its height of 0.23 is half
            // the 0.46 diameter, so the wheel just touches the ground.
            Mesh(*root, kRubber, {x, 0.23f, z}, {0.46f, 0.16f, 0.46f}, {0.0f, 0.0f, 90.0f});
        }
    }
    Mesh(*root, kOlive, {-0.45f, 0.85f, 0.75f}, {0.4f, 0.4f, 0.5f});      // operator's box
    Mesh(*root, kDarkMetal, {0.0f, 0.8f, -0.35f}, {0.25f, 0.45f, 0.25f}); // rail support
    Mesh(*root, kDarkMetal, {0.0f, 1.0f, 0.0f}, {0.36f, 0.1f, 2.2f}, {-25.0f, 0.0f, 0.0f});
    // The rocket along the rail: axis (0, sin 25, cos 25) through a centre just above it.
    const float tilt = 25.0f * kDeg2Rad;
    const Vector3 axis{0.0f, std::sin(tilt), std::cos(tilt)};
    // The offset runs at right angles to the rail. Half the rail's thickness plus the rocket's
    // radius is 0.05 + 0.16 = 0.21, so 0.22 leaves a gap of 0.01 m.
    const Vector3 centre = Vector3{0.0f, 1.0f, 0.0f} + Vector3{0.0f, std::cos(tilt), -std::sin(tilt)} * 0.22f;
    // Turning a standing cylinder 90 degrees about X lays it along +Z; stopping at 65 leaves the
    // nose 25 degrees up, in line with axis.
    const Vector3 along{kLieAlongZ - 25.0f, 0.0f, 0.0f};
    Mesh(*root, kRocketBody, centre, {0.32f, 2.2f, 0.32f}, along);
    // Slightly wider than the body, 0.34 against 0.32, so the band shows on top of it.
    Mesh(*root, kRedBand, centre + axis * 0.75f, {0.34f, 0.12f, 0.34f}, along);
    // The body is 2.2 m long, so 1.1 is its front end: half of the stretched sphere is buried and
    // the other half forms the nose.
    Mesh(*root, kWarhead, centre + axis * 1.1f, {0.32f, 0.55f, 0.32f}, along);
    // The fins are 0.3 m long along the axis, so centred at 0.95 they end at 1.1, flush with the
    // rocket's tail. The two crossed plates below make four fins.
    const Vector3 tail = centre - axis * 0.95f;
    Mesh(*root, As(kDarkMetal, MeshKind::Box), tail, {0.75f, 0.3f, 0.04f}, along);
    Mesh(*root, As(kDarkMetal, MeshKind::Box), tail, {0.04f, 0.3f, 0.75f}, along);
    FinishTarget(*root, kRocket);
    return root;
}

GameObject* Build25mmTarget()
{
    BuildScope scope;
    GameObject* root = TargetRoot(k25mm);
    // Plate, pedestal and cradle stack without gaps, with faces meeting at 0.2 and 0.8 m. Changing
    // one height means moving everything above it.
    Mesh(*root, As(kOliveMetal, MeshKind::Cylinder), {0.0f, 0.1f, 0.0f}, {1.6f, 0.2f, 1.6f}); // base plate
    Mesh(*root, kGunMetal, {0.0f, 0.5f, 0.0f}, {0.55f, 0.6f, 0.55f});                         // pedestal
    Mesh(*root, kOliveMetal, {0.0f, 1.05f, 0.0f}, {0.9f, 0.5f, 0.9f});                        // cradle
    Mesh(*root, kOlive, {0.0f, 1.15f, 0.5f}, {1.1f, 0.6f, 0.06f});                            // shield
    Mesh(*root, kDarkMetal, {0.62f, 1.0f, -0.1f}, {0.26f, 0.32f, 0.42f});                     // ammo box
    Mesh(*root, kDarkMetal, {-0.62f, 1.0f, -0.1f}, {0.26f, 0.32f, 0.42f});
    Mesh(*root, kDarkMetal, {0.0f, 0.95f, -0.62f}, {0.42f, 0.08f, 0.34f}); // gunner's seat
    // Two barrels raised 10 degrees, from just behind the shield to 1.4 m out.
    const float elevation = 10.0f * kDeg2Rad;
    const Vector3 axis{0.0f, std::sin(elevation), std::cos(elevation)};
    const float length = 1.2f;
    const Vector3 along{kLieAlongZ - 10.0f, 0.0f, 0.0f};
    for (const float x : {-0.15f, 0.15f})
    {
        const Vector3 breech{x, 1.15f, 0.2f};
        // A cylinder is placed by its middle, hence half the length. The far end lands at z = 0.2
        // + 1.2 x cos 10 = 1.38 m.
        Mesh(*root, kGunMetal, breech + axis * (length * 0.5f), {0.08f, length, 0.08f}, along);
        // Centred 0.05 m short of the end and 0.14 m long, the brake reaches 0.02 m past the
        // barrel and hides its end.
        Mesh(*root, kGunMetal, breech + axis * (length - 0.05f), {0.13f, 0.14f, 0.13f},
             along); // muzzle brake
    }
    FinishTarget(*root, k25mm);
    return root;
}

GameObject* BuildRadarTarget()
{
    BuildScope scope;
    GameObject* root = TargetRoot(kRadar);
    Mesh(*root, kOliveMetal, {0.0f, 0.55f, 0.0f}, {1.6f, 1.1f, 1.6f});   // equipment cabin
    Mesh(*root, kDarkMetal, {0.0f, 0.5f, 0.81f}, {0.5f, 0.85f, 0.03f});  // door
    Mesh(*root, kGrey, {0.55f, 1.25f, -0.5f}, {0.04f, 0.3f, 0.04f});     // whip antenna
    // Runs from about 1.1 m, the cabin roof, to 2.35 m, inside the turntable.
    Mesh(*root, kGunMetal, {0.0f, 1.72f, 0.0f}, {0.2f, 1.25f, 0.2f});    // mast
    Mesh(*root, kDarkMetal, {0.0f, 2.38f, 0.0f}, {0.35f, 0.18f, 0.35f}); // turntable
    // The dish leans back 60 degrees so it looks forward and up; its feed sticks out of its face.
    const float lean = 60.0f * kDeg2Rad;
    // The dish's flat axis is Y; a 60 degree turn about X gives (0, 0.5, 0.87), which is 30
    // degrees above the horizon. Parts placed along normal stay lined up only while lean and tilt
    // hold the same angle.
    const Vector3 normal{0.0f, std::cos(lean), std::sin(lean)};
    const Vector3 dish{0.0f, 2.5f, 0.1f};
    const Vector3 tilt{60.0f, 0.0f, 0.0f};
    Mesh(*root, kDishFace, dish, {2.0f, 0.06f, 2.0f}, tilt);
    Mesh(*root, As(kDarkMetal, MeshKind::Sphere), dish - normal * 0.08f, {1.4f, 0.2f, 1.4f},
         tilt);                                                                            // dish back
    // Centred at 0.35 with a length of 0.7, the arm starts at the dish's middle and ends where the
    // horn sits.
    Mesh(*root, kGunMetal, dish + normal * 0.35f, {0.06f, 0.7f, 0.06f}, tilt);             // feed arm
    Mesh(*root, As(kGrey, MeshKind::Sphere), dish + normal * 0.7f, {0.14f, 0.14f, 0.14f}); // feed horn
    FinishTarget(*root, kRadar);
    return root;
}

GameObject* BuildTruckTarget()
{
    BuildScope scope;
    GameObject* root = TargetRoot(kTruck);
    Mesh(*root, kDarkMetal, {0.0f, 0.75f, 0.0f}, {2.1f, 0.35f, 5.6f});   // chassis
    Mesh(*root, kOlive, {0.0f, 1.55f, 1.95f}, {2.2f, 1.3f, 1.5f});       // cab
    Mesh(*root, kOliveMetal, {0.0f, 1.1f, 2.72f}, {2.1f, 0.45f, 0.06f}); // grille
    Mesh(*root, kWindow, {0.0f, 1.9f, 2.71f}, {1.9f, 0.5f, 0.04f});      // windscreen
    Mesh(*root, kDarkMetal, {0.0f, 0.7f, 2.82f}, {2.3f, 0.22f, 0.14f});  // bumper
    for (const float x : {-0.8f, 0.8f})
    {
        Mesh(*root, kLamp, {x, 1.05f, 2.76f}, {0.22f, 0.14f, 0.04f}); // headlights
    }
    Mesh(*root, kOliveMetal, {0.0f, 1.2f, -0.85f}, {2.3f, 0.55f, 3.6f}); // cargo bed
    Mesh(*root, As(kCanvasCover, MeshKind::Box), {0.0f, 1.95f, -0.85f}, {2.26f, 1.0f, 3.56f});
    // The cylinder lies along Z, which turns its third size into height: 2.26 wide, 3.56 long, 0.7
    // tall. Its centre is level with the top of the cover at 2.45, so only the upper half shows,
    // as an arched roof.
    Mesh(*root, kCanvasCover, {0.0f, 2.45f, -0.85f}, {2.26f, 3.56f, 0.7f},
         {kLieAlongZ, 0.0f, 0.0f}); // canvas roof
    for (const float x : {-1.02f, 1.02f})
    {
        // One axle under the cab and two under the cargo bed.
        for (const float z : {2.0f, -0.9f, -2.1f})
        {
            Mesh(*root, kRubber, {x, 0.5f, z}, {1.0f, 0.34f, 1.0f}, {0.0f, 0.0f, 90.0f});
        }
    }
    FinishTarget(*root, kTruck);
    return root;
}

GameObject* BuildTargetExplosion()
{
    BuildScope scope;
    // The dust cloud lives longest, so it is the root: the fireball and sparks go before it.
    GameObject* root = GameObject::Create("Target Explosion");
    // The last dust is gone after at most 0.2 + 2.2 = 2.4 s, against 1.3 s for the fireball and
    // 1.5 s for the sparks. Keep that order when tuning, because removing the root takes its
    // children with it.
    ParticleSystem* dust = Particles(*root, 0.2f, 30, 40.0f);
    dust->startLifetimeMin = 1.2f;
    dust->startLifetimeMax = 2.2f;
    dust->startSpeedMin = 1.0f;
    dust->startSpeedMax = 4.0f;
    dust->startSizeMin = 0.9f;
    dust->startSizeMax = 1.6f;
    dust->endSizeFactor = 3.0f;
    dust->startColor = {0.42f, 0.36f, 0.3f, 0.7f};
    dust->endColor = {0.4f, 0.38f, 0.35f, 0.0f};
    dust->drag = 1.5f;
    dust->emitRadius = 0.8f;
    // Additive blending can only brighten what lies behind, so dust and smoke need ordinary
    // blending to look dark.
    dust->additive = false;
    root->AddComponent<DestroyParticleSystem>();
    auto* embers = root->AddComponent<GenerateParticles>();
    embers->particles = Load(kTargetEmbersPath);
    embers->particleChance = 60;

    GameObject* fire = GameObject::Create("Fireball", &root->transform());
    ParticleSystem* ps = Particles(*fire, 0.3f, 80, 100.0f);
    ps->startLifetimeMin = 0.4f;
    ps->startLifetimeMax = 1.0f;
    ps->startSpeedMin = 3.0f;
    ps->startSpeedMax = 10.0f;
    ps->startSizeMin = 0.8f;
    ps->startSizeMax = 1.8f;
    ps->endSizeFactor = 2.4f;
    ps->startColor = kFireColor;
    // Zero alpha at the end of life makes particles fade away instead of popping out; the other
    // effects here do the same.
    ps->endColor = {0.3f, 0.1f, 0.03f, 0.0f};
    ps->drag = 2.5f;
    ps->emitRadius = 0.7f;
    fire->AddComponent<DestroyParticleSystem>();

    GameObject* sparks = GameObject::Create("Sparks", &root->transform());
    // The pointer now refers to the sparks, so fireball settings must stay above this line. With a
    // rate of 0 all 50 come in the burst.
    ps = Particles(*sparks, 0.1f, 50, 0.0f);
    ps->startLifetimeMin = 0.6f;
    ps->startLifetimeMax = 1.4f;
    ps->startSpeedMin = 8.0f;
    ps->startSpeedMax = 18.0f;
    ps->startSizeMin = 0.05f;
    ps->startSizeMax = 0.12f;
    ps->endSizeFactor = 0.5f;
    ps->startColor = {1.0f, 0.9f, 0.55f, 1.0f};
    ps->endColor = {1.0f, 0.4f, 0.1f, 0.0f};
    ps->gravity = 9.8f;
    sparks->AddComponent<DestroyParticleSystem>();
    return root;
}

GameObject* BuildTargetEmbers()
{
    BuildScope scope;
    GameObject* root = GameObject::Create("Target Embers");
    // About 25 + 15 = 40 embers, the last of them gone after at most 0.5 + 2.0 = 2.5 s.
    ParticleSystem* ps = Particles(*root, 0.5f, 25, 30.0f);
    ps->startLifetimeMin = 1.0f;
    ps->startLifetimeMax = 2.0f;
    ps->startSpeedMin = 2.0f;
    ps->startSpeedMax = 6.0f;
    ps->startSizeMin = 0.04f;
    ps->startSizeMax = 0.09f;
    ps->endSizeFactor = 0.3f;
    ps->startColor = {1.0f, 0.55f, 0.15f, 1.0f};
    ps->endColor = {0.6f, 0.15f, 0.05f, 0.0f};
    ps->gravity = 4.0f;
    ps->spread = 70.0f;
    root->AddComponent<DestroyParticleSystem>();
    return root;
}

GameObject* BuildTargetFlash()
{
    BuildScope scope;
    GameObject* root = GameObject::Create("Target Flash");
    auto* light = root->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = kFlashColor;
    // Brightness also sets how long the flash lasts: doubling it to 18 adds ln(2) x 0.3, about 0.2
    // s.
    light->intensity = 9.0f;
    light->range = 18.0f;
    // From 9 down to out (0.05) in about ln(180) x 0.3 = 1.6 s.
    root->AddComponent<LightDecay>()->lightTime = 0.3f;
    return root;
}

GameObject* BuildTargetSmoke()
{
    BuildScope scope;
    GameObject* root = GameObject::Create("Target Smoke");
    // Smoke can last 9 + 5 = 14 s and the flames 7.9 s, so the smoke is the root and outlives
    // them. Flames and glow carry no DestroyParticleSystem and stay until the root goes.
    ParticleSystem* smoke = Particles(*root, 9.0f, 8, 10.0f);
    smoke->startLifetimeMin = 3.0f;
    smoke->startLifetimeMax = 5.0f;
    smoke->startSpeedMin = 0.5f;
    smoke->startSpeedMax = 1.5f;
    smoke->startSizeMin = 1.0f;
    smoke->startSizeMax = 2.0f;
    smoke->endSizeFactor = 3.5f;
    smoke->startColor = {0.16f, 0.15f, 0.14f, 0.7f};
    smoke->endColor = {0.4f, 0.4f, 0.4f, 0.0f};
    smoke->gravity = -0.8f; // rises
    smoke->drag = 0.3f;
    smoke->spread = 25.0f;
    smoke->emitRadius = 0.9f;
    smoke->additive = false;
    root->AddComponent<DestroyParticleSystem>();

    GameObject* flames = GameObject::Create("Flames", &root->transform());
    ParticleSystem* ps = Particles(*flames, 7.0f, 10, 25.0f);
    ps->startLifetimeMin = 0.4f;
    ps->startLifetimeMax = 0.9f;
    ps->startSpeedMin = 0.8f;
    ps->startSpeedMax = 2.2f;
    ps->startSizeMin = 0.4f;
    ps->startSizeMax = 0.9f;
    ps->endSizeFactor = 0.3f;
    ps->startColor = kFireColor;
    ps->endColor = {0.5f, 0.1f, 0.02f, 0.0f};
    ps->gravity = -1.5f;
    ps->spread = 20.0f;
    ps->emitRadius = 0.7f;

    GameObject* glow = GameObject::Create("Fire Glow", &root->transform());
    glow->transform().SetLocalPosition({0.0f, 0.8f, 0.0f});
    auto* light = glow->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = kFireColor;
    light->range = 7.0f;
    // The intensity is not set on the light itself; the flicker's range of 0.5 to 2.5 is given
    // instead.
    auto* flicker = glow->AddComponent<Lightflicker>();
    flicker->minFlickerIntensity = 0.5f;
    flicker->maxFlickerIntensity = 2.5f;
    return root;
}

// Must run before any of these paths is loaded. Builders load other entries as they run, such as
// the explosion its embers and a target its wreck pieces, so a new dependency needs its own entry
// here.
void RegisterTargetTemplates()
{
    Resources::Register(kTargetExplosionPath, BuildTargetExplosion);
    Resources::Register(kTargetEmbersPath, BuildTargetEmbers);
    Resources::Register(kTargetFlashPath, BuildTargetFlash);
    Resources::Register(kTargetSmokePath, BuildTargetSmoke);

    Resources::Register(
        kWreckHullPath,
        []
        {
            BuildScope scope;
            GameObject* hull = WreckPiece("Wreck Hull", 60.0f, {1.4f, 0.6f, 1.0f});
            Mesh(*hull, kBurnt, vec3::zero, {1.4f, 0.6f, 1.0f});
            // A tilted lump resting on the slab, whose top is at 0.3 m. It lies outside the
            // collider, which matches the slab alone.
            Mesh(*hull, kBurnt, {0.15f, 0.42f, -0.1f}, {0.8f, 0.25f, 0.6f}, {0.0f, 20.0f, 8.0f});
            return hull;
        });
    Resources::Register(
        kWreckPlatePath,
        []
        {
            BuildScope scope;
            GameObject* plate = WreckPiece("Wreck Plate", 12.0f, {1.0f, 0.14f, 0.8f});
            Mesh(*plate, kBurnt, {-0.25f, 0.0f, 0.0f}, {0.5f, 0.06f, 0.8f});
            // Raised and tilted so that its lower end meets the first half near x = 0, which makes
            // the two read as one plate with a fold.
            Mesh(*plate, kBurnt, {0.24f, 0.04f, 0.0f}, {0.5f, 0.06f, 0.8f}, {0.0f, 0.0f, 15.0f}); // bent
            return plate;
        });
    Resources::Register(kWreckTubePath,
                        []
                        {
                            BuildScope scope;
                            GameObject* tube = WreckPiece("Wreck Tube", 18.0f, {0.3f, 0.3f, 1.4f});
                            // The mesh is 1.4 m along Y before it is laid down, while the collider
                            // has its 1.4 along Z; both describe the same tube.
                            Mesh(*tube, kBurntTube, vec3::zero, {0.3f, 1.4f, 0.3f}, {kLieAlongZ, 0.0f, 0.0f});
                            return tube;
                        });
    Resources::Register(
        kWreckWheelPath,
        []
        {
            BuildScope scope;
            GameObject* wheel = WreckPiece("Wreck Wheel", 25.0f, {0.34f, 1.0f, 1.0f});
            Mesh(*wheel, kRubber, vec3::zero, {1.0f, 0.34f, 1.0f}, {0.0f, 0.0f, 90.0f});
            // At 0.36 m the hub is 0.02 wider than the tyre, so it shows 0.01 m on each side.
            Mesh(*wheel, kBurntTube, vec3::zero, {0.5f, 0.36f, 0.5f}, {0.0f, 0.0f, 90.0f}); // hub
            return wheel;
        });
    Resources::Register(
        kWreckDishPath,
        []
        {
            BuildScope scope;
            GameObject* dish = WreckPiece("Wreck Dish", 15.0f, {1.6f, 0.12f, 1.6f});
            Mesh(*dish, As(kBurntTube, MeshKind::Cylinder), vec3::zero, {1.6f, 0.06f, 1.6f});
            // The flattened sphere sits just under the disc and gives the dish its bulging back.
            Mesh(*dish, As(kBurnt, MeshKind::Sphere), {0.0f, -0.06f, 0.0f}, {1.1f, 0.14f, 1.1f});
            return dish;
        });

    Resources::Register(kShrapnelShardPath,
                        []
                        {
                            BuildScope scope;
                            return Fragment("Shrapnel Shard", {0.26f, 0.04f, 0.12f});
                        });
    Resources::Register(kShrapnelPlatePath,
                        []
                        {
                            BuildScope scope;
                            return Fragment("Shrapnel Plate", {0.3f, 0.03f, 0.28f});
                        });
    Resources::Register(kShrapnelChunkPath,
                        []
                        {
                            BuildScope scope;
                            return Fragment("Shrapnel Chunk", {0.15f, 0.12f, 0.15f});
                        });

    // The whole targets, whose builders draw on the effects, wrecks and fragments registered
    // above.
    Resources::Register(kRocketTargetPath, BuildRocketTarget);
    Resources::Register(k25mmTargetPath, Build25mmTarget);
    Resources::Register(kRadarTargetPath, BuildRadarTarget);
    Resources::Register(kTruckTargetPath, BuildTruckTarget);
}

} // namespace mordane
