#pragma once
// A player made of code. It plays through the named inputs a person presses (the mouse axes to
// look, the move axes, fire, reload, weapon change, the medikit) and sees the level as the player
// does: line of sight from the camera, the minimap's idea of where the enemies are, the HUD's
// objectives. Its hands decide how well: the expert's are instant and sure, a newcomer's need a
// moment to react, turn at a human pace and land their aim with an error that settles.
#include "app/bot_paths.h"
#include "content/level_layout.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace mordane
{

class FirstPersonMotor;
class NpcBrain;
class PlayerVitals;
class Transform;
class WeaponUnit;

struct BotHands
{
    const char* name = "expert";
    // From an enemy coming into sight to the first move on it, drawn anew for every sighting.
    float reactionMinSeconds = 0.0f;
    float reactionMaxSeconds = 0.0f;
    float turnDegreesPerSecond = 720.0f;
    // Share of the remaining aim error a frame's turn takes (1 snaps onto the aim point).
    float turnTakesShare = 1.0f;
    // The first aim at a new target lands this far off and halves every aimSettleSeconds; a
    // wobble of aimWobbleDegrees stays on it.
    float aimErrorDegrees = 0.0f;
    float aimSettleSeconds = 0.0f;
    float aimWobbleDegrees = 0.0f;
    float fireWithinDegrees = 2.5f;
    // Fastest trigger presses for a weapon that needs one a shot.
    float clickGapSeconds = 0.0f;
    // Sees only what the camera shows (else all round, though never through walls).
    bool onScreenOnly = false;
    float sightMetres = 1000.0f;
    // Closes in on an enemy farther than this; holds ground nearer.
    float closeInMetres = 16.0f;
    // Steps side to side while shooting, changing way every strafeSeconds (0: stands still).
    float strafeSeconds = 0.0f;
    // Stays on the enemy it shoots at while it shows (else always turns to the nearest one).
    bool keepsTarget = false;
    // Reloads between fights once the clip is below this share (0: only when it is empty).
    float reloadBelowShare = 0.0f;
    // Backs away while it shoots below this much health (0: never gives ground).
    float backAwayBelowHealth = 0.0f;
    // Uses a medikit below this much health.
    float medikitBelowHealth = 35.0f;

    static BotHands Expert();
    static BotHands Newcomer();
};

class DemoBot
{
  public:
    explicit DemoBot(const LevelLayout& layout, BotHands hands = BotHands::Expert());

    // Looks at the scene and sets this frame's inputs. Call once before each frame.
    void Think();
    // Lets go of every input.
    void Release();

    const BotHands& hands() const { return hands_; }
    // Rounds that left the barrel (a reload's refill is not counted).
    int shotsFired() const { return shotsFired_; }
    int medikitsUsed() const { return medikitsUsed_; }
    // What it did on its last think, in a word or two, and where it was headed.
    const char* doing() const { return doing_; }
    const Vector3& goal() const { return goal_; }

  private:
    struct View
    {
        Transform* body = nullptr;
        FirstPersonMotor* motor = nullptr;
        PlayerVitals* vitals = nullptr;
        Vector3 feet{0.0f};
        Vector3 eye{0.0f};
        Vector3 forward{0.0f, 0.0f, 1.0f};
        Vector3 up{0.0f, 1.0f, 0.0f};
        float tanHalfHeight = 0.6f;
        float aspect = 16.0f / 9.0f;
    };
    bool Sees(const View& view, const Vector3& point, const Transform& owner) const;
    // In sight (chest or head); `aimPoint` gets the part that shows.
    bool SeesEnemy(const View& view, const NpcBrain& enemy, Vector3* aimPoint = nullptr) const;
    // Keeps the target while it stays in sight, else takes the one in sight the hands reach first.
    NpcBrain* ChooseTarget(const View& view);
    void NewTarget(NpcBrain* target);
    // Aim at `point` (with the hands' error on it), fire when on it, reload, change weapon.
    void Engage(const View& view, const Vector3& point, float distance, const Transform& mark);
    // No enemy in sight: walk the free ground to the next enemy on the map, then the objectives.
    void Explore(const View& view);
    bool ShootTargets(const View& view);
    void WalkTo(const View& view, const Vector3& goal, float reachMetres = BotPaths::kItemReachMetres,
                const Transform* owner = nullptr, bool moving = false);
    void UseMedikit(const View& view);
    void CountShots();
    void ReloadBetweenFights();
    // Turns the view towards `point`, no faster than the hands; returns the error before the turn.
    Vector2 TurnTowards(const View& view, const Vector3& point);
    Vector2 AimOffset();
    void Unstick(const Vector3& feet);

    BotHands hands_;
    BotPaths paths_;

    Handle<NpcBrain> target_;
    Handle<NpcBrain> hunted_; // walked to while out of sight
    float reactUntil_ = 0.0f;
    Vector2 aimError_{0.0f};
    Vector2 wobble_{0.0f};
    Vector2 wobbleGoal_{0.0f};
    float nextWobble_ = 0.0f;
    float nextClick_ = 0.0f;
    float lastTurn_ = 0.0f; // degrees of yaw the last frame's turn asked for
    float lastHitPoints_ = -1.0f;
    float lookBackUntil_ = 0.0f;
    float nextMedikit_ = 0.0f;
    float strafeSide_ = 1.0f;
    float nextStrafeTurn_ = 0.0f;

    const char* doing_ = "nothing";
    Vector3 goal_{0.0f};
    Vector3 walkGoal_{1.0e6f};
    int shotsFired_ = 0;
    Handle<WeaponUnit> lastWeapon_;
    int lastBullets_ = 0;
    int medikitsUsed_ = 0;
    Vector3 progressFrom_{0.0f};
    float progressSince_ = 0.0f;
    float backOffUntil_ = 0.0f;
    float backOffSide_ = 0.0f;
};

} // namespace mordane
