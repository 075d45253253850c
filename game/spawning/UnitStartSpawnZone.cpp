/*
 * Keeps a faction's active summoning zone, chosen by a flag that taps place on the ground. A tap
 * that passes OnFingerTap becomes a ray in SetFlagPos, and a clear ground hit moves the flag and
 * selects the nearest line zone. Initialize ties this object to its faction and makes the default
 * zone active; Start looks for the camera and creates the flag. Settings, camera and layers are
 * fetched on use if still missing, so they do not depend on Initialize having run first.
 */
#include "game/spawning/UnitStartSpawnZone.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/Finger.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/core/GameSettings.h"
#include "game/core/GlobalConstants.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/spawning/UnitSpawnZone.h"
#include "game/units/TrashBin.h"

namespace game {

void UnitStartSpawnZone::Initialize(Faction& faction) {
  m_faction = faction;
  m_settings = SettingsLoader::GetSettings();
  m_activeZone = visualizationAndStartSpawnZone;
  m_mainPlaneLayer = engine::LayerBit(GlobalConstants::layer_MainPlane);
  m_obstacleLayer = engine::LayerBit(GlobalConstants::layer_Obstacles);
  faction.spawnZoneSettings.startSpawnZone = *this;
}

void UnitStartSpawnZone::Start() {
  m_mainCam = engine::Camera::Main();
  InitializeFlag();
}

void UnitStartSpawnZone::InitializeFlag() {
  if (!m_settings) m_settings = SettingsLoader::GetSettings();
  const std::string& path = m_settings->Templates.LineSetterFlag;
  auto tmpl = engine::Resources::LoadTemplate(path);
  // Without a flag object taps still work: MoveFlagTo does nothing, and ChangeActiveZone picks the
  // zone all the same.
  if (!tmpl) {
    engine::Log::Error(fmt::format("Flag template '{}' does not exist", path), &GetGameObject());
    return;
  }
  engine::GameObject& flag = engine::GameObject::Instantiate(*tmpl, &TrashBin::RootBin());
  flag.SetActive(false);
  m_flag = flag.GetTransform();
}

engine::Camera* UnitStartSpawnZone::MainCamera() {
  if (!m_mainCam) m_mainCam = engine::Camera::Main();  // the battle camera may come after the king
  return m_mainCam.Get();
}

void UnitStartSpawnZone::SetFlagPos(engine::Vec2 screenPos) {
  engine::Camera* camera = MainCamera();
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Find();
  if (!camera || !physics) return;
  if (m_mainPlaneLayer == 0) {  // not initialised by a king: still aim at the ground
    m_mainPlaneLayer = engine::LayerBit(GlobalConstants::layer_MainPlane);
    m_obstacleLayer = engine::LayerBit(GlobalConstants::layer_Obstacles);
  }
  const engine::Ray ray = camera->ScreenPointToRay(screenPos);
  engine::RaycastHit hit;
  // The mask holds only the main plane, so colliders on other layers do not stop the ray.
  if (!physics->Raycast(ray.origin, ray.direction, hit, rayDist, m_mainPlaneLayer)) return;
  // A point within checkerRadius of an obstacle drops the tap, leaving both the flag and the
  // active zone as they were.
  if (physics->CheckSphere(hit.point, checkerRadius, m_obstacleLayer)) return;
  MoveFlagTo(hit.point);
  ChangeActiveZone(hit.point);
}

void UnitStartSpawnZone::MoveFlagTo(engine::Vec3 point) {
  engine::Transform* flag = m_flag.Get();
  if (!flag) return;
  flag->SetPosition(point);
  // The flag was created hidden, so it is shown on its first placement; later calls only move it.
  if (!m_isFlagSetted) {
    flag->GetGameObject().SetActive(true);
    m_isFlagSetted = true;
  }
}

void UnitStartSpawnZone::ChangeActiveZone(engine::Vec3 flagPos) {
  // The nearest line zone; on a tie the first in the row. The default zone
  // takes no part, and with no line zones the active zone stays.
  UnitSpawnZone* nearest = nullptr;
  float nearestSqrDistance = 0.f;
  for (const engine::Ref<UnitSpawnZone>& ref : spawnZones) {
    UnitSpawnZone* zone = ref.Get();
    if (!zone) continue;
    const float sqrDistance = engine::Vec3::SqrDistance(zone->Center(), flagPos);
    // Squared distances give the same order without a root. A flag at x 3 between zones at x 0 and
    // x 6 gives 9 for both, and the strict comparison keeps the first.
    if (!nearest || sqrDistance < nearestSqrDistance) {
      nearest = zone;
      nearestSqrDistance = sqrDistance;
    }
  }
  if (nearest) m_activeZone = nearest;
}

// Switches the default zone's marking even while a line zone is the active one.
void UnitStartSpawnZone::SetActive(bool state) {
  if (UnitSpawnZone* zone = visualizationAndStartSpawnZone.Get()) zone->SetRendererActive(state);
}

void UnitStartSpawnZone::OnFingerTap(const engine::Finger& finger) {
  // Both ends of the touch count: one that began over the GUI is ignored even if the finger has
  // since left it.
  if (!CanMoveFlag || finger.startedOverGui || finger.IsOverGui()) return;
  SetFlagPos(finger.screenPosition);
}

void UnitStartSpawnZone::ListenToFingerTaps() {
  engine::InputSystem* input = engine::InputSystem::Find();
  if (!input) {
    engine::Log::Error("No touch input to move the flag with", &GetGameObject());
    return;
  }
  // The callback captures this, so the connection is kept in a member and must not outlive the
  // component.
  m_tapConnection = input->FingerTap().Connect([this](engine::Finger& finger) { OnFingerTap(finger); });
}

}  // namespace game
