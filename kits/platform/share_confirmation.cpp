/*
 * Builds the share box as one tagged panel and takes it down by destroying that panel's root. Show
 * puts the whole tree together between BeginBuild and EndBuild, and Start then sets the real-time
 * timer. The timer and the OK button both end in CloseShare, and either may fire when the box is
 * already going, so both reach the component through a handle they check first.
 */
#include "kits/platform/share_confirmation.h"

#include "kits/platform/text_share.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"

namespace mordane
{
namespace
{
constexpr float kWidth = 1000.0f;
constexpr float kHeight = 230.0f;
constexpr Color kBoxColor{0.07f, 0.08f, 0.09f, 1.0f};
// A modal box: what is under it dims and takes no clicks until it goes.
constexpr Color kDimColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kTitleColor{0.9f, 0.64f, 0.16f, 1.0f};
constexpr Color kNoteColor{0.72f, 0.74f, 0.75f, 1.0f};
} // namespace

GameObject* ShareConfirmation::Show(const ShareRequest& request)
{
    // The search runs before the new root exists, so the box about to be built is never among
    // those destroyed.
    for (GameObject* shown : GameObject::FindGameObjectsWithTag(kTag))
    {
        Destroy(shown);
    }
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    GameObject* root = UiBuilder::Panel("ShareConfirmation", kTag);
    root->GetComponent<Canvas>()->sortingOrder = kSortingOrder;
    auto* confirmation = root->AddComponent<ShareConfirmation>();
    UiBuilder::AddImage(root, "Dim", Placement::Fill(), "", kDimColor)->raycastTarget = true;
    Image* box =
        UiBuilder::AddImage(root, "Box", Placement::Centered(0.0f, 0.0f, kWidth, kHeight), "", kBoxColor);
    box->raycastTarget = true;
    // The rows hang from the box's top edge and are packed closely: the subject starts at 66 and
    // is 34 high, so the text starts at 100, and 100 + 34 puts the note at 134. A taller row means
    // moving those below it.
    GameObject* b = &box->gameObject();
    UiBuilder::AddImage(b, "Edge", Placement::At(Anchor::Top, 0.0f, 0.0f, kWidth, 4.0f), "", kTitleColor);
    UiBuilder::AddText(b, "Title", request.chooserTitle,
                       Placement::At(Anchor::Top, 0.0f, -16.0f, kWidth - 40.0f, 44.0f), 32,
                       Text::Alignment::MiddleCenter, kTitleColor)
        ->bold = true;
    UiBuilder::AddText(b, "Subject", request.subject,
                       Placement::At(Anchor::Top, 0.0f, -66.0f, kWidth - 40.0f, 34.0f), 26);
    UiBuilder::AddText(b, "SharedText", request.text,
                       Placement::At(Anchor::Top, 0.0f, -100.0f, kWidth - 40.0f, 34.0f), 20);
    UiBuilder::AddText(b, "Note", kCopiedText,
                       Placement::At(Anchor::Top, 0.0f, -134.0f, kWidth - 40.0f, 30.0f), 20,
                       Text::Alignment::MiddleCenter, kNoteColor);
    Handle<ShareConfirmation> self(confirmation);
    Button* ok = UiBuilder::AddButton(
        b, "CloseShare", "OK", Placement::At(Anchor::Bottom, 0.0f, 14.0f, 160.0f, 50.0f),
        [self]
        {
            if (ShareConfirmation* c = self.Get())
            {
                c->CloseShare();
            }
        },
        "rounded_button");
    ok->image()->color = kTitleColor;
    ok->image()->sliced = true;
    engine.EndBuild();
    return root;
}

void ShareConfirmation::Start()
{
    // OK or a newer share can remove the box before the delay is over; Get then gives null and the
    // callback does nothing.
    Handle<ShareConfirmation> self(this);
    InvokeRealtime(
        [self]
        {
            if (ShareConfirmation* c = self.Get())
            {
                c->CloseShare();
            }
        },
        kShownSeconds);
}

void ShareConfirmation::CloseShare()
{
    Destroy(&gameObject());
}

} // namespace mordane
