#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/render/SpriteRenderer.h"
#include "game/units/UnitAnimator.h"

namespace game {

// The animator of sprite-drawn units: states switch without blending, the
// facing is fed to the animation as two sight parameters, per-state speed
// factors are set once, and a dead sprite is lifted and drawn behind the
// living before it returns to the pool.
class UnitSpriteAnimation : public UnitAnimator {
 public:
  static constexpr const char* SightDirectionX_name = "SightDirectionX";
  static constexpr const char* SightDirectionZ_name = "SightDirectionZ";

  float attack1SpeedMultiplier = 1.f;
  float attack2SpeedMultiplier = 1.f;
  float attack3SpeedMultiplier = 1.f;
  float attack4SpeedMultiplier = 1.f;
  float attack5SpeedMultiplier = 1.f;
  float idleSpeedMultiplier = 1.f;
  float runSpeedMultiplier = 1.f;
  float deathSpeedMultiplier = 1.f;
  float duration = 0.5f;                               // seconds of the death lift
  engine::Vec3 distantion{0.f, 1.f, 0.f};              // world offset of the death lift
  engine::Ref<engine::GameObject> shadow;              // hidden while dead
  engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the one on this object when unset
  bool isKing = false;

  void InitializeOverrideble() override;
  // Writes the speed factors that differ from 1; the controller's defaults stand for the rest.
  void InitializeMultipliers();
  void Run() override;
  void SetAnimationState(const std::string& state) override;

  engine::Vec3 LastFrameForward() const { return lastFrameForward; }
  int DefaultRenderPriority() const { return defaultRenderPriority; }

 protected:
  engine::Routine DeathRoutine() override;

 private:
  void FaceAsKing();

  int defaultRenderPriority = 0;
  engine::Vec3 lastFrameForward{0.f, 1.f, 0.f};
  std::uint32_t sightDirectionX_ID = 0;
  std::uint32_t sightDirectionZ_ID = 0;
};

}  // namespace game
