// The story scene: the campaign's book over each chapter's own ground, with the way to the
// training ground and back to the menus.
#include "content/game_content.h"
#include "content/level_builder.h"
#include "content/scenes.h"
#include "content/templates/level_menus.h"
#include "game/menus/story_pages.h"
#include "game/menus/training_load.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"
#include "game/world/rotate_move.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/tags.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/render_settings.h"
#include "engine/ui/back_key.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <string>

namespace mordane
{
namespace
{
// Where each page stands: the prologue over the survival arena, each chapter over its first
// mission. -1 is the survival arena.
constexpr int kPageGround[] = {-1, 1, 6, 11, 16};
// A full circle takes 360 / 4 = 90 seconds.
constexpr float kOrbitDegreesPerSecond = 4.0f;
constexpr float kOrbitPitchDegrees = 32.0f;

// An entry's position is its page number: tab i calls ShowPage(i), and RegisterStoryTemplates
// names the ground of page i from kPageGround[i]. Add, remove or reorder entries in both lists
// together. The number closing each entry agrees with kPageGround for the four chapters, but the
// prologue has 0 here and -1 there.
std::vector<StoryPages::Page> Pages()
{
    return {
        {"PROLOGUE", "OPERATION MORDANE",
         "The border provinces have gone dark. A private army calling itself the Iron Covenant holds the "
         "desert "
         "roads, the river towns, a forward air base and the harbour that feeds them all. Command cannot "
         "send a "
         "division. It can send you: one commando, a rifle, and whatever the job pays. Sharpen up on the "
         "training "
         "ground, then take the fight to them one compound at a time.",
         0},
        {"CHAPTER 1", "THE DESERT ROAD",
         "The Covenant's first line is a string of walled yards along the desert road: mud-brick houses, "
         "sandbag "
         "nests and crates of stolen rifles. The orders are simple. Clear every compound, leave no gunman "
         "standing, and open the road north.",
         1},
        {"CHAPTER 2", "THE RIVER TOWN",
         "North of the desert the road runs into a market town the Covenant holds street by street, with "
         "townspeople held as shields. Get the hostages out alive - one dead hostage and the operation is "
         "over - "
         "and drive the gunmen from the square.",
         6},
        {"CHAPTER 3", "THE FORWARD AIR BASE",
         "The town was only a supply stop. The Covenant's strength is an airstrip in the hills: rocket "
         "batteries, "
         "25 mm guns, a radar that sees our helicopters coming and trucks full of munitions. Destroy the "
         "hardware, carry off their plans, and ground their air cover for good.",
         11},
        {"CHAPTER 4", "PIER NINE",
         "With the base in flames the Covenant's leaders fall back to the harbour to get out by sea. Their "
         "last "
         "men hold the container yards and the cranes, with prisoners and the papers that name every "
         "paymaster. "
         "Finish it: bring the prisoners home, seize the evidence, and let nobody reach the boats.",
         16},
    };
}

// A page's ground: the level as scenery, and a camera circling it slowly from above its wall.
GameObject* BuildBackdrop(const LevelLayout& layout)
{
    GameObject* root = BuildLevelScenery(layout);
    // The pivot stands at the root's origin, the middle of the arena, and the camera hangs from it
    // off centre, so turning the pivot alone carries the camera round while it keeps facing
    // inwards. All of it is under the returned root, which therefore stands for scenery, camera
    // and listener together.
    GameObject* pivot = GameObject::Create("Story Orbit", &root->transform());
    auto* turn = pivot->AddComponent<Rotate_Move>();
    turn->World = true;
    turn->TurnY = kOrbitDegreesPerSecond;
    // A little more than half the longer side, so the camera starts just outside the wall. For a
    // 60 by 60 arena, reach is 33: the camera circles 33 m from the centre, beyond the sides at 30
    // m but inside the corners at about 42 m, and 26.4 m up, well above a 4 m wall.
    const float reach = 0.55f * std::max(layout.arena.size.x, layout.arena.size.y);
    GameObject* cam = GameObject::Create("Story Camera", &pivot->transform());
    // BuildStoryScene adds no camera or listener of its own; they come with the backdrop. Two
    // backdrops alive at once would mean two cameras with the main camera tag.
    cam->tag = tags::kMainCamera;
    cam->transform().SetLocalPosition({0.0f, reach * 0.8f, -reach});
    cam->transform().SetLocalRotation(Euler(kOrbitPitchDegrees, 0.0f, 0.0f));
    cam->AddComponent<Camera>();
    cam->AddComponent<AudioListener>();
    return root;
}
} // namespace

void RegisterStoryTemplates(const GameData& data)
{
    for (std::size_t page = 0; page < std::size(kPageGround); ++page)
    {
        const int mission = kPageGround[page];
        const LevelLayout* layout = nullptr;
        if (mission < 0)
        {
            layout = &data.survival;
        }
        else if (mission <= static_cast<int>(data.missions.size()))
        {
            // Missions count from 1 and the vector from 0: page 2 has mission 6, which is
            // missions[5].
            layout = &data.missions[static_cast<std::size_t>(mission - 1)];
        }
        // A page whose mission is not loaded gets no template. With ten missions, pages 0 to 2 are
        // registered, and pages 3 and 4 (missions 11 and 16) are not.
        if (layout != nullptr)
        {
            // The builder holds only a pointer into `data`, so the GameData must outlive the
            // registered templates and its missions vector must not grow or be replaced after
            // this.
            Resources::Register(StoryPages::kBackdropPrefix + std::to_string(page),
                                [layout] { return BuildBackdrop(*layout); });
        }
    }
}

void BuildStoryScene(const GameData& data)
{
    BuildSoundService(data);
    RenderSettings::Reset();
    using namespace screen_parts;
    GameObject* card = ScreenRoot("StoryCard", "StoryCard");
    Transform& c = card->transform();
    auto* book = card->AddComponent<StoryPages>();
    // Set before the tabs are made, since the loop below runs over book->pages and takes each
    // tab's caption from it.
    book->pages = Pages();
    // A dark band down the left carries the text; the ground shows on the right.
    Picture(c, "Shade", Placement::Stretch({0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {720.0f, 0.0f}),
            Color(0.05f, 0.06f, 0.07f, 0.82f), {}, true);
    Label(c, "Heading", Placement::At(Anchor::TopLeft, 60.0f, -40.0f, 600.0f, 40.0f), "STORY", 26, kHintColor,
          true);
    // Title and body start empty; the book keeps both labels so that it can write the page's words
    // into them.
    book->titleText = Label(c, "Title", Placement::At(Anchor::TopLeft, 60.0f, -84.0f, 620.0f, 60.0f), "", 40,
                            kAccentColor, true);
    book->bodyText = Label(c, "Text", Placement::At(Anchor::TopLeft, 60.0f, -160.0f, 620.0f, 300.0f), "", 24,
                           Color(0.88f, 0.89f, 0.9f, 1.0f));
    // Tabs are 222 wide and step by 232, leaving gaps of 10. The five start at 60, 292, 524, 756
    // and 988, so the row ends at 1210; a sixth would run on to 1442.
    float x = 60.0f;
    for (std::size_t i = 0; i < book->pages.size(); ++i)
    {
        Button* tab =
            PushButton(c, "ShowPage(" + std::to_string(i) + ")",
                       Placement::At(Anchor::BottomLeft, x, 150.0f, 222.0f, 56.0f), book->pages[i].tab,
                       kSecondaryButtonColor, Call(book, &StoryPages::ShowPage, static_cast<int>(i)), 18);
        // Pushed in page order, so tabs[i] belongs to pages[i].
        book->tabs.emplace_back(tab);
        x += 232.0f;
    }
    PushButton(c, "TrainingLoad", Placement::At(Anchor::BottomLeft, 60.0f, 50.0f, 260.0f, 72.0f), "TRAINING",
               kSecondaryButtonColor, TrainingLoad);
    Button* menu = PushButton(c, "Menu", Placement::At(Anchor::BottomRight, -60.0f, 50.0f, 220.0f, 72.0f),
                              "MENU", kAccentColor,
                              []
                              {
                                  // The destination is set before the loading menu is created, so
                                  // it is already in place when that object starts.
                                  Constants::Get().sceneToLoad = LevelKind::Menus;
                                  Instantiate(Resources::Load(names::kLoadingMenu));
                              });
    menu->gameObject().AddComponent<BackKey>();
}

} // namespace mordane
