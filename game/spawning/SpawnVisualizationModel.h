#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/UnitCard.h"
#include "game/spawning/ColliderSize.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class GameSettings;

// The see-through ghost of a unit under the finger while a card is dragged:
// a copy of the kind's visualisation model, tinted with the can-spawn or the
// cannot-spawn colour of the global settings after a clearance test against
// the obstacle layers (whatIsObstacleWhenSpawnUnit, triggers included).
//
// The engine has no materials: the ghost look is the tint itself, written to
// the colour of every sprite renderer of the copy (children included).
class SpawnVisualizationModel : public engine::Component {
 public:
  static constexpr float addDist = 0.5f;  // lowest point of the test above the ghost

  ColliderSize colliderSize;  // (0, 0): the test is a point 0.5 above the ghost

  void Initialize(UnitCardPtr card);
  void Show();
  void Hide();
  // Re-tints only when the verdict changed.
  void CheckAndAutoSetSpawnPossibility();
  void SetSpawnPossibility(bool state);

  bool IsSpawnPossible() const { return isSpawnPossible; }
  const UnitCardPtr& Card() const { return unitCard; }
  std::size_t RendererCount() const { return renderers.size(); }

 private:
  bool IsAvailiableForSpawn();
  void SetRendMatColor(engine::Color color);

  UnitCardPtr unitCard;
  std::vector<engine::Ref<engine::SpriteRenderer>> renderers;
  std::uint32_t whatIsObstacle = 0;
  engine::Ref<GameSettings> settings;
  bool isSpawnPossible = false;
  engine::Ref<engine::Transform> tr;
};

}  // namespace game
