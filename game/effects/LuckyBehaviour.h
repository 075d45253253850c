#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/ITriggerListener.h"
#include "game/units/Behaviour.h"

namespace engine {
class BoxCollider;
class CapsuleCollider;
class RigidBody;
}  // namespace engine

namespace game {

class Faction;
class FillAreaFX;
class LuckyBlock;
class LuckyBlockSpawn;

// A lucky block on the field: falls, lands, and opens for the faction whose
// units stand in its circle for timeToFullFill seconds. The player's units
// never capture (blocks are the bot's to take and the player's to deny). A
// capture holds while one of the capturer's units stands in the circle; when
// the last leaves, it is called off and the next one starts from 0.
class LuckyBehaviour : public Behaviour, public engine::ITriggerListener, public engine::ICollisionListener {
 public:
  static constexpr const char* kMissingUnit = "Object tagged \"TrooperUnit\" should contiain Unit component";

  float timeToFullFill = 2.f;
  float destroyDelay = 2.f;
  engine::Ref<LuckyBlock> luckyBlock;
  engine::Ref<FillAreaFX> luckyBlockFX;
  engine::Ref<engine::CapsuleCollider> triggerCollider;  // the capture circle, on once landed
  engine::Ref<engine::BoxCollider> fallCollider;         // the falling body, off once landed
  engine::Ref<engine::RigidBody> body;
  engine::Ref<engine::GameObject> model;  // hidden when the block opens
  engine::Ref<LuckyBlockSpawn> spawner;   // told of the opening

  Faction* CurrentFaction() const { return currentFaction.Get(); }
  bool IsOpened() const { return isOpened; }
  bool HasLanded() const { return landed; }
  float Fill() const;

  // Gives the block's random effect to a faction directly.
  void LuckyBlockEvent(Faction& faction);

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void Land();
  engine::Routine FillUp();
  void Open();
  void CallOffCapture();
  bool AnyCapturerInCircle(const Faction& faction) const;
  void SetFill(float value);
  static bool IsPlayerFaction(const Faction& faction);

  engine::Ref<Faction> currentFaction;
  bool isOpened = false;
  bool landed = false;
};

}  // namespace game
