#pragma once
// The animator of the arms and of the head: the controller sets its parameters as it would on an
// animation graph ("speed", "grounded", "jump"), and it turns them into motion of its own object:
// a bob that follows the stride while walking, a lift on a jump and a dip on landing. Parameters
// it has no use for are kept and read back all the same.
#include "engine/core/component.h"
#include "engine/core/math.h"

#include <map>
#include <string>

namespace mordane
{

class BobAnimator final : public Component
{
  public:
    static constexpr const char* kSpeed = "speed";
    static constexpr const char* kGrounded = "grounded";
    static constexpr const char* kJump = "jump";

    float bobUpMetres = 0.025f; // at walking speed; more when faster
    float bobSideMetres = 0.015f;
    float strideMetres = 2.2f;    // ground covered by one full bob cycle (two steps)
    float walkingSpeed = 4.0f;    // "speed" at which the bob is at its authored size
    float jumpLiftMetres = 0.03f; // in the air, eased
    float landDipMetres = 0.05f;  // on touching down, eased back
    float easePerSecond = 10.0f;

    void Awake() override;
    void LateUpdate() override;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    // Eases the parameter toward `value`, as a critically damped spring of `dampTime` seconds
    // stepped by `deltaTime`.
    void SetFloat(const std::string& name, float value, float dampTime, float deltaTime);
    float GetFloat(const std::string& name) const;

  private:
    struct Smoothed
    {
        float value = 0.0f;
        float velocity = 0.0f;
    };
    std::map<std::string, bool> bools_;
    std::map<std::string, Smoothed> floats_;
    Vector3 rest_{0.0f};
    float cycle_ = 0.0f; // 0..1 through the stride
    float lift_ = 0.0f;
    float dip_ = 0.0f;
    bool wasGrounded_ = true;
};

} // namespace mordane
