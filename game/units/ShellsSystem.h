#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "game/core/LazySingleton.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Unit;

// Flies the scene's arrows and homing shells. One per scene, made on first use;
// each flight is a routine of its own, and it goes on (crediting the shooter)
// after the shooter died.
class ShellsSystem : public LazySingleton<ShellsSystem> {
 public:
  static constexpr const char* goName = "ShellsSystem";
  static constexpr float ArrowsDuration = 0.3f;  // seconds of an arrow's flight
  static constexpr float ArrowsHeight = 0.8f;    // top of the arc above the straight line
  static constexpr float destroyDelay = 0.5f;    // a landed projectile stays this long
  static constexpr float kArrowLookAhead = 0.08f;
  static constexpr float kShellArrivalSqrDistance = 0.1f;

  // The scene's shells system, made now if there is none.
  static ShellsSystem& GetOrCreate();

  // An arc of ArrowsDuration from `start` to the target's shells point as it is
  // now; the target takes `damage` on landing, wherever it stands by then.
  void ShootArrow(engine::Vec3 start, Unit& targetUnit, engine::GameObject& arrow, float damage, Unit* fromUnit);
  // A shell that follows the target's shells point at `shellSpeed` units per
  // second and hits on arrival; a dead target's body is followed all the same.
  void LineShoot(engine::Vec3 start, Unit& targetUnit, engine::GameObject& shell, float damage, Unit* fromUnit,
                 float shellSpeed);

  // The straight line from start to end raised by 4 x height x t x (1 - t).
  static engine::Vec3 Parabola(engine::Vec3 start, engine::Vec3 end, float height, float t);

  int FlightsInAir() const { return m_flightsInAir; }

 private:
  engine::Routine ArrowFlight(engine::Vec3 start, engine::Vec3 aim, engine::Ref<Unit> target,
                              engine::Ref<engine::GameObject> arrow, float damage, engine::Ref<Unit> from);
  engine::Routine ShellFlight(engine::Vec3 start, engine::Ref<engine::Transform> followed, engine::Ref<Unit> target,
                              engine::Ref<engine::GameObject> shell, float damage, engine::Ref<Unit> from,
                              float shellSpeed);
  static void PlaceArrow(engine::GameObject& arrow, engine::Vec3 start, engine::Vec3 aim, float t);
  static void ShellImpact(engine::GameObject& shell);
  static void DestroyLanded(const engine::Ref<engine::GameObject>& projectile);

  int m_flightsInAir = 0;
};

}  // namespace game
