#pragma once
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "game/battle_ui/CardDragWidget.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class ModelSpawnChecker;

// The card's summoning widget. A click on its card button is a quick summon
// into a random point of the player's active spawn zone. Dragging the card out
// of the bar shows the unit's ghost under the finger, tinted by whether it may
// stand there, and the spawn zone marking; releasing it on a free spot of one
// of the player's spawn zones spends the gold and summons the unit there.
// Releasing anywhere else, or back over the card bar, spends nothing.
class UIMovingSpawnVisualization : public CardDragWidget {
 public:
  // The ghost's capsule: a trooper's size (the formation's ghosts, which know each unit's, live above the battle
  // interface).
  static constexpr float kGhostRadius = 0.45f;
  static constexpr float kGhostHeight = 1.6f;

  // Refused when the card is blocked or the player cannot pay; no obstacle test.
  void FastSpawn();

  bool CanSpawn() const;

  // Binds the card button's click to FastSpawn.
  void Start() override;
  // The verdict follows a zone that appears or moves under a finger standing still.
  void Update() override;

 protected:
  void ShowGhost(Faction* player) override;
  void JudgeSpot(engine::Vec2 screen) override;
  void Release() override;

 private:
  bool IsPlayerZone(const engine::GameObject& zoneObject) const;
  void CheckSpawnPossibility();
  void SetSpawnPossibility(bool canSpawn);
  engine::GameObject& Ghost();
  // For after a summon: the ghost goes once the unit stands.
  std::function<void()> GhostHider() const;

  engine::Ref<ModelSpawnChecker> m_checker;  // on the ghost: its capsule test and tint
  engine::EventConnection m_clickConnection;
  std::vector<engine::Collider*> m_zonesUnder;  // scratch of the screen test
};

}  // namespace game
