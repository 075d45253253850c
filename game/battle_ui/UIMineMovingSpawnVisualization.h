#pragma once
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
}  // namespace engine

namespace game {

class OreDeposit;
class SpawnVisualizationModel;
class UiUnitCardButton;

// The mine card's drag widget. Dragging the card out of the bar shows the
// mine's ghost under the finger; over a free ore deposit of the player it
// snaps onto the deposit and turns green. Releasing it there spends the gold,
// starts the build (a circular progress over the deposit for the card's
// summon duration) and the mine stands once the build is over. A release
// anywhere else, or back over the card bar, spends nothing.
class UIMineMovingSpawnVisualization : public engine::Component,
                                       public engine::IPointerDownHandler,
                                       public engine::IBeginDragHandler,
                                       public engine::IDragHandler,
                                       public engine::IPointerUpHandler {
 public:
  static constexpr float kRayLength = 100.f;

  engine::Ref<UiUnitCardButton> cardButton;
  // Where the build progress shows, above the drop point.
  engine::Vec3 progressBarLocalPos{0.f, 2.6f, 0.f};
  float ghostSize = 2.4f;  // the ghost picture's side, in world units

  bool IsCardMoving() const { return m_drag.IsMoving(); }
  bool GhostShown() const;
  bool IsSpawnPossible() const;
  engine::Vec3 GhostPosition() const;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void MineTest(engine::Vec2 screen);
  OreDeposit* FreeDepositUnder(engine::Vec2 screen) const;
  void OnPlayerSpawnZoneChanged();
  void Build(OreDeposit& deposit);
  SpawnVisualizationModel& Ghost();
  void HideGhost();

  engine::Ref<engine::GameObject> m_ghostObject;  // made at the first drag and kept
  engine::Ref<SpawnVisualizationModel> visualizationModel;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<OreDeposit> m_depositUnder;  // the free deposit the ghost sits on
  CardDragGesture m_drag;
  engine::EventConnection m_zoneChanged;
};

}  // namespace game
