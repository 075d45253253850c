#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/core/UnitCard.h"

namespace engine {
class ObjectPool;
}

namespace game {

class Faction;

// The unit pools of the current scene: one engine::ObjectPool per card, on a
// scene object named after the card, so summoning reuses objects instead of
// building them during the battle.
class PoolInitializer {
 public:
  static constexpr int CopiesPerOccurrence = 10;

  // For every faction in order and every card of its deck in order: the pool
  // made for that card in this call (or a new one) gets the card's template
  // and 10 more copies to preload. A card that occurs in two decks, or twice
  // in one, gets one pool with 10 copies per occurrence. Then every pool
  // creates its copies at once, inactive.
  static void CreateUnitsPool(const std::vector<engine::Ref<Faction>>& factions);

  // The newest live pool of this template path, or null.
  static engine::ObjectPool* FindPool(std::string_view templatePath);
  // FindPool, or a new empty pool named after the card (summons of cards
  // outside the decks: lucky blocks, tutorials, the menu).
  static engine::ObjectPool& GetOrCreatePool(const UnitCard& card, std::shared_ptr<const engine::Template> tmpl);

  // The card's template through the scene's resource cache, or straight from
  // the resources when the scene has no cache. Null when it does not exist.
  static std::shared_ptr<const engine::Template> LoadUnitTemplate(const UnitCard& card);

 private:
  static engine::ObjectPool& CreatePool(const UnitCard& card, std::shared_ptr<const engine::Template> tmpl);
  static void ReportMissingTemplate(const UnitCard& card);

  static inline std::vector<engine::Ref<engine::ObjectPool>> s_pools;
};

}  // namespace game
