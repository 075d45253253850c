// Summoning cost: filling the unit pools for two decks, then summons from the
// warm pools, then whole lives (summon, death, return to the pool).
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/content/GameContent.h"
#include "game/core/CachedResourcesLoader.h"
#include "game/core/CsvDownloader.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/match/PoolInitializer.h"
#include "game/spawning/UnitCardSpawner.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;
using Clock = std::chrono::steady_clock;

double MillisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Turns layer indices into one-bit masks. The shift is on an unsigned 1 because layer 31 sets the
// top bit of a 32-bit value.
std::unique_ptr<game::Faction> MakeFaction(int id, int layer, int enemyLayer) {
  auto faction = std::make_unique<game::Faction>();
  faction->ID = id;
  faction->Layer = 1u << layer;
  faction->EnemiesLayers = 1u << enemyLayer;
  return faction;
}

// Collects cards in the order of the keys, not in that of the settings. A key without a match adds
// nothing, and one with several matches adds each of them. The level is reset on the settings' own
// card, which the deck then points to, so a card named in both decks is shared. The summoning loop
// takes an index modulo the deck's size, so a deck must not end up empty.
std::vector<game::UnitCardPtr> Deck(std::initializer_list<const char*> keys) {
  std::vector<game::UnitCardPtr> deck;
  for (const char* key : keys) {
    for (const auto& card : game::SettingsLoader::GetSettings().AllCards) {
      if (card->unitNameKey == key) {
        card->level = 0;
        deck.push_back(card);
      }
    }
  }
  return deck;
}

}  // namespace

int main() {
  Log::SetPrintLevel(LogLevel::Error);
  Engine engine;
  Random::Seed(3);
  game::RegisterGameContent();
  engine.AddSystem<PhysicsWorld>();
  engine.AddSystem<NavWorld>();
  GameObject::Create("Csv").AddComponent<game::CsvDownloader>();
  GameObject::Create("Ground").AddComponent<NavSurface>(Vec2{80.f, 80.f});
  game::CachedResourcesLoader::New(nullptr);
  auto player = MakeFaction(0, 30, 31);
  auto enemy = MakeFaction(1, 31, 30);
  game::SettingsLoader::GetSettings().Factions = {*player, *enemy};
  player->deck = Deck({"Swordsman", "Archer", "Dog", "Healer", "Brute"});
  enemy->deck = Deck({"Swordsman", "Ninja", "FireMage", "Javelineer", "Hunter"});
  // One frame passes before the first clock reading, so the work done in it stays out of the pool
  // figure.
  engine.Step(kFrame);

  auto start = Clock::now();
  game::PoolInitializer::CreateUnitsPool(game::SettingsLoader::GetSettings().Factions);
  std::printf("spawn pool_fill bodies=100 ms=%.3f\n", MillisSince(start));

  constexpr int kSummons = 200;  // two per preloaded body: the second half is made on demand
  std::vector<game::Unit*> units;
  units.reserve(kSummons);
  start = Clock::now();
  for (int i = 0; i < kSummons; ++i) {
    game::Faction& side = (i % 2) ? *enemy : *player;
    // Halving i moves both sides through their decks together: i = 2 and i = 3 both take card 1,
    // and i = 10 wraps round to card 0. Using i itself would tie the card to the parity that
    // already picks the side.
    const auto& card = side.deck[static_cast<std::size_t>(i / 2) % side.deck.size()];
    units.push_back(game::UnitCardSpawner::SpawnReturn(card, side, {Random::Range(-30.f, 30.f), 0.f, 0.f}));
  }
  std::printf("spawn summons=%d ms_per_summon=%.4f\n", kSummons, MillisSince(start) / kSummons);

  // Ten lives for each of the 200 slots.
  constexpr int kLives = 2000;
  start = Clock::now();
  for (int i = 0; i < kLives; ++i) {
    game::Unit* unit = units[static_cast<std::size_t>(i) % units.size()];
    // Faction and card are read while the unit is still in play, since the replacement is summoned
    // from them after the old one has been given up.
    game::Faction* side = unit->GetFaction();
    game::UnitCardPtr card = unit->CardReference();
    unit->Health()->ApplyDamage(1e6f, nullptr);
    unit->Despawn();
    // The new unit takes over the slot, so the next lap, 200 lives later, works on a unit in play
    // and not on the pointer that was despawned here.
    units[static_cast<std::size_t>(i) % units.size()] =
        game::UnitCardSpawner::SpawnReturn(card, *side, {Random::Range(-30.f, 30.f), 0.f, 0.f});
  }
  // The mean covers the whole cycle of damage, despawn and new summon, so it is not directly
  // comparable with ms_per_summon.
  std::printf("spawn warm_lives=%d ms_per_life=%.4f\n", kLives, MillisSince(start) / kLives);
  return 0;
}
