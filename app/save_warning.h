#pragma once
// Tells the player, on screen and in the log, whenever progress is not being saved: the profile
// opened read-only, or a write failed (a full disk, a file made read-only meanwhile). A box low
// on the screen stays over every panel until a write gets through again.
#include "engine/core/engine.h"
#include "engine/core/handle.h"

#include <functional>
#include <string>

namespace mordane
{

class GameObject;

class SaveWarning final : public EngineSystem
{
  public:
    static constexpr const char* kTag = "SaveWarning";
    static constexpr const char* kHeadline = "PROGRESS IS NOT BEING SAVED";
    // Over the menus and ads: a player who cannot save must see it whatever is shown.
    static constexpr int kSortingOrder = 6000;

    // `problem` says why progress is not being saved now, "" while it is (PrefStore::SaveProblem).
    explicit SaveWarning(std::function<std::string()> problem) : problem_(std::move(problem)) {}
    void BeginFrame() override;

  private:
    void Show(const std::string& problem);
    void Hide();

    std::function<std::string()> problem_;
    std::string shown_; // the problem on screen; "" when none is
    Handle<GameObject> box_;
};

} // namespace mordane
