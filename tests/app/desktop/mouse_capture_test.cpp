/*
 * Checks when the desktop holds the mouse for looking around and when it lets go. The fixture sets
 * up a player and a HUD, and Captured reads the live scene into a CaptureInputs and passes it to
 * WantsMouseCaptured. That decision rests on the struct alone, so the second test sets its flags
 * directly.
 */
#include "app/desktop/mouse_capture.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/tags.h"
#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_builder.h"
#include "game/state/scene_names.h"

#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

namespace mordane
{
namespace
{

class MouseCaptureTest : public test::SceneTest
{
  protected:
    void SetUp() override
    {
        GameObject::Create("Player")->tag = tags::kPlayer;
        // The HUD has a button from the start, so the very first check already shows that its tag
        // exempts it.
        hud = UiBuilder::Panel("HudMenu", names::kHudMenu);
        UiBuilder::AddButton(hud, "PauseGame", "II",
                             Placement::At(Anchor::TopRight, -20.0f, -20.0f, 80.0f, 80.0f));
    }
    bool Captured()
    {
        // Only the two scene facts are filled in; focus, the console and the player's own release
        // keep their defaults, which allow capture.
        CaptureInputs in;
        in.playerInPlay = PlayerInPlay();
        in.clickablePanel = ClickablePanelShown(scratch);
        return WantsMouseCaptured(in);
    }

    GameObject* hud = nullptr;
    std::vector<UiNode> scratch;
};

TEST_F(MouseCaptureTest, PlayTakesTheMouseAndAClickablePanelGivesItBack)
{
    // The HUD's own buttons do not free the mouse, and a panel without buttons does not either.
    EXPECT_TRUE(Captured());
    GameObject* overlay = UiBuilder::Panel("Player Overlays");
    UiBuilder::AddImage(overlay, "Vignette", Placement::Fill());
    EXPECT_TRUE(Captured());

    GameObject* pause = UiBuilder::Panel("GamePauseMenu", "PausedMenu");
    Button* resume = UiBuilder::AddButton(pause, "ResumeGame", "RESUME", Placement::Centered(0, 0, 200, 60));
    EXPECT_FALSE(Captured());

    // A button the player cannot press is no reason; neither is one on a hidden panel.
    resume->interactable = false;
    EXPECT_TRUE(Captured());
    resume->interactable = true;
    pause->SetActive(false);
    EXPECT_TRUE(Captured());
    pause->SetActive(true);
    EXPECT_FALSE(Captured());
}

TEST_F(MouseCaptureTest, OutOfPlayTheMouseIsThePlayers)
{
    CaptureInputs in;
    in.playerInPlay = true;
    EXPECT_TRUE(WantsMouseCaptured(in));
    // Each flag is set alone on a fresh copy, proving that one reason is enough to free the mouse.
    // Focus works the other way round and is tested separately.
    for (bool CaptureInputs::*flag :
         {&CaptureInputs::consoleOpen, &CaptureInputs::clickablePanel, &CaptureInputs::freedByPlayer})
    {
        CaptureInputs c = in;
        c.*flag = true;
        EXPECT_FALSE(WantsMouseCaptured(c));
    }
    CaptureInputs unfocused = in;
    unfocused.focused = false;
    EXPECT_FALSE(WantsMouseCaptured(unfocused));

    // The player object still exists but is inactive, and that already counts as out of play.
    GameObject::Find("Player")->SetActive(false);
    EXPECT_FALSE(PlayerInPlay());
}

} // namespace
} // namespace mordane
