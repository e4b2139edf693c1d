#pragma once
// The desktop's answer to a share: a box over the screen (root tag "ShareVia") with the chooser's
// title, the subject, the text and where it went. It goes by itself after kShownSeconds of real
// time (a paused game shares too) or with its "CloseShare" button; a new share replaces it.
#include "engine/core/component.h"

namespace mordane
{

class GameObject;
struct ShareRequest;

class ShareConfirmation final : public Component
{
  public:
    static constexpr const char* kTag = "ShareVia";
    static constexpr const char* kCopiedText = "Copied to the clipboard";
    static constexpr float kShownSeconds = 3.0f;
    // Over every menu, under the scene loader's screen.
    static constexpr int kSortingOrder = 900;

    static GameObject* Show(const ShareRequest& request);

    void Start() override;

    void CloseShare();
};

} // namespace mordane
