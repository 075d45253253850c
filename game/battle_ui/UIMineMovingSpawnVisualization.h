#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "game/battle_ui/CardDragWidget.h"

namespace game {

class OreDeposit;
class SpawnVisualizationModel;

// The mine card's drag widget. Dragging the card out of the bar shows the
// mine's ghost under the finger; over a free ore deposit of the player it
// snaps onto the deposit and turns green. Releasing it there spends the gold,
// starts the build (a circular progress over the deposit for the card's
// summon duration) and the mine stands once the build is over. A release
// anywhere else, or back over the card bar, spends nothing.
class UIMineMovingSpawnVisualization : public CardDragWidget {
 public:
  // Where the build progress shows, above the drop point.
  engine::Vec3 progressBarLocalPos{0.f, 2.6f, 0.f};
  float ghostSize = 2.4f;  // the ghost picture's side, in world units

  bool IsSpawnPossible() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void ShowGhost(Faction* player) override;
  void JudgeSpot(engine::Vec2 screen) override;
  void Release() override;

 private:
  OreDeposit* FreeDepositUnder(engine::Vec2 screen) const;
  void OnPlayerSpawnZoneChanged();
  void Build(OreDeposit& deposit);
  SpawnVisualizationModel& Ghost();

  engine::Ref<SpawnVisualizationModel> visualizationModel;  // on the ghost, made at the first drag and kept
  engine::Ref<OreDeposit> m_depositUnder;                   // the free deposit the ghost sits on
  engine::EventConnection m_zoneChanged;
};

}  // namespace game
