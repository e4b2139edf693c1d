#pragma once
// Runs the training ground: keeps the range's count, pauses on Escape (RESUME, RESTART, MENU)
// and, once the player is gone, hides his HUD and offers a restart or the way back to the menus.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/session.h"

namespace mordane
{

class GameObject;
class Text;

class TrainingGround final : public Component
{
  public:
    // The running training ground; empty once its scene is gone.
    static TrainingGround* Instance() { return instance_.Get(); }

    Handle<GameObject> player;
    Handle<GameObject> hud;
    Handle<GameObject> pausePanel;
    Handle<GameObject> deathPanel;
    Handle<Text> targetsText; // "TARGETS DOWN 2/5"
    Handle<Text> hitsText;    // "HITS 7"

    void Awake() override;
    void Start() override;
    void Update() override;

    void PauseTraining();
    void ResumeTraining();
    void RestartTraining();
    void LeaveTraining();

    // A standing target was knocked down by a shot.
    void TargetHit();

    int hits() const { return hits_; }
    bool paused() const { return paused_; }
    bool deathShown() const { return deathShown_; }

  private:
    void ShowCounts();
    void ShowDeath();

    static inline InstanceHandle<TrainingGround> instance_;
    int hits_ = 0;
    bool paused_ = false;
    bool deathShown_ = false;
};

} // namespace mordane
