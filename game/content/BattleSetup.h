#pragma once
#include <optional>
#include <vector>

#include "engine/core/Vec3.h"
#include "game/content/BattleBases.h"
#include "game/core/UnitCard.h"
#include "game/match/GameMode.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class GameSetuper;
class UnitStartSpawnZone;

// The whole set-up of a one-against-one battle map in one call, for scene
// builders: the GameSetuper (created first, so it wakes first), both
// factions (the player on layer 30 in blue, the bot on layer 31 in red, each
// the other's enemy), their controller objects, and the two bases placed
// after the setup and handed to it.
//
//   void BuildMyMap(engine::Scene& scene) {
//     BattleSetupOptions options;
//     options.player = {.basePosition = {0, 0, -22}, .yawDegrees = 0.f, .spawnZone = &playerZone};
//     options.bot = {.basePosition = {0, 0, 22}, .yawDegrees = 180.f, .spawnZone = &botZone};
//     options.mainPlane = &ground.GetTransform();
//     BattleSetup setup = AddBattleSetup(scene, options);
//     ... setup.setuper->enableAI = false;  // fields may be changed until the scene wakes
//   }
//
// Build the start spawn zones before calling it (the kings initialise them).
struct BattleSideOptions {
  engine::Vec3 basePosition{};
  float yawDegrees = 0.f;  // 0 faces +z
  UnitStartSpawnZone* spawnZone = nullptr;
  bool king = true;                           // false: a main building ("Castle") instead
  std::optional<engine::Vec3> centerPoint{};  // the king's first rally point; none: where it stands
  // The player's deck while no deck was chosen on the deck screen; the bot's
  // is replaced by the bot creation when the AI is on.
  std::vector<UnitCardPtr> deck{};
};

struct BattleSetupOptions {
  BattleSideOptions player;
  BattleSideOptions bot;
  engine::Transform* mainPlane = nullptr;
  GameMode mode = GameMode::KingsMode;
  bool enableAI = true;
  bool isTutorial = false;
  bool neutrals = false;  // a third faction, on layer 29, for creatures of no side
};

struct BattleSetup {
  GameSetuper* setuper = nullptr;  // on the root object "Game Setuper"; owned by the scene
  BattleBase player;
  BattleBase bot;
};

BattleSetup AddBattleSetup(engine::Scene& scene, const BattleSetupOptions& options);

}  // namespace game
