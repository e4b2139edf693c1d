#include "app/save_warning.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"

namespace mordane
{
namespace
{
constexpr float kStripHeight = 64.0f;
constexpr Color kStripColor{0.55f, 0.08f, 0.06f, 0.9f};
} // namespace

void SaveWarning::BeginFrame()
{
    const std::string& problem = store_.SaveProblem();
    if (problem == shown_ && (problem.empty() || strip_))
    {
        return;
    }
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
        root, "Strip", Placement::Stretch({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -kStripHeight}), "",
        kStripColor);
    backing->raycastTarget = false; // the buttons under it still work
    GameObject* strip = &backing->gameObject();
    UiBuilder::AddText(strip, "Headline", kHeadline, Placement::Stretch({0.0f, 0.5f}, {1.0f, 1.0f}), 26);
    UiBuilder::AddText(strip, "Reason", problem, Placement::Stretch({0.0f, 0.0f}, {1.0f, 0.5f}), 16);
    DontDestroyOnLoad(root);
    engine.EndBuild();
    strip_ = Handle<GameObject>(root);
}

void SaveWarning::Hide()
{
    if (GameObject* shown = strip_.Get())
    {
        Destroy(shown);
    }
    strip_ = {};
}

} // namespace mordane
