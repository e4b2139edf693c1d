#pragma once
// A headless world with a 1280x720 screen (canvas scale 1), a hand-driven clock and a pointer
// driven through the input system, as the player's mouse would.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mordane::test
{

class UiTest : public ::testing::Test
{
  protected:
    static constexpr float kStep = 1.0f / 60.0f;
    void SetUp() override
    {
        Log::SetEcho(false);
        Log::ClearRecent();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        EventSystem::Get();
    }
    void TearDown() override
    {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        Log::SetEcho(true);
    }

    void Frame() { engine.Frame(kStep); }
    void Frames(int n) { engine.Frames(n, kStep); }

    // The player's mouse: each call is one frame.
    void MoveTo(Vector2 p)
    {
        Input::InjectPointerMoveTo(p);
        Frame();
    }
    void Down(Vector2 p)
    {
        Input::InjectPointerMoveTo(p);
        Input::InjectMouseButton(0, true);
        Frame();
    }
    void Up(Vector2 p)
    {
        Input::InjectPointerMoveTo(p);
        Input::InjectMouseButton(0, false);
        Frame();
    }
    void ClickAt(Vector2 p)
    {
        Down(p);
        Up(p);
    }
    // Down at `from`, then `steps` frames of movement to `to`, then up there.
    void Drag(Vector2 from, Vector2 to, int steps = 10)
    {
        Down(from);
        for (int i = 1; i <= steps; ++i)
        {
            MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        Up(to);
    }

    // A button that counts its clicks in `clicks` under the name it was given.
    Button* CountingButton(GameObject* parent, const std::string& name, const Placement& place)
    {
        return UiBuilder::AddButton(parent, name, name, place, [this, name] { clicks.push_back(name); });
    }

    static Vector2 Centre(const Component* c)
    {
        const RectTransform* r = c->GetComponent<RectTransform>();
        return r->LocalToScreen(r->rect().center());
    }

    Engine engine;
    std::vector<std::string> clicks;
};

} // namespace mordane::test
