#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class FormationBuildSpawner;
class UnitCard;
class MenuSetuper;

// The 3-D field of the main menu where the player builds the formation: the
// ground, the camera looking across it from the side (the player's half on the
// left), the placement surface of the player's half (shown during a drag), the
// selection marker, the formation spawner and the menu's setup component.
struct MenuFieldParts {
  engine::GameObject* spawnPlane = nullptr;
  engine::GameObject* marker = nullptr;
  FormationBuildSpawner* spawner = nullptr;
  MenuSetuper* setuper = nullptr;
};

class MenuField {
 public:
  // The player's formation root, in world units: the placement area is around it.
  static constexpr float RootDepth = -4.5f;

  // The setuper's object is inactive until its references are wired; call Activate then.
  static MenuFieldParts Build(engine::Scene& scene);
  static void Activate(const MenuFieldParts& parts);
  // The figure of a menu unit (the card's unit, still, in the player's colour)
  // or of a placement ghost (uncoloured, so the free and blocked tints read plainly).
  static void AddFigure(engine::GameObject& object, const UnitCard& card, bool ghost);
};

}  // namespace game
