#pragma once

namespace engine {

// Frame timing of the running engine. Game code reads it; only Engine writes it.
class Time {
 public:
  static float DeltaTime() { return s_deltaTime; }  // scaled seconds of this frame
  static float UnscaledDeltaTime() { return s_unscaledDelta; }
  static float FixedDeltaTime() { return s_fixedDeltaTime; }  // scaled seconds of one physics step
  static double TimeSinceStart() { return s_time; }           // scaled seconds since start
  static double UnscaledTime() { return s_unscaledTime; }
  static long long FrameCount() { return s_frameCount; }
  static float TimeScale() { return s_timeScale; }
  static void SetTimeScale(float scale) { s_timeScale = scale < 0.f ? 0.f : scale; }
  static void SetFixedDeltaTime(float seconds) { s_fixedDeltaTime = seconds > 0.f ? seconds : s_fixedDeltaTime; }
  static bool InFixedStep() { return s_inFixedStep; }

 private:
  friend class Engine;
  static void Reset();

  static inline float s_deltaTime = 0.f;
  static inline float s_unscaledDelta = 0.f;
  static inline float s_fixedDeltaTime = 0.02f;
  static inline double s_time = 0.0;
  static inline double s_unscaledTime = 0.0;
  static inline long long s_frameCount = 0;
  static inline float s_timeScale = 1.f;
  static inline bool s_inFixedStep = false;
};

}  // namespace engine
