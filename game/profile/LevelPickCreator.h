#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/core/LevelConfiguration.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

// Fills the roulette strip: `amount` tiles cycling through the levels from a
// random start, leaving out the level played last ("LastLevel").
class LevelPickCreator : public engine::Component {
 public:
  int amount = 25;
  engine::Template tileTemplate;  // carries a LevelPick
  engine::Ref<engine::Transform> root;
  engine::Ref<engine::RectTransform> center;
  std::vector<LevelConfiguration> levelConfigs;
  std::function<std::string(const LevelConfiguration&)> titleOf;  // the name under a tile; its scene's when unset
  std::vector<engine::Ref<engine::GameObject>> levels;

  // Destroys the tiles of an earlier roulette and makes new ones, in strip order.
  std::vector<engine::GameObject*> CreateObjects();

  // The levels a roulette offers: all but `lastLevel`, unless it is the only one.
  static std::vector<LevelConfiguration> OfferedLevels(const std::vector<LevelConfiguration>& levels,
                                                       const std::string& lastLevel);

 private:
  void DestroyEarlierTiles();
  void RemoveLastLevel();
};

}  // namespace game
