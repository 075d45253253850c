#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/RaycastResult.h"
#include "game/core/LazySingleton.h"
#include "game/core/UnitCard.h"

namespace engine {
class Camera;
struct Finger;
}  // namespace engine

namespace game {

class DraggingImage;
class ModelSpawnChecker;
class SpawnedUnit;

// Building the formation on the menu field. A drag from the strip shows the
// card's picture over the interface and its ghost over the placement surface
// of the player's half; a drop on a free spot places a unit, anywhere else
// gives the price back. A placed unit is tapped (card window), held and
// dragged to a new spot, or dragged onto the bin to remove it.
class UiFormationBuildSystem : public LazySingleton<UiFormationBuildSystem> {
 public:
  enum class CardMode { Card = 0, Unit = 1 };
  static constexpr float HoldToMoveSeconds = 0.2f;
  static constexpr float RayLength = 100.f;

  engine::Ref<DraggingImage> draggingImage;
  engine::Ref<engine::GameObject> spawnPlane;  // the placement surface; shown only during a drag
  engine::Ref<engine::GameObject> unitBin;     // tagged "UiBinPanel"; shown only during a drag
  std::vector<engine::Ref<engine::GameObject>> hiddenDuringDrag;  // hints the bin would cover
  engine::LayerMask spawnPlaneLayer = 0;
  engine::LayerMask unitFaction1Layer = 0;
  engine::Event<> DragEndedAsCard;

  void OnBeginDragCard(const UnitCardPtr& card, engine::Vec2 screenPosition);
  void OnDragCard(engine::Vec2 screenPosition);
  void OnEndDragCard(engine::Vec2 screenPosition);
  void DeleteUnit(SpawnedUnit& unit);
  void SwitchMode();

  CardMode CurrentDragMode() const { return m_currentDragMode; }
  ModelSpawnChecker* CurrentModel() const;
  bool Dragging() const { return static_cast<bool>(m_currentUnitCard); }

  void OverrideableCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnFingerDown(engine::Finger& finger);
  void OnFingerUp(engine::Finger& finger);
  void BeginMove(engine::Vec2 screen);
  bool RaycastSpawnPlane(engine::Vec2 screen, engine::Vec3& point) const;
  bool OverInterface(engine::Vec2 screen) const;
  bool OverBin(engine::Vec2 screen);
  void EndNewCard(engine::Vec2 screen);
  void EndMove(engine::Vec2 screen);
  void FinishDrag(const UnitCardPtr& card);
  void ShowDragHelpers(bool shown);
  static engine::Camera* MainCamera();
  static void RefundCost(const UnitCardPtr& card);

  UnitCardPtr m_currentUnitCard;
  engine::Ref<ModelSpawnChecker> m_currentModel;
  CardMode m_currentDragMode = CardMode::Card;
  engine::Ref<SpawnedUnit> m_draggingUnit;
  engine::Ref<SpawnedUnit> m_targetedUnit;
  int m_finger = 0;
  bool m_fingerHeld = false;
  std::vector<engine::RaycastResult> m_graphicRaycastResults;
  engine::EventConnection m_fingerDown;
  engine::EventConnection m_fingerUp;
};

}  // namespace game
