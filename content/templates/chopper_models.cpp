/*
 * Assembles a helicopter from primitive mesh parts, taking its size, paint and rotor layout from a
 * table row picked by kind. Everything hangs under one model object whose origin is at ground
 * level, with the nose towards +z. Part positions are worked out from the cabin measures, so
 * changing a row moves the tail, mast, skids and pods along with it. Each rotor is a separate hub
 * object with its own turning component, and its blades are children that go round with it. The
 * table of shapes and the list of names are separate and are matched only by index.
 */
#include "content/templates/chopper_models.h"

#include "game/world/rotate_move.h"

#include "engine/core/game_object.h"
#include "engine/graphics/mesh_parts.h"

#include <algorithm>

namespace mordane
{
namespace
{
using mesh_parts::Part;
using mesh_parts::PartLook;

// In degrees, so 900 is two and a half turns a second.
constexpr float kRotorDegreesPerSecond = 900.0f;
constexpr float kTailRotorDegreesPerSecond = 1400.0f;

constexpr Color kGlass{0.32f, 0.5f, 0.58f, 0.85f};
constexpr Color kDark{0.12f, 0.12f, 0.13f, 1.0f};

// The measures and paint a chopper differs by.
struct ChopperShape
{
    Color paint;
    Color trim;
    float length; // cabin, nose to tail
    float width;
    // The cabin alone; the skids add another 0.45 beneath it.
    float height;
    float boom;  // tail boom beyond the cabin
    float rotor; // main rotor diameter
    int blades;
    bool pods; // stub wings with rocket pods
};

// Rows follow the order of Choppers(): a new chopper needs an entry at the same place in both, or
// it gets another one's name.
const ChopperShape kShapes[] = {
    {{0.36f, 0.42f, 0.24f, 1.0f}, {0.86f, 0.72f, 0.3f, 1.0f}, 2.4f, 1.2f, 1.3f, 2.4f, 6.4f, 2, false},
    {{0.45f, 0.48f, 0.5f, 1.0f}, {0.9f, 0.64f, 0.16f, 1.0f}, 3.8f, 1.8f, 1.9f, 3.2f, 8.6f, 4, false},
    {{0.16f, 0.18f, 0.2f, 1.0f}, {0.86f, 0.22f, 0.18f, 1.0f}, 2.9f, 1.1f, 1.4f, 3.0f, 7.2f, 4, true},
};

PartLook Look(MeshKind mesh, MaterialKind material, const Color& color)
{
    return {mesh, material, color};
}

// A hub turning about `axis` with `blades` blades of `span` metres.
void Rotor(Transform& parent, const char* name, const Vector3& at, float span, int blades,
           float degreesPerSecond, bool sideways)
{
    GameObject* hub = GameObject::Create(name, &parent);
    hub->transform().SetLocalPosition(at);
    // The turning component sits on the hub, so the blades need none of their own. Only one axis
    // gets a speed: X for a sideways rotor, Y for a level one.
    auto* turn = hub->AddComponent<Rotate_Move>();
    (sideways ? turn->TurnX : turn->TurnY) = degreesPerSecond;
    const PartLook blade = Look(MeshKind::Box, MaterialKind::Metal, kDark);
    for (int b = 0; b < blades; ++b)
    {
        // Half a turn is enough to spread the blades, because each box is centred on the hub and
        // reaches out both ways. Two blades lie at 0 and 90 degrees, four at 0, 45, 90 and 135.
        const float yaw = 180.0f * static_cast<float>(b) / static_cast<float>(blades);
        // The thin side lies along the turning axis and the span across it, so the blades sweep a
        // flat disc.
        const Vector3 size = sideways ? Vector3(0.04f, span, 0.14f) : Vector3(span, 0.04f, 0.22f);
        const Vector3 turned = sideways ? Vector3(yaw, 0.0f, 0.0f) : Vector3(0.0f, yaw, 0.0f);
        Part(hub->transform(), "Blade", blade, vec3::zero, size, turned);
    }
}
} // namespace

const std::vector<ChopperInfo>& Choppers()
{
    // Built on the first call and kept for the whole run, so references to it and its entries stay
    // valid.
    static const std::vector<ChopperInfo> list = {
        {"SPARROW", "Light scout. Quick in and out, room for a small squad."},
        {"MULE", "Heavy transport. Slow, armoured, carries the whole squad."},
        {"HORNET", "Gunship. Rocket pods keep the landing zone clear."},
    };
    return list;
}

GameObject* BuildChopperModel(Transform& parent, std::size_t kind)
{
    // A kind past the end falls back to the last chopper instead of reading outside the table:
    // with three rows, kind 7 gives row 2. The name below is clamped in the same way against its
    // own list.
    const ChopperShape& s = kShapes[std::min(kind, std::size(kShapes) - 1)];
    GameObject* model = GameObject::Create(Choppers()[std::min(kind, Choppers().size() - 1)].name, &parent);
    Transform& m = model->transform();
    const PartLook paint = Look(MeshKind::Capsule, MaterialKind::Metal, s.paint);
    const PartLook metal = Look(MeshKind::Box, MaterialKind::Metal, s.paint);
    const PartLook trim = Look(MeshKind::Box, MaterialKind::Plain, s.trim);
    const PartLook dark = Look(MeshKind::Box, MaterialKind::Metal, kDark);
    const float belly = 0.45f; // the skids' height under the cabin
    // Height of the cabin's centre, from which most parts are placed. For the first shape it is
    // 0.45 + 0.65 = 1.1.
    const float mid = belly + s.height * 0.5f;

    // Cabin: a capsule lying nose forward, the glass over its front, a stripe along its side.
    Part(m, "Cabin", paint, {0.0f, mid, 0.0f}, {s.width, s.length * 0.5f, s.height}, {90.0f, 0.0f, 0.0f});
    Part(m, "Canopy", Look(MeshKind::Sphere, MaterialKind::Glass, kGlass),
         {0.0f, mid + s.height * 0.08f, s.length * 0.32f},
         {s.width * 0.86f, s.height * 0.72f, s.length * 0.42f});
    Part(m, "Stripe", trim, {0.0f, mid - s.height * 0.1f, -s.length * 0.05f},
         {s.width * 1.02f, s.height * 0.1f, s.length * 0.5f});

    // Tail: boom, fin, tail plane and the side rotor.
    const float boomMid = -(s.length * 0.5f + s.boom * 0.5f) + 0.3f;
    // Pitched by 90 degrees like the cabin, so the y of the size is the length along z.
    Part(m, "Boom", Look(MeshKind::Cylinder, MaterialKind::Metal, s.paint),
         {0.0f, mid + s.height * 0.15f, boomMid}, {s.width * 0.3f, s.boom, s.width * 0.3f},
         {90.0f, 0.0f, 0.0f});
    // The boom's far end, where the fin, tail plane and side rotor gather. For the first shape
    // boomMid is -(1.2 + 1.2) + 0.3 = -2.1 and tailZ is -3.3. The 0.3 pushes the boom's front end
    // to -0.9, inside the cabin's rear at -1.2, so no gap shows.
    const float tailZ = boomMid - s.boom * 0.5f;
    Part(m, "Fin", metal, {0.0f, mid + s.height * 0.45f, tailZ}, {0.08f, s.height * 0.8f, 0.6f},
         {-15.0f, 0.0f, 0.0f});
    Part(m, "TailPlane", metal, {0.0f, mid + s.height * 0.15f, tailZ + 0.35f}, {s.width * 1.1f, 0.06f, 0.4f});
    Part(m, "FinTip", trim, {0.0f, mid + s.height * 0.85f, tailZ - 0.1f}, {0.1f, 0.12f, 0.4f});
    // Set 0.14 to the side so that the blades clear the fin, which is only 0.08 thick.
    Rotor(m, "TailRotor", {0.14f, mid + s.height * 0.45f, tailZ}, s.height * 0.9f, 2,
          kTailRotorDegreesPerSecond, true);

    // Mast and main rotor over the cabin.
    const float top = belly + s.height;
    Part(m, "Mast", Look(MeshKind::Cylinder, MaterialKind::Metal, kDark), {0.0f, top + 0.12f, 0.0f},
         {0.22f, 0.3f, 0.22f});
    Rotor(m, "MainRotor", {0.0f, top + 0.3f, 0.0f}, s.rotor, s.blades, kRotorDegreesPerSecond, false);

    // Skids on their struts.
    for (float side : {-1.0f, 1.0f})
    {
        const float x = side * s.width * 0.5f;
        Part(m, "Skid", dark, {x, 0.05f, 0.0f}, {0.09f, 0.09f, s.length * 1.05f});
        for (float z : {-s.length * 0.25f, s.length * 0.25f})
        {
            // The tilt changes sign with the side, so both struts lean in towards the cabin at the
            // top and spread out at the feet.
            Part(m, "Strut", dark, {x * 0.85f, belly * 0.5f, z}, {0.07f, belly, 0.07f},
                 {0.0f, 0.0f, side * 12.0f});
        }
        if (s.pods)
        {
            // Half of the wing's 0.9 span is added to half the cabin width, so its inner edge
            // meets the cabin's side. With a width of 1.1 the wing runs from 0.55 to 1.45 and the
            // pod hangs at 1.35, near the tip.
            Part(m, "Wing", metal, {side * (s.width * 0.5f + 0.45f), mid - s.height * 0.15f, 0.0f},
                 {0.9f, 0.08f, 0.5f});
            Part(m, "Pod", Look(MeshKind::Cylinder, MaterialKind::Metal, kDark),
                 {side * (s.width * 0.5f + 0.8f), mid - s.height * 0.28f, 0.1f}, {0.3f, 0.9f, 0.3f},
                 {90.0f, 0.0f, 0.0f});
        }
    }
    return model;
}

} // namespace mordane
