/*
 * Gives the layer numbers and tag strings one spelling as compile-time constants. The layers are
 * plain indices, not bit masks, so a mask that selects layer 9 has to be built as 1 << 9.
 */
#pragma once

namespace game {

// Layers and tags the scenes and the game logic agree on.
struct GlobalConstants {
  static constexpr int layer_ArmyController = 8;
  static constexpr int layer_Obstacles = 9;
  static constexpr int layer_SpawnZone = 10;
  static constexpr int layer_SpawnVisualizationRaycast = 11;
  static constexpr int layer_MainPlane = 13;
  static constexpr int layer_ObstaclesIgnoreRaycast = 16;
  static constexpr int layer_Faction1 = 30;

  static constexpr const char* tag_FactionController = "FactionController";
  static constexpr const char* tag_LuckyBlock = "LuckyBlock";
  static constexpr const char* tag_UiBinPanel = "UiBinPanel";
  static constexpr const char* tag_TrooperUnit = "TrooperUnit";
  static constexpr const char* tag_UnitCard = "UnitCard";
};

}  // namespace game
