#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Scene;
}

namespace game {

// A battle map of the kings mode: a field along z with the player's king at
// -z and the bot's at +z, obstacles between them, and places for mines and
// neutral creatures. The camera looks at the field from the side (+x), so
// the player's army marches left to right.
struct BattleMapLayout {
  struct Wall {
    engine::Vec3 centre;  // on the ground
    engine::Vec3 size;
  };
  std::string sceneName;  // as the settings' battle levels name it
  std::string title;      // shown to the player
  float length = 44.f;  // along z
  float width = 20.f;   // along x
  engine::Color ground{0.33f, 0.58f, 0.27f, 1.f};
  std::vector<Wall> walls;
  std::vector<engine::Vec3> oreDeposits;   // one side's; mirrored for the other
  std::vector<engine::Vec3> neutralPoints;
};

class BattleMaps {
 public:
  static constexpr int MainPlaneLayer = 13;
  static constexpr int ObstacleLayer = 9;
  static constexpr engine::LayerMask ObstacleLayers = (engine::LayerMask{1} << 9) | (engine::LayerMask{1} << 16);
  static constexpr float KingDistanceFromEnd = 4.f;

  static const std::vector<BattleMapLayout>& Layouts();
  static const BattleMapLayout* Find(const std::string& sceneName);
  static bool IsBattleMap(const std::string& sceneName);
  // Where a side's king stands: side 0 (the player) at -z.
  static engine::Vec3 KingPosition(const BattleMapLayout& layout, int side);
  static void Build(engine::Scene& scene, const BattleMapLayout& layout);
};

// Registers every map as a scene under its name.
void RegisterBattleMaps();

}  // namespace game
