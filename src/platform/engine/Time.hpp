#pragma once

namespace engine {

// The clock values of the frame loop; written by the frame loop only.
struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    int frameCount = 0;
    bool inFixedStep = false;
};

// Game time of the running frame loop. Scaled values follow timeScale; pausing sets it to 0.
class Time {
  public:
    static float time() { return static_cast<float>(s_.time); }
    static double timeAsDouble() { return s_.time; }
    // Seconds of scaled time since the previous frame (fixedDeltaTime inside FixedUpdate).
    static float deltaTime() { return s_.inFixedStep ? fixedDeltaTime() : s_.deltaTime; }
    static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
    static double unscaledTimeAsDouble() { return s_.unscaledTime; }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static float fixedDeltaTime() { return s_.fixedDeltaTime; }
    static float timeScale() { return s_.timeScale; }
    static void SetTimeScale(float scale) { s_.timeScale = scale < 0.0f ? 0.0f : scale; }
    static int frameCount() { return s_.frameCount; }
    // Seconds since start-up on the injected clock, independent of the time scale.
    static float realtimeSinceStartup() { return static_cast<float>(s_.unscaledTime); }

    using State = TimeState;
    static State& state() { return s_; }

  private:
    static inline TimeState s_{};
};

} // namespace engine
