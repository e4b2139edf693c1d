/*
 * Builds a hostage figure and, for levels that want it, the trigger zone that starts its walk to
 * safety. The body carries collision, health, voice, follower and map marker on its root, with
 * simple mesh parts as its looks. BuildHostage makes the body first, because the zone needs the
 * body's follower component to know whom to move. The two objects stay separate and are returned
 * together, so the caller can place or switch the trigger on its own. The registered template is
 * the body alone.
 */
#include "content/templates/hostage_template.h"

#include "content/templates/template_parts.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/resources.h"
#include "engine/graphics/mesh_parts.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_layers.h"
#include "kits/fps/fps_names.h"
#include "kits/fps/npc_body_part.h"
#include "kits/fps/npc_follower.h"
#include "kits/fps/npc_health.h"
#include "kits/fps/zone_trigger.h"
#include "kits/minimap/map_marker.h"

#include <algorithm>

namespace mordane
{
namespace
{
using mesh_parts::Part;
using mesh_parts::PartLook;
using template_parts::BuildScope;

// Sizes the walking capsule only; the mesh parts have their own fixed measures and must be
// adjusted by hand if this changes.
constexpr float kHeight = 1.75f;
constexpr float kRadius = 0.3f;

constexpr PartLook kShirt{MeshKind::Capsule, MaterialKind::Cloth, {0.32f, 0.42f, 0.62f, 1.0f}};
constexpr PartLook kSleeve{MeshKind::Box, MaterialKind::Cloth, {0.3f, 0.4f, 0.58f, 1.0f}};
constexpr PartLook kTrousers{MeshKind::Box, MaterialKind::Cloth, {0.25f, 0.22f, 0.2f, 1.0f}};
constexpr PartLook kShoes{MeshKind::Box, MaterialKind::Plain, {0.1f, 0.08f, 0.07f, 1.0f}};
constexpr PartLook kHead{MeshKind::Sphere, MaterialKind::Skin, {0.82f, 0.62f, 0.48f, 1.0f}};
constexpr PartLook kHair{MeshKind::Sphere, MaterialKind::Plain, {0.18f, 0.12f, 0.08f, 1.0f}};
} // namespace

GameObject* BuildHostageBody()
{
    BuildScope scope;
    GameObject* root = GameObject::Create("Hostage");
    root->tag = fps::kHostageTag;
    // Its one collider, the walking capsule, is what shots and blasts hit.
    root->layer = layers::kNpcDamage;
    auto* capsule = root->AddComponent<CharacterController>();
    capsule->SetHeight(kHeight);
    capsule->SetRadius(kRadius);
    // Raised by half the height, 0.875, so the capsule's bottom is at the object's origin and the
    // hostage stands on the point where it is placed.
    capsule->SetCenter({0.0f, kHeight * 0.5f, 0.0f});
    root->AddComponent<NpcBodyPart>();
    auto* health = root->AddComponent<NpcHealth>();
    health->hitPoints = 100.0f;
    auto* voice = root->AddComponent<AudioSource>();
    // Fully positional, so the voice is heard from where the hostage is.
    voice->spatialBlend = 1.0f;
    voice->minDistance = 2.0f;
    voice->maxDistance = 40.0f;
    auto* follower = root->AddComponent<NpcFollower>();
    // The follower speaks through this source, so the source has to be added first.
    follower->voiceSource = voice;
    root->AddComponent<MapMarker>(MarkerKind::Hostage);

    // Heights are measured from the feet. The legs reach from 0.02 to 0.86 and the hair ends at
    // 1.70, so the figure stays within the 1.75 capsule.
    Transform& t = root->transform();
    Part(t, "Torso", kShirt, {0.0f, 1.15f, 0.0f}, {0.4f, 0.3f, 0.24f});
    Part(t, "Head", kHead, {0.0f, 1.58f, 0.0f}, Vector3(0.22f));
    Part(t, "Hair", kHair, {0.0f, 1.63f, -0.02f}, {0.21f, 0.14f, 0.21f});
    // Hands bound behind the back.
    Part(t, "Left Arm", kSleeve, {-0.24f, 1.12f, -0.08f}, {0.09f, 0.55f, 0.09f}, {20.0f, 0.0f, -8.0f});
    // Same backward pitch as the left arm, with the sideways tilt mirrored.
    Part(t, "Right Arm", kSleeve, {0.24f, 1.12f, -0.08f}, {0.09f, 0.55f, 0.09f}, {20.0f, 0.0f, 8.0f});
    Part(t, "Left Leg", kTrousers, {-0.1f, 0.44f, 0.0f}, {0.14f, 0.84f, 0.15f});
    Part(t, "Right Leg", kTrousers, {0.1f, 0.44f, 0.0f}, {0.14f, 0.84f, 0.15f});
    Part(t, "Left Shoe", kShoes, {-0.1f, 0.04f, 0.04f}, {0.12f, 0.08f, 0.24f});
    Part(t, "Right Shoe", kShoes, {0.1f, 0.04f, 0.04f}, {0.12f, 0.08f, 0.24f});
    return root;
}

HostageObjects BuildHostage(const Vector3& position, float yawDegrees, const Vector3& triggerCentre,
                            const Vector3& triggerSize, const Vector3& destination)
{
    BuildScope scope;
    HostageObjects out;
    out.hostage = BuildHostageBody();
    out.hostage->transform().SetPositionAndRotation(position, Euler(0.0f, yawDegrees, 0.0f));

    // Created without a parent, so the zone stays in place when the hostage walks off.
    out.rescueTrigger = GameObject::Create("Rescue Trigger");
    out.rescueTrigger->layer = layers::kIgnoreRaycast;
    out.rescueTrigger->transform().SetPosition(triggerCentre);
    auto* box = out.rescueTrigger->AddComponent<BoxCollider>();
    box->SetSize(triggerSize);
    // A trigger only reports who enters; as a solid box it would block the player.
    box->SetIsTrigger(true);
    auto* zone = out.rescueTrigger->AddComponent<ZoneTrigger>();
    // Found on the body built above. Without an NpcFollower there the zone would have no one to
    // move.
    zone->npcToMove = out.hostage->GetComponent<NpcFollower>();
    zone->destination = destination;
    // At least one try is made even when no variants are counted, in case variant 0 can still be
    // had. Three variants give tries 0, 1 and 2.
    const int lines = std::max(1, AudioClips::VariantCount(clips::kHostageVoice));
    for (int i = 0; i < lines; ++i)
    {
        // Clips that can't be had are skipped, so the list holds no null entries but may end up
        // empty.
        if (ClipPtr clip = AudioClips::Variant(clips::kHostageVoice, i))
        {
            zone->voiceSounds.push_back(clip);
        }
    }
    return out;
}

void RegisterHostageTemplate()
{
    Resources::Register(kHostageTemplatePath, BuildHostageBody);
}

} // namespace mordane
