#pragma once
// The one clock. The engine scales the step once, before any update: game code reads deltaTime
// (game time) or unscaledDeltaTime (real time) and never multiplies by the time scale itself.
namespace mordane
{

class Time
{
  public:
    static inline float deltaTime = 0.0f;         // this frame's game step: real step x timeScale
    static inline float unscaledDeltaTime = 0.0f; // this frame's real step
    static inline float time = 0.0f;              // game seconds since the engine started
    static inline float unscaledTime = 0.0f;      // real seconds since the engine started
    static inline float realtimeSinceStartup = 0.0f;
    static inline float timeScale = 1.0f;         // 0 freezes game time: waits, physics, Invoke
    static inline float fixedDeltaTime = 1.0f / 60.0f;
    static inline int frameCount = 0;

    // Exact sums, for waits that must end on the frame they are due (2 s = 120 frames at 60 Hz).
    static inline double timeExact = 0.0;
    static inline double realtimeExact = 0.0;

    static void Reset()
    {
        deltaTime = unscaledDeltaTime = time = unscaledTime = realtimeSinceStartup = 0.0f;
        timeScale = 1.0f;
        fixedDeltaTime = 1.0f / 60.0f;
        frameCount = 0;
        timeExact = realtimeExact = 0.0;
    }
};

} // namespace mordane
