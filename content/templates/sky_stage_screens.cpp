/*
 * Builds the two sky screens that pair flat controls with a 3D stage: the chopper selection with
 * its turntable, and the level selection with a drum of numbered plates. Each stage is an object
 * outside the screen's own tree and is handed to the PreviewStageSky on the screen's root. The
 * builders then pass models, plates, texts and buttons to the controllers, which share them by
 * position in a list. Hence the order of those lists matters, and each controller is created
 * before the buttons that call it.
 */
#include "content/templates/sky_stage_screens.h"

#include "content/templates/chopper_models.h"
#include "content/templates/level_menus.h"
#include "content/templates/sky_screen_parts.h"
#include "content/templates/template_parts.h"
#include "game/menus/spinner.h"
#include "game/menus_alt/level_manager_sky.h"
#include "game/menus_alt/level_wheel_listener_sky.h"
#include "game/menus_alt/mode_selection_listner.h"
#include "game/menus_alt/preview_stage_sky.h"
#include "game/menus_alt/vahicle_selection_listener_sky.h"
#include "game/menus_alt/vahicle_showroom_sky.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_parts.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kits/loader/scene_loader.h"

#include <array>
#include <cmath>
#include <tuple>

namespace mordane
{
namespace
{
using namespace screen_parts;
using mesh_parts::Part;
using mesh_parts::PartLook;
using sky_parts::FooterButton;
using sky_parts::kLockColor;

constexpr Color kStripColor{0.05f, 0.06f, 0.07f, 0.9f};
constexpr Color kHangarWall{0.1f, 0.12f, 0.14f, 1.0f};
constexpr Color kHangarFloor{0.17f, 0.17f, 0.18f, 1.0f};
constexpr Color kDrumColor{0.14f, 0.15f, 0.17f, 1.0f};
constexpr Color kPlateOpen{0.62f, 0.65f, 0.68f, 1.0f};
constexpr Color kPlateLocked{0.2f, 0.21f, 0.23f, 1.0f};
constexpr Color kDigitColor{0.06f, 0.06f, 0.07f, 1.0f};

// The stages stand far from the menu scene until their screen puts them before its camera.
constexpr Vector3 kStageAt{0.0f, 600.0f, 0.0f};
// Distances on a stage are measured from its origin along z, the direction in which the camera
// looks.
constexpr float kTurntableDistance = 9.5f;
constexpr float kTurntableDrop = 1.9f; // below the camera's line, so the name panel leaves it clear

// The level wheel: a drum with one plate a level on its rim.
constexpr float kDrumRadius = 6.0f;
constexpr float kDrumDistance = 12.5f; // from the camera to the drum's axis
// Height of the drum's centre above the stage's origin. The floor and the pointer are placed from
// it as well, so they move along when it changes.
constexpr float kDrumRise = 0.9f;
constexpr float kPlateWidth = 1.3f;
constexpr float kPlateHeight = 1.9f;
constexpr float kLevelButtonSize = 80.0f;
constexpr float kLevelButtonGap = 12.0f;

void TopBar(Transform& r, const std::string& title)
{
    // Both anchors lie on the top edge, so the strip follows the parent's width while the offsets
    // hold its height at 80.
    Picture(r, "TopBar", Placement::Stretch({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -80.0f}, {0.0f, 0.0f}),
            kStripColor);
    Label(r, "Title", Placement::At(Anchor::Top, 0.0f, -8.0f, 900.0f, 64.0f), title, 44, kTextColor, true);
}

// A stage's lights and its hangar: a back wall and a floor.
GameObject* Stage(const char* name, float floorY)
{
    // Created without a parent, so it does not belong to the screen's tree. Everything below is
    // placed locally, and moving the stage moves its lamps and hangar with it.
    GameObject* stage = GameObject::Create(name);
    stage->transform().SetPosition(kStageAt);
    Transform& s = stage->transform();
    // Position and intensity of each lamp: a strong one to the right and above, and one of half
    // its strength to the left to soften the shadows' side.
    const std::pair<Vector3, float> lamps[] = {{{4.0f, 5.0f, 4.0f}, 2.4f}, {{-5.0f, 2.0f, 6.0f}, 1.2f}};
    for (const auto& [at, intensity] : lamps)
    {
        GameObject* lamp = GameObject::Create("StageLight", &s);
        lamp->transform().SetLocalPosition(at);
        auto* light = lamp->AddComponent<Light>();
        light->type = LightType::Point;
        light->intensity = intensity;
        light->range = 22.0f;
    }
    Part(s, "Wall", {MeshKind::Box, MaterialKind::Concrete, kHangarWall}, {0.0f, 0.0f, 28.0f},
         {70.0f, 40.0f, 0.4f});
    // `floorY` is the floor's upper surface: the box is 0.1 thick, so its centre lies 0.05 lower.
    // In depth it runs from -1 to 29, from just behind the camera to past the wall at 28.
    Part(s, "Floor", {MeshKind::Box, MaterialKind::Concrete, kHangarFloor}, {0.0f, floorY - 0.05f, 14.0f},
         {70.0f, 0.1f, 30.0f});
    return stage;
}

// The segments of a digit that are lit, a to g (top, top right, bottom right, bottom, bottom
// left, top left, middle).
constexpr std::array<const char*, 10> kSegments = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                                   "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};

// Digit `d` on a plate's outward face, centred `u` metres right of its middle as one faces it.
void Digit(Transform& plate, int d, float u)
{
    constexpr float kW = 0.42f; // digit width and height, stroke, in metres
    constexpr float kH = 0.8f;
    constexpr float kT = 0.09f;
    // The plate is 0.1 thick, so its face lies at 0.05. A stroke 0.04 deep and centred at 0.07
    // starts exactly there and stands out to 0.09; a smaller value would sink it into the plate.
    constexpr float kFace = 0.07f; // in front of the plate
    struct Stroke
    {
        // The letter looked up in kSegments; `u` and `v` are the stroke's centre, right and up
        // from the middle of the digit.
        char id;
        float u, v;
        bool upright;
    };
    const Stroke strokes[] = {{'a', 0.0f, kH * 0.5f, false},
                              {'b', kW * 0.5f, kH * 0.25f, true},
                              {'c', kW * 0.5f, -kH * 0.25f, true},
                              {'d', 0.0f, -kH * 0.5f, false},
                              {'e', -kW * 0.5f, -kH * 0.25f, true},
                              {'f', -kW * 0.5f, kH * 0.25f, true},
                              {'g', 0.0f, 0.0f, false}};
    const PartLook ink{MeshKind::Box, MaterialKind::Plain, kDigitColor};
    // `d` must be from 0 to 9, as it indexes the table unchecked. A 1 gives "bc" and so two
    // strokes, an 8 gives all seven.
    const std::string lit = kSegments[static_cast<std::size_t>(d)];
    for (const Stroke& s : strokes)
    {
        if (lit.find(s.id) == std::string::npos)
        {
            continue;
        }
        // The plate faces away from the drum's axis: as one faces it, its own x runs to the left.
        const Vector3 at{-(u + s.u), s.v, kFace};
        // An upright stroke covers half the digit's height, 0.09 by 0.4, so two of them make one
        // full side; a level one is 0.42 by 0.09.
        Part(plate, "Segment", ink, at, s.upright ? Vector3(kT, kH * 0.5f, 0.04f) : Vector3(kW, kT, 0.04f));
    }
}

void PlateNumber(Transform& plate, int level)
{
    if (level < 10)
    {
        // A one is only its right-hand strokes: moved left, it stands in the middle.
        Digit(plate, level, level == 1 ? -0.21f : 0.0f);
        return;
    }
    // Level 12 puts a 1 at -0.3 and a 2 at 0.3. With their strokes the pair takes at most 0.6 +
    // 0.42 + 0.09 = 1.11 of the plate's 1.3. Two digits are the limit: level 100 would ask for
    // digit 10, which the table does not have.
    Digit(plate, level / 10, -0.3f);
    Digit(plate, level % 10, 0.3f);
}

// The drum and its plates; plate n faces the camera when the drum is turned to level n.
LevelManagerSky* BuildWheel(Transform& stage, std::vector<Handle<MeshRenderer>>& plates)
{
    GameObject* drum = GameObject::Create("LevelWheel", &stage);
    drum->tag = names::kLevelSelection;
    drum->transform().SetLocalPosition({0.0f, kDrumRise, kDrumDistance});
    auto* wheel = drum->AddComponent<LevelManagerSky>();
    Transform& d = drum->transform();
    // The cylinder's radius is 5.85 and the backs of the plates lie at 5.95, so they stand clear
    // of it. Its height of 2.5 around 0.9 puts the underside at -0.35, the same height as the
    // level screen's floor.
    Part(d, "Drum", {MeshKind::Cylinder, MaterialKind::Metal, kDrumColor}, vec3::zero,
         {kDrumRadius * 2.0f - 0.3f, kPlateHeight + 0.6f, kDrumRadius * 2.0f - 0.3f});
    for (int level = 1; level <= LevelManagerSky::kLevelCount; ++level)
    {
        // Turning the drum to AngleOfLevel(n) brings this plate round to face the camera.
        const float around = 180.0f - LevelManagerSky::AngleOfLevel(level);
        // Angles count from the stage's far side, so 180 is the point nearest the camera. If a
        // level's angle were 30, its plate would sit at 150, and turning the drum by 30 would
        // bring it to 180, at depth 12.5 - 6 = 6.5. The plate is also rotated by the same angle,
        // which keeps its numbered face outwards.
        const float radians = glm::radians(around);
        GameObject* plate =
            Part(d, "Plate(" + std::to_string(level) + ")", {MeshKind::Box, MaterialKind::Metal, kPlateOpen},
                 {kDrumRadius * std::sin(radians), 0.0f, kDrumRadius * std::cos(radians)},
                 {kPlateWidth, kPlateHeight, 0.1f}, {0.0f, around, 0.0f});
        PlateNumber(plate->transform(), level);
        // Appended in level order, so level n is found at n - 1; the list must be empty when it
        // comes in.
        plates.emplace_back(plate->GetComponent<MeshRenderer>());
    }
    return wheel;
}
} // namespace

// Builds every chopper model at once under the turntable and leaves them all inactive. The
// showroom gets each model with its name and description, and the two footer buttons get the bare
// models.
GameObject* BuildVahicleSelectionSky()
{
    template_parts::BuildScope scope;
    // The turntable below is set at this same height, level with the floor's surface.
    GameObject* stage = Stage("ChopperStage", -kTurntableDrop);
    GameObject* turntable = GameObject::Create("Turntable", &stage->transform());
    turntable->transform().SetLocalPosition({0.0f, -kTurntableDrop, kTurntableDistance});
    turntable->transform().SetLocalEulerAngles({0.0f, 120.0f, 0.0f}); // three quarters on to start
    turntable->AddComponent<Spinner>();

    GameObject* root = ScreenRoot("VahicleSelectionSky", names::kVahicleSelection);
    root->AddComponent<PreviewStageSky>()->stage = stage;
    auto* showroom = root->AddComponent<VahicleShowroomSky>();
    std::vector<Handle<GameObject>> bikes;
    for (std::size_t i = 0; i < Choppers().size(); ++i)
    {
        GameObject* model = BuildChopperModel(turntable->transform(), i);
        model->SetActive(false);
        // Both lists are filled in the same pass, so one index means the same chopper in `bikes`,
        // in the showroom and in Choppers(). Skipping an entry in just one of them would break
        // that.
        bikes.emplace_back(model);
        showroom->vahicles.push_back({model, Choppers()[i].name, Choppers()[i].about});
    }

    Transform& r = root->transform();
    TopBar(r, "SELECT CHOPPER");
    PushButton(r, "PreviousVahicle", Placement::At(Anchor::Left, 60.0f, 40.0f, 70.0f, 90.0f), "<",
               kSecondaryButtonColor, Call(showroom, &VahicleShowroomSky::PreviousVahicle), 40);
    PushButton(r, "NextVahicle", Placement::At(Anchor::Right, -60.0f, 40.0f, 70.0f, 90.0f), ">",
               kSecondaryButtonColor, Call(showroom, &VahicleShowroomSky::NextVahicle), 40);
    Image* card = Picture(r, "ChopperCard", Placement::At(Anchor::Bottom, 0.0f, 24.0f, 640.0f, 120.0f),
                          kPanelColor, kSpritePanel);
    Transform& c = card->gameObject().transform();
    showroom->nameText =
        Label(c, "Name", Placement::At(Anchor::Top, 0.0f, -12.0f, 600.0f, 48.0f), "", 38, kAccentColor, true);
    showroom->aboutText =
        Label(c, "About", Placement::At(Anchor::Bottom, 0.0f, 14.0f, 600.0f, 44.0f), "", 22, kHintColor);
    // Neither button has a click callback. Both carry the same listener class with the same
    // models, so the object names "back" and "play" are what differs, and their lower case should
    // be kept.
    for (auto [name, right, caption] : {std::tuple{"back", false, "BACK"}, std::tuple{"play", true, "PLAY"}})
    {
        Button* b = FooterButton(r, name, right, caption, {});
        b->gameObject().AddComponent<VahicleSelectionListenerSky>()->BikeArray = bikes;
    }
    return root;
}

GameObject* BuildLevelSelectionSky()
{
    template_parts::BuildScope scope;
    // Built before the screen, so the wheel has turned and opened its levels when the screen's
    // controller starts.
    GameObject* stage = Stage("WheelStage", kDrumRise - kPlateHeight * 0.5f - 0.3f);
    std::vector<Handle<MeshRenderer>> plates;
    LevelManagerSky* wheel = BuildWheel(stage->transform(), plates);
    // The pointer over the plate facing the camera.
    Part(stage->transform(), "Pointer", {MeshKind::Box, MaterialKind::Emissive, kAccentColor},
         {0.0f, kDrumRise + kPlateHeight * 0.5f + 0.35f, kDrumDistance - kDrumRadius - 0.1f},
         {0.3f, 0.3f, 0.3f}, {0.0f, 0.0f, 45.0f});

    GameObject* root = ScreenRoot("LevelSelectionSky", names::kModeSelection);
    root->AddComponent<PreviewStageSky>()->stage = stage;
    auto* screen = root->AddComponent<LevelWheelListenerSky>();
    // The root carries two controllers: the wheel listener takes the level buttons and PLAY, while
    // this one serves only BACK.
    auto* back = root->AddComponent<ModeSelectionListner>();
    screen->wheel = wheel;
    screen->plates = plates;
    // The open plate and plain button colours are the ones the plates and buttons are built with.
    // Change them together, or a repainted one will no longer match its first look.
    screen->openPlateColor = kPlateOpen;
    screen->lockedPlateColor = kPlateLocked;
    screen->pickedPlateColor = kAccentColor;
    screen->levelButtonColor = kSecondaryButtonColor;
    screen->pickedButtonColor = kAccentColor;

    Transform& r = root->transform();
    TopBar(r, "SELECT LEVEL");
    Image* card = Picture(r, "LevelCard", Placement::At(Anchor::Bottom, 0.0f, 222.0f, 720.0f, 96.0f),
                          kPanelColor, kSpritePanel);
    Transform& c = card->gameObject().transform();
    screen->levelTitle = Label(c, "LevelTitle", Placement::At(Anchor::Top, 0.0f, -8.0f, 680.0f, 46.0f), "",
                               36, kAccentColor, true);
    screen->levelInfo =
        Label(c, "LevelInfo", Placement::At(Anchor::Bottom, 0.0f, 10.0f, 680.0f, 34.0f), "", 22, kHintColor);

    const float span = LevelManagerSky::kLevelCount * kLevelButtonSize +
                       (LevelManagerSky::kLevelCount - 1) * kLevelButtonGap;
    // Twelve levels, for example, span 12 * 80 + 11 * 12 = 1092. The first button is then centred
    // at -546 + 40 = -506 and the last at 506, so the row stays centred whatever the count, though
    // it grows wider.
    float x = -span * 0.5f + kLevelButtonSize * 0.5f;
    for (int level = 1; level <= LevelManagerSky::kLevelCount; ++level)
    {
        Button* b =
            PushButton(r, "SelectLevelSky(" + std::to_string(level) + ")",
                       Placement::At(Anchor::Bottom, x, 126.0f, kLevelButtonSize, kLevelButtonSize), "",
                       kSecondaryButtonColor, Call(screen, &LevelWheelListenerSky::SelectLevelSky, level));
        Transform& t = b->gameObject().transform();
        // The lock first: the wheel hides it once the level opens.
        Image* lock = Picture(t, "Lock", Placement::Fill(), kLockColor, kSpriteButton);
        Label(lock->gameObject().transform(), "LockText",
              Placement::At(Anchor::Bottom, 0.0f, 4.0f, 76.0f, 20.0f), "LOCKED", 14, kHintColor, true);
        Label(t, "Number", Placement::Centered(0.0f, 8.0f, 76.0f, 50.0f), std::to_string(level), 34,
              kTextColor, true);
        // The wheel is given the button's object, not the lock picture, in level order: level 1 is
        // entry 0.
        wheel->lockArray.emplace_back(&b->gameObject());
        x += kLevelButtonSize + kLevelButtonGap;
    }
    FooterButton(r, "Back", false, "BACK", Call(back, &ModeSelectionListner::Back));
    FooterButton(r, "PlayLevelSky", true, "PLAY", Call(screen, &LevelWheelListenerSky::PlayLevelSky));
    screen->loadingPanel = LoadingCover(r, "LoadingPanel");
    // The loader has an object of its own, so it can be switched on and off apart from the screen.
    // It is off when the screen is handed back, and the controller keeps the component for later.
    GameObject* loader = GameObject::Create("Loader", &r);
    screen->loader = loader->AddComponent<SceneLoader>();
    loader->SetActive(false);
    return root;
}

} // namespace mordane
