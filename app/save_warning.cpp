/*
 * Asks each frame why progress is not being saved and puts up, replaces or removes an on-screen
 * box to match. BeginFrame compares the answer with shown_, calls Show or Hide on a change, and
 * then remembers the new text. Show builds the box and keeps a handle to its root, which Hide uses
 * to destroy it.
 */
#include "app/save_warning.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"

namespace mordane
{
namespace
{
// Low on the left: clear of the menus' and the shop's buttons, the HUD's minimap, offers and fire
// controls, and the weapon shop's BACK.
constexpr float kBoxLeft = 240.0f;
constexpr float kBoxBottom = 8.0f;
constexpr float kBoxWidth = 470.0f;
constexpr float kBoxHeight = 66.0f;
constexpr Color kBoxColor{0.55f, 0.08f, 0.06f, 0.88f};
} // namespace

void SaveWarning::BeginFrame()
{
    const std::string problem = problem_();
    // An unchanged problem still goes on to Show when box_ is empty, so a lost box is rebuilt
    // without a second warning in the log.
    if (problem == shown_ && (problem.empty() || box_))
    {
        return;
    }
    // An empty problem gets here only when shown_ is not empty, so recovery is logged once and
    // never on a first frame without trouble.
    if (problem.empty())
    {
        Hide();
        Log::Info("progress is being saved again");
    }
    else
    {
        if (problem != shown_)
        {
            Log::Warning(std::string("progress is not being saved: ") + problem);
        }
        Show(problem);
    }
    shown_ = problem;
}

void SaveWarning::Show(const std::string& problem)
{
    Hide();
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    GameObject* root = UiBuilder::Panel("SaveWarning", kTag);
    root->GetComponent<Canvas>()->sortingOrder = kSortingOrder;
    Image* backing = UiBuilder::AddImage(
        root, "Box", Placement::At(Anchor::BottomLeft, kBoxLeft, kBoxBottom, kBoxWidth, kBoxHeight), "",
        kBoxColor);
    backing->raycastTarget = false; // the buttons under it still work
    GameObject* box = &backing->gameObject();
    UiBuilder::AddText(box, "Headline", kHeadline, Placement::Stretch({0.0f, 0.6f}, {1.0f, 1.0f}), 22);
    UiBuilder::AddText(box, "Reason", problem,
                       Placement::Stretch({0.0f, 0.0f}, {1.0f, 0.6f}, {8.0f, 2.0f}, {-8.0f, 0.0f}), 13);
    DontDestroyOnLoad(root);
    engine.EndBuild();
    box_ = Handle<GameObject>(root);
}

void SaveWarning::Hide()
{
    if (GameObject* shown = box_.Get())
    {
        Destroy(shown);
    }
    box_ = {};
}

} // namespace mordane
