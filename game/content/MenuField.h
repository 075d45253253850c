#pragma once

#include "engine/core/Vec3.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace game {

class FormationBuildSpawner;
class UnitCard;
class MenuSetuper;

// What the menu field needs for building the formation, over the ground and
// camera of the menu scene: the placement surface of the player's half (shown
// during a drag) at the formation root, the selection marker, the formation
// spawner and the menu's setup component.
struct MenuFieldParts {
  engine::GameObject* spawnPlane = nullptr;
  engine::GameObject* marker = nullptr;
  FormationBuildSpawner* spawner = nullptr;
  MenuSetuper* setuper = nullptr;
};

class MenuField {
 public:
  // Where the menu's camera stands and looks so that the placement area shows
  // above the Army page's strip, on a wide screen and on a landscape phone alike.
  static constexpr engine::Vec3 CameraPosition{12.f, 18.f, -1.f};
  static constexpr engine::Vec3 CameraTarget{3.f, 0.f, -1.f};
  static constexpr float CameraFieldOfView = 45.f;
  static constexpr float RootDepth = -4.5f;  // the spawn point's z for that framing

  // `spawnPoint` is the formation's root; `mainPlane` the ground. The setuper's
  // object is inactive until its references are wired; call Activate then.
  static MenuFieldParts Build(engine::Scene& scene, engine::Transform& spawnPoint, engine::Transform& mainPlane);
  static void Activate(const MenuFieldParts& parts);
  // The figure of a menu unit (the card's unit, still, in the player's colour)
  // or of a placement ghost (uncoloured, so the free and blocked tints read plainly).
  static void AddFigure(engine::GameObject& object, const UnitCard& card, bool ghost);
};

}  // namespace game
