/*
 * Builds the mode menu as one object tree whose screens share a single LevelSelectionListener on
 * the root. Each builder makes its widgets, binds their clicks to the listener and stores in its
 * fields the panels and texts it works with, so the listener has to be added before any builder
 * runs. The tree starts with the mode chooser active, while the chapters panel, the story menu and
 * the description and mission panels are switched off. Registration copies the weapon names into
 * the factory, which builds a menu from them on request.
 */
#include "content/templates/mode_menu.h"
#include "engine/ui/back_key.h"

#include "content/templates/level_menus.h"
#include "content/templates/mode_menu_entrance.h"
#include "content/templates/template_parts.h"
#include "content/weapon_list.h"
#include "content/weapon_pictures.h"
#include "game/menus/chapters_description_script.h"
#include "game/menus/level_selection_listener.h"
#include "game/menus/missions_panel_script.h"
#include "game/menus/mode_description.h"
#include "game/menus/training_load.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kits/loader/scene_loader.h"

namespace mordane
{
namespace
{
using namespace screen_parts;

constexpr Color kMenuBackdrop{0.03f, 0.04f, 0.05f, 0.92f};
constexpr Color kLockColor{0.02f, 0.02f, 0.03f, 0.78f};
constexpr Color kLevelPictureColor{0.78f, 0.62f, 0.38f, 1.0f};
constexpr int kTitleFontSize = 48;
constexpr int kBodyFontSize = 24;
constexpr float kChoiceWidth = 300.0f;
constexpr float kChoiceHeight = 84.0f;
constexpr float kChoiceX = -400.0f; // centre of the left column of choices
constexpr float kDetailX = 170.0f;  // centre of the description on the right
constexpr float kDetailWidth = 700.0f;
// Used twice by the footer buttons: as the height above the bottom edge and as the margin from the
// side. The mission panel also derives its lower limit from it, so a change here moves that panel
// as well.
constexpr float kFooterY = 36.0f;
constexpr float kFooterButtonWidth = 220.0f;
constexpr float kFooterButtonHeight = 72.0f;
constexpr float kMissionButtonSize = 170.0f;

void Title(Transform& parent, const std::string& text)
{
    Label(parent, "Title", Placement::At(Anchor::Top, 0.0f, -40.0f, 900.0f, 70.0f), text, kTitleFontSize,
          kTextColor, true);
}

// The side decides everything else about the button: the right one is the accented way forward,
// the left one is grey and also answers the back key. The caller must therefore pass false for
// `right` only when the handler really leads back.
Button* FooterButton(Transform& parent, const std::string& name, bool right, const std::string& caption,
                     std::function<void()> onClick)
{
    // Offsets are measured from the anchored corner, so the right button needs a negative one to
    // move inwards.
    const float x = right ? -kFooterY : kFooterY;
    Button* button = PushButton(parent, name,
                                Placement::At(right ? Anchor::BottomRight : Anchor::BottomLeft, x, kFooterY,
                                              kFooterButtonWidth, kFooterButtonHeight),
                                caption, right ? kAccentColor : kSecondaryButtonColor, std::move(onClick));
    if (!right)
    {
        button->gameObject().AddComponent<BackKey>(); // the left footer is the way back
    }
    return button;
}

// Left column: choice i of `count`, from the top.
Placement Choice(int i, int count)
{
    // For three choices the span is 3 * 84 + 2 * 20 = 292. The centres before the shift below are
    // then 104, 0 and -104.
    const float span = static_cast<float>(count) * kChoiceHeight + static_cast<float>(count - 1) * 20.0f;
    const float y = span * 0.5f - kChoiceHeight * 0.5f - static_cast<float>(i) * (kChoiceHeight + 20.0f);
    // The 20 added here lines the column up with the description panel, whose centre is also at y
    // 20. Three choices end up at 124, 20 and -84. An index equal to `count` is allowed and gives
    // the next row down, here -188, without moving the others.
    return Placement::Centered(kChoiceX, y + 20.0f, kChoiceWidth, kChoiceHeight);
}

// The loadout of a description panel: the two chosen weapons' pictures over their names, their
// row's foot `bottom` pixels above the panel's foot.
void LoadoutSlots(Transform& frame, DescriptionPanel& panel, float panelWidth, float bottom)
{
    // The slots point at the panel's own handles, so one loop can fill both pairs of fields. For a
    // panel 700 wide the two columns are centred at -175 and 175.
    struct Slot
    {
        const char* caption;
        float x;
        Handle<Image>* image;
        Handle<Text>* name;
    } slots[] = {{"PRIMARY", -panelWidth * 0.25f, &panel.primaryImage, &panel.primaryWeaponText},
                 {"SECONDARY", panelWidth * 0.25f, &panel.secondaryImage, &panel.secondaryWeaponText}};
    for (const Slot& s : slots)
    {
        // Counted from `bottom`, the name takes 0 to 34, the picture 40 to 130 and this caption
        // 130 to 160. A container for the row therefore has to be 160 tall.
        Label(frame, std::string(s.caption) + "Caption",
              Placement::At(Anchor::Bottom, s.x, bottom + 130.0f, 300.0f, 30.0f), s.caption, 20, kHintColor,
              true);
        Image* picture =
            Picture(frame, std::string(s.caption) + "Image",
                    Placement::At(Anchor::Bottom, s.x, bottom + 40.0f, 240.0f, 90.0f), kTextColor);
        // Weapon pictures of other proportions are fitted into the 240 by 90 box without being
        // stretched.
        picture->preserveAspect = true;
        *s.image = picture;
        *s.name =
            Label(frame, std::string(s.caption) + "Name",
                  Placement::At(Anchor::Bottom, s.x, bottom, 300.0f, 34.0f), "", 22, kAccentColor, true);
    }
}

// The text and the loadout (two pictures with their names) of a description panel, on the right.
template <class Panel> Panel* DescriptionPanelAt(Transform& parent, const std::string& name, float height)
{
    // `Panel` must have a descriptionText field and be usable as a DescriptionPanel, since
    // LoadoutSlots fills the weapon fields through that type.
    Image* frame = Picture(parent, name, Placement::Centered(kDetailX, 20.0f, kDetailWidth, height),
                           kPanelColor, kSpritePanel);
    Transform& f = frame->transform();
    auto* panel = frame->gameObject().AddComponent<Panel>();
    // The 200 taken off the height is room for the loadout row and the margins: a panel 440 tall
    // gets a text box of 240.
    Text* text = Label(f, "DescriptionText",
                       Placement::At(Anchor::Top, 0.0f, -24.0f, kDetailWidth - 60.0f, height - 200.0f), "",
                       kBodyFontSize, kTextColor);
    text->alignment = Text::Alignment::UpperLeft;
    panel->descriptionText = text;
    LoadoutSlots(f, *panel, kDetailWidth, 20.0f);
    // Hidden until a choice is made; the callers place a hint text at the same spot for the time
    // before that.
    frame->gameObject().SetActive(false);
    return panel;
}

void BuildModeChooser(Transform& root, LevelSelectionListener& menu)
{
    GameObject* chooser = Element(root, "ModeSelection", Placement::Fill());
    // Stored at once because BuildModeMenu dereferences this field right after this builder
    // returns.
    menu.modeSelectionPanel = chooser;
    Transform& c = chooser->transform();
    Title(c, "SELECT MODE");
    const char* captions[] = {"MISSIONS", "SURVIVAL", "STORY"};
    // Modes count from 1 while captions and rows count from 0, hence the mode - 1. Call copies the
    // number into the handler, so each button keeps its own mode after the loop has moved on.
    for (int mode = 1; mode <= 3; ++mode)
    {
        PushButton(c, "SelectMode(" + std::to_string(mode) + ")", Choice(mode - 1, 3), captions[mode - 1],
                   kSecondaryButtonColor, Call(&menu, &LevelSelectionListener::SelectMode, mode));
    }
    // Under the modes, one more row: the sky operations open at once, they have screens of their own.
    PushButton(c, "InitializeMenu", Choice(3, 3), "SKY OPS", kSecondaryButtonColor,
               Call(&menu, &LevelSelectionListener::InitializeMenu));
    // Kept as an object and not as a text, so the whole hint can be switched off when the
    // description takes its place.
    menu.modeDemoText = &Label(c, "ModeHint", Placement::Centered(kDetailX, 20.0f, kDetailWidth, 60.0f),
                               "Choose a mode to see what it holds.", 28, kHintColor)
                             ->gameObject();
    menu.ModeDescriptionPanel =
        &DescriptionPanelAt<ModeDescription>(c, "ModeDescriptionPanel", 440.0f)->gameObject();
    // This button ends up with two listeners, InitializeMode and ShowStoryMenu, and a click is
    // passed to both whatever mode is chosen. Keep that in mind when changing either operation.
    Button* play =
        FooterButton(c, "InitializeMode", true, "PLAY", Call(&menu, &LevelSelectionListener::InitializeMode));
    // Mode 3 has no start of its own: its play opens the story menu.
    play->onClick.AddListener(Call(&menu, &LevelSelectionListener::ShowStoryMenu));
    FooterButton(c, "BacktoMainMenu", false, "BACK", Call(&menu, &LevelSelectionListener::BacktoMainMenu));
}

// A mission button: its first child is the lock overlay, shown until the mission opens.
void MissionButton(Transform& parent, LevelSelectionListener& menu, int mission, float x)
{
    GameObject* o = Element(parent, "SelectLevel(" + std::to_string(mission) + ")",
                            Placement::Centered(x, 20.0f, kMissionButtonSize, kMissionButtonSize));
    auto* face = o->AddComponent<Image>();
    face->sprite = kSpriteButton;
    face->sliced = true;
    face->color = kSecondaryButtonColor;
    o->AddComponent<Button>()->onClick.AddListener(
        Call(&menu, &LevelSelectionListener::SelectLevel, mission));
    // Made before the number so that it is child 0, the place the note above promises. It is not
    // set to take the pointer, so a press on a locked mission still reaches the button under it.
    Image* lock = Picture(o->transform(), "Lock", Placement::Fill(), kLockColor, kSpriteButton);
    Label(lock->gameObject().transform(), "LockText",
          Placement::At(Anchor::Bottom, 0.0f, 14.0f, 160.0f, 30.0f), "LOCKED", 20, kHintColor, true);
    Label(o->transform(), "Number", Placement::Centered(0.0f, 12.0f, 160.0f, 80.0f), std::to_string(mission),
          56, kTextColor, true);
    // Buttons are appended in the order they are built, chapter by chapter, so mission n stands at
    // index n - 1. Building them in another order would break that match.
    menu.lockArray.push_back(o);
}

void BuildMissionPanel(Transform& parent, LevelSelectionListener& menu)
{
    constexpr float kWidth = 980.0f;
    constexpr float kHeight = 480.0f;
    constexpr float kOrdersWidth = 590.0f; // right of the picture: the orders over the loadout
    // Over the chapter's mission buttons, which stay in place dimmed behind it, but short of the
    // footer: the chapter's BACK must stay pressable while a mission is shown. The window stands
    // on the footer's edge, under the cash and the chapter's title.
    constexpr float kFooterBand = kFooterY + kFooterButtonHeight + 16.0f;
    // The band is 36 + 72 + 16 = 124 pixels, kept free at the foot of the screen. Above it the
    // cover takes the pointer, so the dimmed mission buttons behind cannot be pressed through it.
    Image* cover = Picture(parent, "MissionPanel",
                           Placement::Stretch({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, kFooterBand}, {0.0f, 0.0f}),
                           kMenuBackdrop, {}, true);
    // From the foot at 124 the window reaches up to 604, which leaves 116 of the 720 canvas pixels
    // above it. The chapter's title ends 110 below the top, so there is little height to spare.
    GameObject* frame = SolidWindow(cover->gameObject().transform(), "MissionWindow",
                                    Placement::At(Anchor::Bottom, 0.0f, 0.0f, kWidth, kHeight));
    Transform& f = frame->transform();
    // The script goes on the cover, not on the window, because the cover is the object that is
    // stored and switched on and off.
    auto* panel = cover->gameObject().AddComponent<MissionsPanelScript>();
    panel->levelSprite = kSpritePanel;
    // The picture and the orders share the width: 30 + 300 + 30 + 590 + 30 = 980. Widening one
    // means narrowing the other.
    Image* picture = Picture(f, "LevelImage", Placement::At(Anchor::TopLeft, 30.0f, -30.0f, 300.0f, 200.0f),
                             kLevelPictureColor);
    panel->imagePanel = picture;
    Label(f, "BonusCaption", Placement::At(Anchor::TopLeft, 30.0f, -250.0f, 300.0f, 30.0f), "MISSION BONUS",
          20, kHintColor, true);
    panel->bonusCashText =
        Label(f, "BonusCash", Placement::At(Anchor::TopLeft, 30.0f, -282.0f, 300.0f, 50.0f), "", 40,
              kAccentColor, true);
    Text* text =
        Label(f, "DescriptionText", Placement::At(Anchor::TopRight, -30.0f, -30.0f, kOrdersWidth, 170.0f), "",
              kBodyFontSize, kTextColor);
    text->alignment = Text::Alignment::UpperLeft;
    panel->descriptionText = text;
    // Stands at 96, clear of the buttons that end at 16 + 68 = 84, and is 160 tall, just what the
    // loadout row needs. The row starts at 0 inside it because this element already carries the
    // offset.
    GameObject* loadout =
        Element(f, "Loadout", Placement::At(Anchor::BottomRight, -30.0f, 96.0f, kOrdersWidth, 160.0f));
    LoadoutSlots(loadout->transform(), *panel, kOrdersWidth, 0.0f);
    Button* closeMission =
        PushButton(f, "CloseMissionsPanel", Placement::At(Anchor::Bottom, -140.0f, 16.0f, 220.0f, 68.0f),
                   "CLOSE", kSecondaryButtonColor, Call(&menu, &LevelSelectionListener::CloseMissionsPanel));
    // The chapter's screen stays active behind this panel, so two back keys are present at once
    // and the priority has to settle which one answers.
    closeMission->gameObject().AddComponent<BackKey>()->priority = 1; // over the chapter's BACK
    PushButton(f, "InitializeMission", Placement::At(Anchor::Bottom, 140.0f, 16.0f, 220.0f, 68.0f), "PLAY",
               kAccentColor, Call(&menu, &LevelSelectionListener::InitializeMission));
    cover->gameObject().SetActive(false);
    menu.MissionsPanel = &cover->gameObject();
}

void BuildChaptersPanel(Transform& root, LevelSelectionListener& menu)
{
    // Holds the chapter chooser, one mission screen for each chapter and the single mission panel
    // they share. Switching this object off hides all of them together.
    GameObject* chapters = Element(root, "ChaptersPanel", Placement::Fill());
    chapters->tag = names::kChaptersMenu;
    menu.ChaptersPanel = chapters;
    Transform& c = chapters->transform();

    GameObject* chooser = Element(c, "ChapterSelection", Placement::Fill());
    menu.chapterSelectionSub = chooser;
    Transform& s = chooser->transform();
    Title(s, "SELECT CHAPTER");
    // The fields indexed by chapter - 1 below need room for kChapterCount entries, and the 4 given
    // to Choice has to follow that constant, or the column is no longer centred.
    for (int chapter = 1; chapter <= LevelSelectionListener::kChapterCount; ++chapter)
    {
        Button* b = PushButton(s, "SelectChapter(" + std::to_string(chapter) + ")", Choice(chapter - 1, 4),
                               "CHAPTER " + std::to_string(chapter), kSecondaryButtonColor,
                               Call(&menu, &LevelSelectionListener::SelectChapter, chapter));
        // The caption keeps to the left so the badge on the right never runs into it.
        Text* caption = b->label();
        caption->alignment = Text::Alignment::MiddleLeft;
        // Moves only the left edge of the caption's rect, so the text starts 28 pixels inside the
        // button.
        caption->gameObject().GetComponent<RectTransform>()->SetOffsetMin({28.0f, 0.0f});
        Text* badge =
            Label(b->gameObject().transform(), "Badge",
                  Placement::At(Anchor::Right, -18.0f, 0.0f, 90.0f, 30.0f), "DONE", 18, kAccentColor, true);
        badge->alignment = Text::Alignment::MiddleRight;
        // Badge and lock both start hidden and are handed to the listener, so a freshly built
        // chooser shows neither until they are switched on.
        badge->gameObject().SetActive(false);
        menu.completed[static_cast<std::size_t>(chapter - 1)] = &badge->gameObject();
        // A chapter whose first mission is not open yet says so, dimmed over the button.
        Image* lock = Picture(b->gameObject().transform(), "Locked", Placement::Fill(),
                              Color(0.0f, 0.0f, 0.0f, 0.5f), kSpriteButton);
        Text* lockText =
            Label(lock->gameObject().transform(), "LockedText",
                  Placement::At(Anchor::Right, -14.0f, 0.0f, 90.0f, 30.0f), "LOCKED", 15, kHintColor, true);
        lockText->alignment = Text::Alignment::MiddleRight;
        lock->gameObject().SetActive(false);
        menu.chapterLocks[static_cast<std::size_t>(chapter - 1)] = &lock->gameObject();
    }
    menu.chaptersDemoText =
        &Label(s, "ChapterHint", Placement::Centered(kDetailX, 20.0f, kDetailWidth, 60.0f),
               "Choose a chapter to read its orders.", 28, kHintColor)
             ->gameObject();
    menu.ChaptersDescriptionPanel =
        &DescriptionPanelAt<ChaptersDescriptionScript>(s, "ChaptersDescriptionPanel", 440.0f)->gameObject();
    FooterButton(s, "InitializeChap", true, "PLAY", Call(&menu, &LevelSelectionListener::InitializeChap));
    FooterButton(s, "BacktoModeSelectionfromChapter", false, "BACK",
                 Call(&menu, &LevelSelectionListener::BacktoModeSelectionfromChapter));

    for (int chapter = 1; chapter <= LevelSelectionListener::kChapterCount; ++chapter)
    {
        // Each chapter has its own full screen with its own BACK button, all of them hidden at
        // first and reached through menu.Chapters.
        GameObject* missions =
            Element(c, "Chapter" + std::to_string(chapter) + "Missions", Placement::Fill());
        Transform& m = missions->transform();
        Title(m, "CHAPTER " + std::to_string(chapter));
        for (int i = 0; i < LevelSelectionListener::kMissionsPerChapter; ++i)
        {
            // Missions are numbered from 1 straight through the chapters. With five to a chapter,
            // the second button of chapter 2 is (2 - 1) * 5 + 1 + 1 = 7.
            const int mission = (chapter - 1) * LevelSelectionListener::kMissionsPerChapter + i + 1;
            // Subtracting 2 centres a row of five: the steps of 200 give -400, -200, 0, 200 and
            // 400. Another number of missions per chapter needs another middle value here.
            MissionButton(m, menu, mission, (static_cast<float>(i) - 2.0f) * (kMissionButtonSize + 30.0f));
        }
        FooterButton(m, "BacktoChapterSelection", false, "BACK",
                     Call(&menu, &LevelSelectionListener::BacktoChapterSelection));
        missions->SetActive(false);
        menu.Chapters[static_cast<std::size_t>(chapter - 1)] = missions;
    }
    // One panel serves the missions of every chapter, so it hangs under the chapters panel and not
    // under one chapter's screen, which would hide it along with itself. It comes after those
    // screens among the children.
    BuildMissionPanel(c, menu);
    chapters->SetActive(false);
}

void BuildStoryMenu(Transform& root, LevelSelectionListener& menu)
{
    GameObject* story = Element(root, "StoryMenu", Placement::Fill());
    // No field of the listener is set for this screen, unlike the others; the tag is what marks
    // it, so it must stay in step with whatever looks the story menu up.
    story->tag = names::kStoryMenu;
    Transform& s = story->transform();
    Title(s, "STORY");
    Label(s, "StoryText", Placement::Centered(0.0f, 20.0f, 900.0f, 200.0f),
          "The commando\u2019s war, told between the battles.", 30, kHintColor);
    // TrainingLoad is a free function and is passed as it stands, with no component whose lifetime
    // Call would have to watch.
    PushButton(s, "TrainingLoad", Placement::Centered(0.0f, -110.0f, kChoiceWidth, kChoiceHeight), "TRAINING",
               kSecondaryButtonColor, TrainingLoad);
    FooterButton(s, "StoyLoad", true, "PLAY", Call(&menu, &LevelSelectionListener::StoyLoad));
    FooterButton(s, "BacktoModeSelectionfromStory", false, "BACK",
                 Call(&menu, &LevelSelectionListener::BacktoModeSelectionfromStory));
    story->SetActive(false);
}
} // namespace

GameObject* BuildModeMenu(const std::vector<std::string>& weaponNames,
                          const std::vector<std::string>& pictures)
{
    template_parts::BuildScope scope;
    GameObject* root = ScreenRoot("ModeSelectionMenu", names::kModeMenu);
    auto* menu = root->AddComponent<LevelSelectionListener>();
    // The names and pictures are set before any panel is built, so the listener already holds its
    // lists when the builders bind to it.
    menu->realWeaponsNames = weaponNames;
    menu->realWeaponsImges = pictures;
    // Takes at most kWeaponPictureCount pictures from the front. The smaller of the two sizes is
    // used so that a shorter list is copied whole and the end never runs past it; an empty list
    // gives an empty array.
    menu->weaponsImgesArray.assign(pictures.begin(),
                                   pictures.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                                          pictures.size(), Constants::kWeaponPictureCount)));
    Transform& r = root->transform();
    Picture(r, "Backdrop", Placement::Fill(), kMenuBackdrop, {}, true);
    Label(r, "CashCaption", Placement::At(Anchor::TopRight, -170.0f, -30.0f, 120.0f, 40.0f), "CASH", 22,
          kHintColor, true);
    menu->totalCash = Label(r, "TotalCash", Placement::At(Anchor::TopRight, -30.0f, -26.0f, 150.0f, 46.0f),
                            "0", 34, kAccentColor, true);
    BuildModeChooser(r, *menu);
    // Has to follow BuildModeChooser, which sets the modeSelectionPanel dereferenced here.
    AddModeMenuEntrance(*root, *menu->modeSelectionPanel);
    BuildChaptersPanel(r, *menu);
    BuildStoryMenu(r, *menu);
    // Cash for a video, in the footer between back and play, under every panel of the menu.
    WatchVideoOffer(r, Placement::At(Anchor::Bottom, 0.0f, 40.0f, 220.0f, 64.0f),
                    Placement::At(Anchor::Top, 0.0f, -110.0f, 520.0f, 60.0f), OfferReward::Cash);
    menu->loadingPanel = LoadingCover(r, "LoadingPanel");
    // The loader gets an object of its own so that it can be kept inactive while the menu is in
    // use; the listener holds the component for when a scene is to be loaded.
    GameObject* loader = GameObject::Create("Loader", &r);
    menu->loader = loader->AddComponent<SceneLoader>();
    loader->SetActive(false);
    return root;
}

void RegisterModeMenuTemplate(const WeaponList& weapons)
{
    // The names are copied out in list order and captured by value, so the factory does not depend
    // on `weapons` outliving this call. Later changes to that list do not reach the menu, while
    // WeaponPictures is asked afresh at each build.
    std::vector<std::string> names;
    for (const StoreWeapon& w : weapons.weapons)
    {
        names.push_back(w.name);
    }
    Resources::Register(names::kModeSelectionMenu,
                        [names] { return BuildModeMenu(names, WeaponPictures()); });
}

} // namespace mordane
