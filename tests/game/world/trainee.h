#pragma once
// A training ground player put together by hand, as small as the controller allows: capsule,
// look, controller and arms on the root, the one-shot voice and the look pivot under it, a health
// text and a pain flash. The controller keeps its own defaults unless a test changes them.
#include "game/world/playercontroller.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_layers.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kits/arms/arms_selector.h"
#include "kits/arms/look_rotator.h"

#include "tests/support/scene_test.h"

#include <functional>

namespace mordane::test
{

struct Trainee
{
    GameObject* root = nullptr;
    playercontroller* pc = nullptr;
    CharacterController* cc = nullptr;
    LookRotator* look = nullptr;
    ArmsSelector* arms = nullptr;
    AudioSource* loop = nullptr;
    Text* health = nullptr;
    Image* flash = nullptr;

    Vector3 feet() const { return root->transform().position(); }
};

class TraineeTest : public SceneTest
{
  protected:
    ~TraineeTest() override
    {
        Time::timeScale = 1.0f;
        Input::ClearAll();
    }

    // Made inside one build, so every field is wired before anything wakes. `tune` runs before
    // the build ends (the controller's own fields, the hurt sounds).
    Trainee Spawn(const Vector3& feet, const std::function<void(playercontroller&)>& tune = {})
    {
        Trainee t;
        engine.BeginBuild();
        t.root = GameObject::Create("Player");
        t.root->tag = tags::kPlayer;
        t.root->layer = layers::kPlayer;
        t.root->transform().SetPosition(feet);
        t.cc = t.root->AddComponent<CharacterController>();
        t.cc->SetRadius(0.4f);
        t.cc->SetHeight(2.0f);
        t.cc->SetCenter({0.0f, 1.0f, 0.0f});
        t.loop = t.root->AddComponent<AudioSource>();
        t.look = t.root->AddComponent<LookRotator>();
        t.pc = t.root->AddComponent<playercontroller>();
        t.arms = t.root->AddComponent<ArmsSelector>();
        GameObject* voice = GameObject::Create("Voice", &t.root->transform());
        GameObject* pivot = GameObject::Create("Look", &t.root->transform());
        pivot->transform().SetLocalPosition({0.0f, t.pc->camerahighposition, 0.0f});
        t.look->cameraPivot = &pivot->transform();
        t.pc->mycamera = &pivot->transform();
        t.pc->myAudioSource = t.loop;
        t.pc->myAudioSource2 = voice->AddComponent<AudioSource>();
        for (int i = 0; i < clips::kPainVariants; ++i)
        {
            t.pc->hurtsounds.push_back(AudioClips::Variant(clips::kPain, i));
        }
        t.pc->walkloop = AudioClips::Get(clips::kWalkLoop);
        t.pc->runloop = AudioClips::Get(clips::kRunLoop);
        t.pc->crouchloop = AudioClips::Get(clips::kCrouchLoop);
        t.pc->climbloop = AudioClips::Get(clips::kClimbLoop);
        t.pc->jumpclip = AudioClips::Get(clips::kJump);
        t.pc->landclip = AudioClips::Get(clips::kLand);
        GameObject* hud = GameObject::Create("Hud");
        t.health = GameObject::Create("HealthText", &hud->transform())->AddComponent<Text>();
        t.flash = GameObject::Create("PainFlash", &hud->transform())->AddComponent<Image>();
        t.pc->healthtext = t.health;
        t.pc->painflashtexture = t.flash;
        if (tune)
        {
            tune(*t.pc);
        }
        engine.EndBuild();
        return t;
    }

    static void Hold(const char* button, bool down) { Input::SetVirtualButton(button, down); }
    static void Push(const char* axis, float value) { Input::SetVirtualAxis(axis, value); }
    void Press(const char* button)
    {
        Hold(button, true);
        Frame();
        Hold(button, false);
        Frame();
    }
    // Frames until `done` or `seconds` have passed; false when it never came.
    bool Until(const std::function<bool()>& done, float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i)
        {
            if (done())
            {
                return true;
            }
            Frame();
        }
        return done();
    }
};

} // namespace mordane::test
