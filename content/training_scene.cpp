/*
 * Builds the training ground: sky, walled yard, drop, ladders, tunnel, range and return pad, then
 * the player, the HUD and the pause and death cards. BuildTrainingScene fixes the order, since
 * later pieces point at earlier ones: the pad at the spawn, the player's controller at the HUD,
 * the cards' buttons at the ground's controller. Positions of the large pieces come from
 * training_ground.h, and the scenery hangs under one level object at the origin, so local
 * positions there are also world positions. Block gives a piece a look and a collider of equal
 * size, while pieces made with Part are given a collider here only where one is added by hand.
 */
#include "content/game_content.h"
#include "content/scenes.h"
#include "content/training_ground.h"

#include "content/templates/level_menus.h"
#include "content/templates/training_player.h"
#include "game/state/scene_names.h"
#include "game/world/ladder_fps.h"
#include "game/world/playercontroller.h"
#include "game/world/return_pad.h"
#include "game/world/training_ground.h"
#include "game/world/training_target.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_parts.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_settings.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <cmath>
#include <string>

namespace mordane
{
namespace
{
using namespace screen_parts;
using mesh_parts::Part;
using mesh_parts::PartLook;

constexpr Color kGroundTint{0.55f, 0.52f, 0.46f, 1.0f};
constexpr Color kConcreteTint{0.68f, 0.67f, 0.64f, 1.0f};
constexpr Color kDeckTint{0.72f, 0.56f, 0.38f, 1.0f};
constexpr Color kRailTint{0.82f, 0.62f, 0.14f, 1.0f};
constexpr Color kDropWallTint{0.42f, 0.4f, 0.37f, 1.0f};
constexpr Color kPadTint{0.3f, 0.95f, 0.55f, 1.0f};
constexpr Color kPlateTint{0.92f, 0.9f, 0.84f, 1.0f};
constexpr Color kBullTint{0.8f, 0.16f, 0.12f, 1.0f};
constexpr Color kPainFlashColor{0.7f, 0.0f, 0.0f, 0.0f}; // its alpha is the controller's
constexpr float kWallHeight = 3.0f;
constexpr float kWallThickness = 1.0f;
constexpr float kRailingHeight = 1.1f;
constexpr float kRoofThickness = 0.4f;
constexpr float kTunnelWallThickness = 0.5f;

// Ladders: rails a little off the wall, the climber's line half a metre further out, and the
// volume a little past the top so the feet clear the edge before the climb lets go.
constexpr float kRailOut = 0.06f;
// Measured from the wall, like kRailOut, which leaves 0.54 m between the rails and the line. The
// player's capsule has a radius of 0.4, so a climber on the line clears the wall by 0.2 m.
constexpr float kLineOut = 0.6f;
constexpr float kRungGap = 0.3f;
constexpr float kLadderWidth = 0.56f;
constexpr float kVolumeDepth = 0.7f;
constexpr float kVolumeWidth = 0.8f;
constexpr float kVolumeAboveTop = 0.6f;

// A static solid filling the box from `min` to `max`.
GameObject* Block(Transform& parent, const std::string& name, const Vector3& min, const Vector3& max,
                  MaterialKind material, const Color& tint)
{
    GameObject* o = GameObject::Create(name, &parent);
    const Vector3 size = max - min;
    // The corners are in the parent's frame, and the object sits midway between them: the tower,
    // from (-3, 0, 10) to (3, 6, 16), is centred at (0, 3, 13) with a size of 6 on each axis. Each
    // part of min must be below that of max, or the size turns negative.
    o->transform().SetLocalPosition((min + max) * 0.5f);
    auto* mesh = o->AddComponent<MeshRenderer>();
    mesh->mesh = MeshKind::Box;
    mesh->material = material;
    mesh->color = tint;
    mesh->size = size;
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
}

void BuildSky(Transform& root)
{
    // These settings are shared statics, so they are reset first to drop what an earlier scene
    // left. Resetting after the fog is set would wipe it.
    RenderSettings::Reset();
    RenderSettings::fogColor = {0.74f, 0.78f, 0.8f, 1.0f};
    RenderSettings::fogDensity = 0.008f;
    GameObject* sun = GameObject::Create("Sun", &root);
    // Low behind the spawn and to its left, so the faces with the ladders and the far wall of the
    // drop are lit.
    sun->transform().SetRotation(Euler(42.0f, 35.0f, 0.0f));
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = 1.0f;
}

void BuildYard(Transform& root)
{
    using namespace training;
    const float w = kYardHalfWidth;
    // The yard is the top of one block as deep as the drop: its north face is the drop's south wall.
    Block(root, "Yard", {-w, kDropFloor, kYardSouth}, {w, 0.0f, kYardNorth}, MaterialKind::Concrete,
          kGroundTint);
    Block(root, "South Wall", {-w - kWallThickness, 0.0f, kYardSouth - kWallThickness},
          {w + kWallThickness, kWallHeight, kYardSouth}, MaterialKind::Brick, kConcreteTint);
    for (float side : {-1.0f, 1.0f})
    {
        // Mirroring swaps which face has the smaller x: the west wall runs from -31 to -30, the
        // east from 30 to 31. The min and max below put the corners in the order Block needs.
        const float inner = side * w;
        const float outer = side * (w + kWallThickness);
        // Each side wall starts at the drop's floor and runs on to the drop's north end, so one
        // block closes both the yard and the drop on that side.
        Block(root, side < 0.0f ? "West Wall" : "East Wall", {std::min(inner, outer), kDropFloor, kYardSouth},
              {std::max(inner, outer), kWallHeight, kDropNorth}, MaterialKind::Brick, kConcreteTint);
        // The railing along the drop's edge, open where the tower stands.
        const float railFrom = side < 0.0f ? -w : kTowerMax.x;
        // West runs from -30 to -3 and east from 3 to 30. The gap follows the tower's bounds, so
        // moving the tower moves the opening with it.
        const float railTo = side < 0.0f ? kTowerMin.x : w;
        Block(root, side < 0.0f ? "West Railing" : "East Railing", {railFrom, 0.0f, kYardNorth - 0.2f},
              {railTo, kRailingHeight, kYardNorth}, MaterialKind::Metal, kRailTint);
    }
    // The drop: its floor and far wall.
    Block(root, "Drop Floor", {-w, kDropFloor - 1.0f, kYardNorth}, {w, kDropFloor, kDropNorth},
          MaterialKind::Sand, kGroundTint);
    // Reaches past the yard's width by a wall's thickness on both sides, which closes the corners
    // with the side walls.
    Block(root, "Drop North Wall", {-w - kWallThickness, kDropFloor, kDropNorth},
          {w + kWallThickness, kWallHeight, kDropNorth + kWallThickness}, MaterialKind::Concrete,
          kDropWallTint);
    // Painted bands every ten metres down the far wall, so the drop looks as deep as it is.
    const PartLook band{MeshKind::Box, MaterialKind::Plain, kRailTint};
    // Gives bands at -10, -20, -30 and -40; the next, at -50, would lie below the floor at -44.
    for (float y = -10.0f; y > kDropFloor; y -= 10.0f)
    {
        // The band is 0.04 thick and centred 0.02 in front of the wall, so its back touches the
        // wall and its face stands clear of it.
        Part(root, "Depth Band", band, {0.0f, y, kDropNorth - 0.02f}, {2.0f * w, 0.4f, 0.04f});
    }
}

// Makes a ladder whose foot is at the given point. The rails, rungs, climbing line and trigger are
// all placed in the ladder's own upright frame, so the single rotation below turns and leans them
// together and they cannot drift apart.
LadderFps* BuildLadder(Transform& root, const std::string& name, const Vector3& foot, float yawDegrees,
                       float leanDegrees, float length)
{
    // Local frame: +Y up the rails, +Z out from the wall toward the climber.
    GameObject* ladder = GameObject::Create(name, &root);
    ladder->transform().SetLocalPosition(foot);
    // The yaw points +Z away from the wall: 180 faces south for the tower, -90 faces west for the
    // deck. The pitch is negative so that the top tips back toward the wall and not over the
    // climber.
    ladder->transform().SetLocalRotation(Euler(-leanDegrees, yawDegrees, 0.0f));
    Transform& l = ladder->transform();
    const PartLook rail{MeshKind::Box, MaterialKind::Metal, kRailTint};
    for (float x : {-kLadderWidth * 0.5f, kLadderWidth * 0.5f})
    {
        Part(l, "Rail", rail, {x, length * 0.5f, kRailOut}, {0.06f, length, 0.06f});
    }
    // Starts one gap above the foot and stops short of the top. The leaning ladder, about 3.72 m
    // long, gets 12 rungs, the last at 3.6.
    for (float y = kRungGap; y < length; y += kRungGap)
    {
        Part(l, "Rung", rail, {0.0f, y, kRailOut}, {kLadderWidth, 0.04f, 0.04f});
    }
    // Two bare marker objects for the ends of the climbing line. As children of the ladder they
    // lean with it, so the line stays parallel to the rails.
    GameObject* bottom = GameObject::Create("Ladder Bottom", &l);
    bottom->transform().SetLocalPosition({0.0f, 0.0f, kLineOut});
    GameObject* top = GameObject::Create("Ladder Top", &l);
    top->transform().SetLocalPosition({0.0f, length, kLineOut});

    auto* volume = ladder->AddComponent<BoxCollider>();
    // A trigger, so that the player can enter the volume and not be pushed out of it.
    volume->SetIsTrigger(true);
    // Centred at half of its full height so that its lower end stays at the foot: the tower's
    // ladder gets a volume 6.6 m tall centred at 3.3. In depth it runs from 0.25 to 0.95 m off the
    // wall.
    volume->SetCenter({0.0f, (length + kVolumeAboveTop) * 0.5f, kLineOut});
    volume->SetSize({kVolumeWidth, length + kVolumeAboveTop, kVolumeDepth});
    auto* fps = ladder->AddComponent<LadderFps>();
    fps->ladderBottom = &bottom->transform();
    fps->ladderTop = &top->transform();
    return fps;
}

void BuildClimbs(Transform& root)
{
    using namespace training;
    Block(root, "Tower", kTowerMin, kTowerMax, MaterialKind::Concrete, kConcreteTint);
    // Straight up the tower's south face, facing the spawn.
    BuildLadder(root, "Straight Ladder", {0.0f, 0.0f, kTowerMin.z}, 180.0f, 0.0f, kTowerMax.y);

    Block(root, "Deck", kDeckMin, kDeckMax, MaterialKind::Wood, kDeckTint);
    // Against the deck's west face, its foot out in the yard.
    const float lean = kLeaningLadderDegrees * kDeg2Rad;
    const float height = kDeckMax.y;
    // The ladder is the long side of a right triangle whose upright is the deck's height. At 20
    // degrees and 3.5 m it is about 3.72 m long and its foot stands about 1.27 m out, at x = 8.73,
    // which brings its top to the deck's edge at x = 10.
    const float length = height / std::cos(lean);
    const float middleZ = (kDeckMin.z + kDeckMax.z) * 0.5f;
    BuildLadder(root, "Leaning Ladder", {kDeckMin.x - height * std::tan(lean), 0.0f, middleZ}, -90.0f,
                kLeaningLadderDegrees, length);

    // The tunnel: two walls and a roof too low to stand under.
    const Vector3 a = kTunnelMin;
    const Vector3 b = kTunnelMax;
    // The walls stand inside the tunnel's bounds, leaving 5 m between them, and both ends stay
    // open. The roof rests on top of them with its underside at 1.55 m, so a thicker roof grows
    // upward and takes no headroom.
    Block(root, "Tunnel West Wall", {a.x, 0.0f, a.z}, {a.x + kTunnelWallThickness, b.y, b.z},
          MaterialKind::Concrete, kConcreteTint);
    Block(root, "Tunnel East Wall", {b.x - kTunnelWallThickness, 0.0f, a.z}, {b.x, b.y, b.z},
          MaterialKind::Concrete, kConcreteTint);
    // Painted like the railings, so its low mouth is seen from across the yard.
    Block(root, "Tunnel Roof", {a.x, b.y, a.z}, {b.x, b.y + kRoofThickness, b.z}, MaterialKind::Metal,
          kRailTint);
}

void BuildTarget(Transform& root, int index, const Vector3& at)
{
    // Names count from 1 while the index counts from 0.
    GameObject* stand = GameObject::Create("Target " + std::to_string(index + 1), &root);
    stand->transform().SetLocalPosition(at);
    // Facing the yard (west).
    stand->transform().SetLocalRotation(Euler(0.0f, -90.0f, 0.0f));
    Transform& s = stand->transform();
    const PartLook post{MeshKind::Box, MaterialKind::Metal, {0.3f, 0.3f, 0.32f, 1.0f}};
    Part(s, "Post", post, {0.0f, 0.5f, 0.0f}, {0.12f, 1.0f, 0.12f});
    Part(s, "Foot", post, {0.0f, 0.04f, 0.0f}, {0.8f, 0.08f, 0.5f});
    GameObject* hinge = GameObject::Create("Hinge", &s);
    // The hinge is at the top of the 1 m post, and the plate's centre is half its height above it.
    // The plate's lower edge is thus on the hinge, and turning the hinge swings the plate about
    // that edge.
    hinge->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    GameObject* plate = Part(hinge->transform(), "Plate", {MeshKind::Box, MaterialKind::Plain, kPlateTint},
                             {0.0f, 0.45f, 0.0f}, {0.9f, 0.9f, 0.06f});
    // Matches the plate's visible size and must be changed along with it. Being below the hinge,
    // the collider swings with the plate.
    plate->AddComponent<BoxCollider>()->SetSize({0.9f, 0.9f, 0.06f});
    // The cylinder is pitched 90 degrees to turn its flat end forward, and set just beyond the
    // plate's front face at 0.03 so the two do not share a surface.
    Part(plate->transform(), "Bull", {MeshKind::Cylinder, MaterialKind::Plain, kBullTint},
         {0.0f, 0.0f, 0.035f}, {0.36f, 0.01f, 0.36f}, {90.0f, 0.0f, 0.0f});
    // Sits on the stand, above the hinge, so turning the hinge does not turn the target's own
    // object.
    auto* target = stand->AddComponent<TrainingTarget>();
    target->hinge = &hinge->transform();
    target->face = plate->GetComponent<MeshRenderer>();
}

void BuildRange(Transform& root)
{
    int i = 0;
    // One target for each entry, so adding a z to the list adds a plate to the range.
    for (float z : training::kTargetZ)
    {
        BuildTarget(root, i++, {training::kRangeX, 0.0f, z});
    }
}

void BuildReturnPad(Transform& root, Transform& spawn)
{
    GameObject* pad = GameObject::Create("Return Pad", &root);
    // Raised by half the volume's height, because the trigger is centred on the object: on the
    // floor at -44 with a height of 2, it is centred at -43 and reaches from -44 to -42.
    pad->transform().SetLocalPosition(training::kReturnPad +
                                      Vector3(0.0f, training::kReturnPadSize.y * 0.5f, 0.0f));
    // The offset undoes that rise and adds half the slab's thickness, which rests the light on the
    // floor.
    Part(pad->transform(), "Light", {MeshKind::Box, MaterialKind::Emissive, kPadTint},
         {0.0f, -training::kReturnPadSize.y * 0.5f + 0.03f, 0.0f},
         {training::kReturnPadSize.x, 0.06f, training::kReturnPadSize.z});
    auto* volume = pad->AddComponent<BoxCollider>();
    volume->SetIsTrigger(true);
    volume->SetSize(training::kReturnPadSize);
    // Keeps a pointer to the spawn's transform, so the spawn must exist before the pad and last as
    // long. Both hang under the level object.
    pad->AddComponent<ReturnPad>()->destination = &spawn;
}

// Carries the HUD pieces that change during play from BuildHud to the scene, which hands them to
// the two controllers. The fixed captions are not kept.
struct TrainingHud
{
    GameObject* root = nullptr;
    Text* health = nullptr;
    Image* painFlash = nullptr;
    Text* targets = nullptr;
    Text* hits = nullptr;
};

TrainingHud BuildHud()
{
    TrainingHud hud;
    // Tagged as the HUD: its buttons never take the mouse from the look.
    hud.root = ScreenRoot("TrainingHud", names::kHudMenu);
    Transform& r = hud.root->transform();
    hud.painFlash = Picture(r, "PainFlash", Placement::Fill(), kPainFlashColor, "vignette");
    hud.painFlash->soft = true;
    Picture(r, "Crosshair", Placement::Centered(0.0f, 0.0f, 34.0f, 34.0f), Color(1.0f, 1.0f, 1.0f, 0.85f),
            "crosshair");
    Label(r, "Title", Placement::At(Anchor::TopLeft, 24.0f, -18.0f, 420.0f, 40.0f), "TRAINING GROUND", 28,
          kAccentColor, true)
        ->alignment = Text::Alignment::MiddleLeft;
    Label(r, "HealthCaption", Placement::At(Anchor::BottomLeft, 28.0f, 96.0f, 200.0f, 28.0f), "HEALTH", 20,
          kHintColor, true)
        ->alignment = Text::Alignment::MiddleLeft;
    // The 100 is only the text shown until the player's controller writes to it.
    hud.health = Label(r, "HealthText", Placement::At(Anchor::BottomLeft, 24.0f, 30.0f, 200.0f, 70.0f), "100",
                       60, kTextColor, true);
    hud.health->alignment = Text::Alignment::MiddleLeft;
    hud.targets = Label(r, "TargetsText", Placement::At(Anchor::TopRight, -24.0f, -18.0f, 360.0f, 36.0f), "",
                        26, kTextColor, true);
    hud.targets->alignment = Text::Alignment::MiddleRight;
    hud.hits = Label(r, "HitsText", Placement::At(Anchor::TopRight, -24.0f, -54.0f, 360.0f, 32.0f), "", 22,
                     kHintColor, true);
    hud.hits->alignment = Text::Alignment::MiddleRight;
    Label(r, "Controls", Placement::At(Anchor::Bottom, 120.0f, 20.0f, 1000.0f, 30.0f),
          "WASD MOVE   SPACE JUMP   C CROUCH   RIGHT MOUSE RUN   LEFT MOUSE FIRE   1 / 2 GUNS   ESC PAUSE",
          17, kHintColor)
        ->alignment = Text::Alignment::MiddleRight;
    return hud;
}

// A card over the ground: a title and a row of buttons, hidden until the controller shows it.
GameObject* BuildCard(const std::string& name, const std::string& tag, const std::string& title,
                      const Color& titleColor, TrainingGround& ground, bool withResume)
{
    constexpr float kButtonWidth = 200.0f;
    constexpr float kButtonGap = 24.0f;
    GameObject* root = ScreenRoot(name, tag);
    Transform& r = root->transform();
    Picture(r, "Backdrop", Placement::Fill(), kBackdropColor, {}, true);
    GameObject* window = SolidWindow(r, "Window", Placement::Centered(0.0f, 0.0f, 720.0f, 320.0f));
    Transform& w = window->transform();
    Label(w, "Title", Placement::At(Anchor::Top, 0.0f, -36.0f, 660.0f, 70.0f), title, 52, titleColor, true);
    // A button as data. The handler is a pointer to a member function and is joined to the
    // controller only when the button is made.
    struct Choice
    {
        const char* name;
        const char* caption;
        void (TrainingGround::*handler)();
        Color color;
    };
    std::vector<Choice> choices;
    if (withResume)
    {
        choices.push_back({"ResumeTraining", "RESUME", &TrainingGround::ResumeTraining, kAccentColor});
    }
    // On the death card there is no resume, so restart comes first and takes the accent colour.
    choices.push_back({"RestartTraining", "RESTART", &TrainingGround::RestartTraining,
                       withResume ? kSecondaryButtonColor : kAccentColor});
    choices.push_back({"LeaveTraining", "MENU", &TrainingGround::LeaveTraining, kSecondaryButtonColor});
    const auto count = static_cast<float>(choices.size());
    // The row is centred on the window. Three buttons span 648, with centres at -224, 0 and 224;
    // two span 424, with centres at -112 and 112. A fourth would need 872, more than the window's
    // 720.
    const float span = count * kButtonWidth + (count - 1.0f) * kButtonGap;
    for (std::size_t i = 0; i < choices.size(); ++i)
    {
        const float x =
            -span * 0.5f + kButtonWidth * 0.5f + static_cast<float>(i) * (kButtonWidth + kButtonGap);
        // The call is made with the controller's address, so the controller must be alive whenever
        // a card's button can be pressed.
        PushButton(w, choices[i].name, Placement::At(Anchor::Bottom, x, 44.0f, kButtonWidth, 72.0f),
                   choices[i].caption, choices[i].color, Call(&ground, choices[i].handler));
    }
    root->SetActive(false);
    return root;
}
} // namespace

// Needs RegisterTrainingTemplates to have run, since the player is loaded by path.
void BuildTrainingScene(const GameData& data)
{
    BuildSoundService(data);
    GameObject* level = GameObject::Create("Training Ground");
    Transform& root = level->transform();
    BuildSky(root);
    BuildYard(root);
    BuildClimbs(root);
    BuildRange(root);
    GameObject* spawn = GameObject::Create("PlayerSpawner", &root);
    spawn->tag = names::kPlayerSpawner;
    spawn->transform().SetLocalPosition(training::kSpawn);
    BuildReturnPad(root, spawn->transform());

    // Placed at the same point as the spawner, so the player starts where the return pad will
    // later bring him.
    GameObject* player =
        Instantiate(Resources::Load(kTrainingPlayerPath), training::kSpawn, IdentityRotation());
    const TrainingHud hud = BuildHud();
    // Without a player or his controller the HUD stays unconnected, but the rest of the scene is
    // still built.
    if (auto* pc = player != nullptr ? player->GetComponent<playercontroller>() : nullptr)
    {
        pc->healthtext = hud.health;
        pc->painflashtexture = hud.painFlash;
    }

    // Not the level object, whose name differs only by a space: this one holds the running logic,
    // the other the scenery.
    GameObject* controller = GameObject::Create("TrainingGround");
    auto* ground = controller->AddComponent<TrainingGround>();
    ground->player = player;
    ground->hud = hud.root;
    ground->targetsText = hud.targets;
    ground->hitsText = hud.hits;
    // The cards come after the component because their buttons are bound to it. The last argument
    // adds the resume button, which only the pause card has.
    ground->pausePanel =
        BuildCard("TrainingPause", names::kTrainingPause, "PAUSED", kTextColor, *ground, true);
    ground->deathPanel =
        BuildCard("TrainingDeath", names::kTrainingDeath, "YOU DIED", kDangerColor, *ground, false);
}

void RegisterTrainingTemplates()
{
    RegisterTrainingPlayerTemplates();
}

} // namespace mordane
