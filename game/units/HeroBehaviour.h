#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "game/core/UnitCard.h"
#include "game/units/Behaviour.h"
#include "game/units/HeroStates.h"

namespace game {

class BaseHeroAttack;
class Faction;
class InputHeroMover;
class UnitAnimator;

// A unit the player steers by hand: the stick walks and turns it, the attack
// button swings its weapon, and each summon of its side holds it still for
// the summoned card's summon duration.
class HeroBehaviour : public Behaviour {
 public:
  engine::Ref<UnitAnimator> unitAnimator;  // on the unit's model, set in the template
  float SummonDuration = 0.f;

  void InitializeOverridable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // The stick, each frame; zero when released.
  void Move(engine::Vec2 input);
  // The attack button: a swing when the hero is free and its weapon ready.
  void Attack();
  // Its side summons `card`: a pause of the card's summon duration.
  void SetSummonState(const UnitCard& card);
  void SetState(HeroState& next);

  HeroStates& States() { return *m_states; }
  HeroState* CurrentState() const { return m_currentState; }
  BaseHeroAttack* HeroAttack() const { return m_attack.Get(); }
  InputHeroMover* InputMover() const { return m_inputMover.Get(); }
  UnitAnimator* GetUnitAnimator() const { return unitAnimator.Get(); }
  bool IsStopped() const { return m_isStopped; }

  // The faction's living hero, or null.
  static HeroBehaviour* LivingHeroOf(Faction& faction);

 private:
  void Play(const char* state);

  std::unique_ptr<HeroStates> m_states = std::make_unique<HeroStates>();
  HeroState* m_currentState = nullptr;
  engine::Ref<BaseHeroAttack> m_attack;
  engine::Ref<InputHeroMover> m_inputMover;
  bool m_isStopped = true;
};

}  // namespace game
