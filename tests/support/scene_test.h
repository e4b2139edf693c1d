#pragma once
// The one test fixture: every test gets a headless game of its own. A fresh engine (and with it a
// fresh game session: state record, hook tables, registries, Instance handles), a hand-driven
// fixed step, the log kept instead of echoed, a silent sound backend that records what played, a
// 1280x720 screen with its pointer driven as the player's mouse would, seeded random numbers and a fresh
// profile in memory installed as the player's. What a test registers in the process-wide catalogues
// (templates, scenes) is cleared after it.
#include "engine/audio/audio.h"
#include "engine/audio/silent_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_layers.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mordane::test
{

// One headless game: its own engine (and with it a fresh game session: state record, hook
// tables, registries, Instance handles) and a fresh profile in memory, installed as the player's
// while it lives. The fixture has one; a test that wants several games in a row (one a table
// case) makes one each, and the one before comes back when it goes.
class TestGame
{
  public:
    static constexpr float kStep = 1.0f / 60.0f;

    TestGame() : previousProfile_(PlayerPrefs::Installed()) { PlayerPrefs::Install(profile.store.get()); }
    ~TestGame()
    {
        engine.Shutdown();
        PlayerPrefs::Install(previousProfile_);
    }
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    // Time, as headless runs drive it.
    void Frame() { engine.Frame(kStep); }
    void Frames(int n) { engine.Frames(n, kStep); }
    void Seconds(float s) { engine.Advance(s, kStep); }
    PrefStore& prefs() { return *profile.store; }
    // A new player: a fresh profile in place of this game's.
    void NewProfile()
    {
        PrefStore::OpenResult fresh = PrefStore::Open(":memory:");
        PlayerPrefs::Install(fresh.store.get());
        profile = std::move(fresh);
    }

    Engine engine;
    PrefStore::OpenResult profile = PrefStore::Open(":memory:");

  private:
    PrefStore* previousProfile_;
};

class SceneTest : public ::testing::Test
{
  protected:
    static constexpr float kStep = TestGame::kStep;
    static constexpr std::uint32_t kSeed = 7;

    SceneTest()
    {
        Log::SetEcho(false);
        Log::ClearRecent();
        Log::SetListener([this](LogLevel level, std::string_view text) { logged.emplace_back(level, text); });
        Audio::UseBackend(std::make_unique<SilentBackend>());
        Random::InitState(kSeed);
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        Physics::gravity = Gravity();
        Physics::queriesHitTriggers = false;
        EventSystem::Get();
    }
    ~SceneTest() override
    {
        game.engine.Shutdown();
        Resources::Clear();
        SceneManager::ClearRegistry();
        Log::SetListener(nullptr);
        Input::ClearAll();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        Physics::gravity = Gravity();
        Physics::queriesHitTriggers = false;
        Log::SetEcho(true);
    }

    // Time, as headless runs drive it.
    void Frame() { game.Frame(); }
    void Frames(int n) { game.Frames(n); }
    void Seconds(float s) { game.Seconds(s); }

    AudioBackend& sound() { return Audio::Backend(); }
    // How many lines of this level read exactly `text`.
    int Logged(LogLevel level, std::string_view text) const
    {
        int n = 0;
        for (const auto& [l, t] : logged)
        {
            n += (l == level && t == text) ? 1 : 0;
        }
        return n;
    }
    PrefStore& prefs() { return game.prefs(); }
    void NewProfile() { game.NewProfile(); }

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
    // Where a UI element's middle is on the screen.
    static Vector2 Centre(const Component* c)
    {
        const RectTransform* r = c->GetComponent<RectTransform>();
        return r->LocalToScreen(r->rect().center());
    }

    // A button that writes its name into `clicks` when clicked.
    Button* CountingButton(GameObject* parent, const std::string& name, const Placement& place)
    {
        return UiBuilder::AddButton(parent, name, name, place, [this, name] { clicks.push_back(name); });
    }

    // A static box centred on `centre`.
    static GameObject* Box(const std::string& name, const Vector3& centre, const Vector3& size,
                           int layer = layers::kDefault)
    {
        GameObject* o = GameObject::Create(name);
        o->layer = layer;
        o->transform().SetPosition(centre);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }
    // Ground whose top is at y = 0.
    static GameObject* Floor() { return Box("Floor", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f}); }

    TestGame game;
    Engine& engine = game.engine;
    std::vector<std::string> clicks;
    std::vector<std::pair<LogLevel, std::string>> logged; // every log line of the test, with its level

  private:
    static Vector3 Gravity() { return {0.0f, -9.81f, 0.0f}; }
};

} // namespace mordane::test
