#pragma once
#include <memory>
#include <string_view>

namespace engine {
class Scene;
}

namespace game {

struct BattleMapLayout;
class SuppleEvent;
class SupplementalEffect;

inline constexpr std::string_view LuckyBlockTemplatePath = "LuckyBlocks/Lucky Block";

// The lucky block and its four effects: a buff of a quarter more maximum
// health for the whole army, an explosion, a handful of gold, a free unit.
void RegisterLuckyBlockTemplates();

// Where the bot's buffs from lucky blocks are raised, for the battle's effect labels.
std::shared_ptr<SuppleEvent> LuckyBuffChannel();
// The buff asset a lucky block grants.
std::shared_ptr<SupplementalEffect> LuckyHealthBuff();

// The dropper over the middle of a battle map, where the armies meet; the
// random-event clock's event drops one more.
void AddLuckyBlockSpawn(engine::Scene& scene, const BattleMapLayout& layout);

}  // namespace game
