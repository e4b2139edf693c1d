#pragma once
// A short keyed animation of a UI element: its local position, its local scale and the opacity of
// everything drawn under it, each a track of keys blended linearly, the first key held before it
// and the last one after. Menus use it for their entrances.
//
// The opacity multiplies the alpha each Image and Text under the target was given: the first
// Play() remembers those alphas, and a graphic whose alpha someone else changes since is
// remembered afresh, so replaying never dims a panel for good. A graphic added under the target
// while it plays is not faded until the next Play().
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <vector>

namespace mordane
{

class GameObject;
class Graphic;

template <class V> struct AnimationKey
{
    float time = 0.0f; // seconds from the start
    V value{};
};

class UiAnimation final : public Component
{
  public:
    // What moves and fades; never set: this object. A target destroyed mid-way stops the animation.
    Handle<GameObject> target;
    // Each in time order; an empty track leaves its value alone.
    std::vector<AnimationKey<Vector3>> positionKeys; // local position
    std::vector<AnimationKey<Vector3>> scaleKeys;    // local scale
    std::vector<AnimationKey<float>> alphaKeys;      // 0 clear .. 1 as authored
    bool realTime = false;     // run on real time, so it plays while game time is stopped too
    bool playOnEnable = false; // Play() each time the component is enabled

    void OnEnable() override;
    void Update() override;
    // Hidden mid-way: jumps to the end, so nothing is left half faded or off its place.
    void OnDisable() override;

    // From the start: the first keys are put on the target at once.
    void Play();
    bool playing() const { return playing_; }
    // The time of the last key of any track.
    float length() const;

  private:
    struct Faded
    {
        Handle<Graphic> graphic;
        float authored = 1.0f; // its own alpha, at full opacity
        float written = 1.0f;  // what this animation last set, to tell someone else's change
    };

    GameObject* Target() const;
    void Remember(GameObject& on);
    void Apply(GameObject& on, float seconds);
    void Finish();

    double time_ = 0.0; // seconds since Play(), summed in double as Time's exact clocks are
    bool playing_ = false;
    std::vector<Faded> faded_;
};

} // namespace mordane
