#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/ui/PointerHandlers.h"
#include "game/battle_ui/CardDragGesture.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

namespace game {

class ModelSpawnChecker;
class UiUnitCardButton;

// The card's summoning widget. A click on its card button is a quick summon
// into a random point of the player's active spawn zone. Dragging the card out
// of the bar shows the unit's ghost under the finger, tinted by whether it may
// stand there, and the spawn zone marking; releasing it on a free spot of one
// of the player's spawn zones spends the gold and summons the unit there.
// Releasing anywhere else, or back over the card bar, spends nothing.
class UIMovingSpawnVisualization : public engine::Component,
                                   public engine::IPointerDownHandler,
                                   public engine::IBeginDragHandler,
                                   public engine::IDragHandler,
                                   public engine::IPointerUpHandler {
 public:
  static constexpr float kRayLength = 100.f;
  // The ghost's capsule: a trooper's size (the formation's ghosts, which know each unit's, live above the battle
  // interface).
  static constexpr float kGhostRadius = 0.45f;
  static constexpr float kGhostHeight = 1.6f;

  engine::Ref<UiUnitCardButton> cardButton;

  // Refused when the card is blocked or the player cannot pay; no obstacle test.
  void FastSpawn();

  bool IsCardMoving() const { return m_drag.IsMoving(); }
  bool GhostShown() const;
  bool CanSpawn() const;
  engine::Vec3 GhostPosition() const;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

  // Binds the card button's click to FastSpawn.
  void Start() override;
  // The verdict follows a zone that appears or moves under a finger standing still.
  void Update() override;
  void OnDisable() override;

 private:
  void ShowGhost();
  void HideGhost();
  void ScreenTest(engine::Vec2 screen);
  bool IsPlayerZone(const engine::GameObject& zoneObject) const;
  void CheckSpawnPossibility();
  void SetSpawnPossibility(bool canSpawn);
  engine::GameObject& Ghost();

  engine::Ref<engine::GameObject> currentModel;  // the ghost, made at the first drag and kept
  engine::Ref<ModelSpawnChecker> m_checker;      // on the ghost: its capsule test and tint
  engine::Ref<engine::Camera> mainCamera;
  CardDragGesture m_drag;
  engine::EventConnection m_clickConnection;
  std::vector<engine::Collider*> m_zonesUnder;  // scratch of the screen test
};

}  // namespace game
