#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/physics/LayerMask.h"
#include "game/match/FactionStartZone.h"

namespace engine {
class Camera;
struct Finger;
class Transform;
}  // namespace engine

namespace game {

class Faction;
class GameSettings;
class UnitSpawnZone;

// A faction's summoning ground near its king: a default zone and a row of line
// zones. The flag, placed with a tap on the field, makes the line zone nearest
// to it the active zone of the player's quick summons.
class UnitStartSpawnZone : public FactionStartZone {
 public:
  std::vector<engine::Ref<UnitSpawnZone>> spawnZones;         // the line zones
  engine::Ref<UnitSpawnZone> visualizationAndStartSpawnZone;  // its marking is the one shown in a drag
  float rayDist = 100.f;
  float checkerRadius = 0.5f;  // no flag this close to an obstacle
  bool CanMoveFlag = true;

  // Called by the king: the default zone becomes the active zone, and this the
  // faction's start spawn zone.
  void Initialize(Faction& faction) override;
  // Puts the flag on the ground under a screen point (y-up pixels) and picks the
  // nearest line zone; a miss, or a point by an obstacle, changes nothing.
  void SetFlagPos(engine::Vec2 screenPos);
  // Shows or hides the default zone's marking.
  void SetActive(bool state);
  // Ignores taps over the interface or while the flag may not move.
  void OnFingerTap(const engine::Finger& finger);
  // Hooks OnFingerTap to the touch input until this component goes; a scene
  // that lets the player move the flag calls it.
  void ListenToFingerTaps();

  UnitSpawnZone* ActiveZone() const { return m_activeZone.Get(); }
  const std::vector<engine::Ref<UnitSpawnZone>>& LineZones() const { return spawnZones; }
  engine::Transform* Flag() const { return m_flag.Get(); }
  bool IsFlagSetted() const { return m_isFlagSetted; }
  Faction* GetFaction() const { return m_faction.Get(); }

  void Start() override;

 private:
  void InitializeFlag();
  void ChangeActiveZone(engine::Vec3 flagPos);
  engine::Camera* MainCamera();
  void MoveFlagTo(engine::Vec3 point);

  engine::Ref<GameSettings> m_settings;
  engine::Ref<Faction> m_faction;
  engine::Ref<engine::Transform> m_flag;
  engine::Ref<engine::Camera> m_mainCam;
  engine::Ref<UnitSpawnZone> m_activeZone;
  engine::LayerMask m_mainPlaneLayer = 0;
  engine::LayerMask m_obstacleLayer = 0;
  bool m_isFlagSetted = false;
  engine::EventConnection m_tapConnection;
};

}  // namespace game
