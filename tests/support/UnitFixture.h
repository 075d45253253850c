#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Vec3.h"
#include "game/core/UnitCard.h"
#include "game/match/Faction.h"
#include "game/units/Unit.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace engine {
class CharacterCollider;
}

namespace game {
class UnitFollowTransformHandler;
class UnitHealth;
}  // namespace game

namespace testing_support {

// A unit built by hand, for tests whose units need parts no roster kind has
// (a recording attack, a mover that only listens): laid out as the unit
// templates are, so the code under test finds every part where it looks.
struct HandBuiltUnitOptions {
  std::string key = "Tester";
  int layer = 0;                     // of the root and the unit object
  game::Faction* faction = nullptr;  // none: set later
  float maxHealth = -1.f;            // below 0: left to InitializeUnit
  float health = -1.f;               // below 0: full
  float pushingResistance = 0.f;
  float colliderRadius = 0.5f;
  float colliderHeight = 2.f;
  engine::Vec3 colliderCenter{};
  bool follow = true;  // the "Follow" anchor with its handler
};

struct HandBuiltUnit {
  engine::GameObject* body = nullptr;   // the unit object, named after the key
  engine::GameObject* brain = nullptr;  // "Brain": empty, for behaviour, mover and attacks
  game::Unit* unit = nullptr;
  game::UnitHealth* health = nullptr;
  engine::CharacterCollider* collider = nullptr;
  engine::Transform* model = nullptr;                  // "Model": facing and animation
  game::UnitFollowTransformHandler* follow = nullptr;  // on "Follow", when asked
};

// Under `root`: the unit object (Unit, UnitHealth, CharacterCollider), then its
// "Brain", "Model" and "Follow" children in the templates' order, wired to the unit.
HandBuiltUnit BuildUnitByHand(engine::GameObject& root, const HandBuiltUnitOptions& options);

// A battlefield for unit tests: the game's settings and balance table loaded
// from assets/, every content template registered, physics and navigation
// systems with a 60 x 60 m walkable plane (layer 13), the scene's resource
// cache, and two factions facing each other along z:
//   Player(): ID 0, layer 30, controller at z = -15 facing +z, blue
//   Enemy():  ID 1, layer 31, controller at z = +15 facing -z, red
// published in GameSettings::Factions (player first) and as UiFaction.
class UnitFixture : public game_tests::GameTest {
 protected:
  static constexpr int kPlayerLayer = 30;
  static constexpr int kEnemyLayer = 31;

  UnitFixture();
  ~UnitFixture() override;

  game::Faction& Player() { return *m_player; }
  game::Faction& Enemy() { return *m_enemy; }

  // The shared card of a roster kind (GameSettings::AllCards), set to `level`.
  game::UnitCardPtr Card(std::string_view key, int level = 0);
  // One unit of the kind through UnitCardSpawner; fails the test (and
  // returns null) when the spawner makes nothing.
  game::Unit* Spawn(std::string_view key, game::Faction& faction, engine::Vec3 position, int level = 0);
  // Pools for the factions' decks, as the battle setup fills them.
  void FillPools();

  engine::GameObject& Ground() { return *m_ground; }

 private:
  std::unique_ptr<game::Faction> MakeFaction(int id, int layer, int enemyLayer, engine::Vec3 controllerPosition,
                                             float controllerYaw, game::FactionColor color);

  std::unique_ptr<game::Faction> m_player;
  std::unique_ptr<game::Faction> m_enemy;
  engine::GameObject* m_ground = nullptr;  // owned by the scene
};

}  // namespace testing_support
