/*
 * Turns one options struct into the scene objects a two-sided battle starts from. MakeFaction
 * fills in a side's layer masks and deck, PlaceSide puts a king or a main building on the field,
 * and AddBattleSetup stores the results on one GameSetuper. Index 0 and "left" stand for the
 * player throughout, index 1 and "right" for the bot.
 */
#include "game/content/BattleSetup.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "game/content/GameSetuper.h"
#include "game/core/GlobalConstants.h"
#include "game/match/Faction.h"
#include "game/units/Unit.h"

namespace game {
namespace {

constexpr int kPlayerLayer = GlobalConstants::layer_Faction1;
constexpr int kBotLayer = GlobalConstants::layer_Faction1 + 1;
constexpr int kNeutralLayer = GlobalConstants::layer_Faction1 - 1;

// The deck comes in by value, so the caller's options keep their own list. A side counts only its
// own layer as allied.
std::unique_ptr<Faction> MakeFaction(int layer, int enemyLayer, FactionColor color, std::vector<UnitCardPtr> deck) {
  auto faction = std::make_unique<Faction>();
  faction->Layer = engine::LayerBit(layer);
  faction->EnemiesLayers = engine::LayerBit(enemyLayer);
  faction->AlliesLayers = faction->Layer;
  faction->factionColor = color;
  faction->deck = std::move(deck);
  return faction;
}

// The king options borrow a pointer into side.centerPoint, so side must outlive the AddKing call.
// Without a king, spawnZone and centerPoint go unused.
BattleBase PlaceSide(int factionIndex, const BattleSideOptions& side) {
  if (!side.king) return AddMainBuilding(factionIndex, side.basePosition, side.yawDegrees);
  KingOptions king;
  king.spawnZone = side.spawnZone;
  if (side.centerPoint) king.centerPoint = &*side.centerPoint;
  return AddKing(factionIndex, side.basePosition, side.yawDegrees, king);
}

// Null for a base without a unit, so the setuper's two building fields can be null.
engine::Transform* UnitTransformOf(const BattleBase& base) { return base.unit ? &base.unit->UnitTransform() : nullptr; }

}  // namespace

BattleSetup AddBattleSetup(engine::Scene& scene, const BattleSetupOptions& options) {
  BattleSetup setup;
  auto& setuper = scene.CreateGameObject("Game Setuper").AddComponent<GameSetuper>();
  setuper.currentMode = options.mode;
  setuper.enableAI = options.enableAI;
  setuper.isTutorial = options.isTutorial;
  setuper.mainPlane = options.mainPlane;
  setuper.players.push_back(MakeFaction(kPlayerLayer, kBotLayer, FactionColor::Blue, options.player.deck));
  setuper.bots.push_back(MakeFaction(kBotLayer, kPlayerLayer, FactionColor::Red, options.bot.deck));
  // Neither main side has the neutral layer in its enemy mask.
  if (options.neutrals) setuper.neutral = MakeFaction(kNeutralLayer, 0, FactionColor::White, {});
  setuper.leftControllerRoot = scene.CreateGameObject("Player Controller").GetTransform();
  setuper.rightControllerRoot = scene.CreateGameObject("Bot Controller").GetTransform();
  setup.player = PlaceSide(0, options.player);
  setup.bot = PlaceSide(1, options.bot);
  setuper.leftMainBuilding = UnitTransformOf(setup.player);
  setuper.rightMainBuilding = UnitTransformOf(setup.bot);
  setup.setuper = &setuper;
  return setup;
}

}  // namespace game
