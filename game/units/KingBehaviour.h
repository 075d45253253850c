#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/units/StateUnitBehaviour.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Faction;
class Unit;
class FactionStartZone;

// A faction's king: a fighting unit placed in the battle scene whose death
// loses the match for its faction. It registers itself with its faction as
// unit and MainBuilding, owns the faction's start spawn zone, marches on the
// enemy's king or building, makes the summon gesture ("Attack5") whenever its
// faction summons while it approaches, and blinks when hit.
class KingBehaviour : public StateUnitBehaviour {
 public:
  static constexpr const char* SummonGesture = "Attack5";

  engine::Ref<FactionStartZone> spawnZone;            // the faction's starting zone, authored
  engine::Ref<engine::Transform> centerPoint;         // where its moving target goes first
  engine::Ref<engine::Transform> goldDeliveryPoint;  // where miners unload; the king walks off, so a fixed spot
  engine::Transform* GoldDeliveryPoint() const override { return goldDeliveryPoint.Get(); }
  engine::Ref<engine::SpriteRenderer> kingSprite;  // brightened while blinking
  // How much the blink brightens the king in its own colours: a tint would
  // turn the blue king the red side's purple.
  float damageFlash = 0.7f;
  float duration = 0.15f;  // blink length, seconds

  bool IsKing() const override { return true; }
  bool IsBlinking() const { return m_damageAppliedBlink.IsRunning(); }

  void InitializeOverridable() override;
  void Start() override;
  void OnDisable() override;

 protected:
  void OnDeath(Unit* killedBy) override;

 private:
  Faction* EnemyFaction() const;
  void TargetEnemyBase();
  void SubscribeKingEvents(Unit& owner);
  void SpawnAnimation();
  void OnDamageApplied(Unit* from);
  engine::Routine Blink();
  void EndMatchAsLoser();

  engine::RoutineHandle m_damageAppliedBlink;
  engine::EventConnection m_damageConnection;
  engine::EventConnection m_spawnConnection;
};

}  // namespace game
