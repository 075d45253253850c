#pragma once
#include <string_view>

namespace engine {
class Scene;
}

namespace game {

struct BattleMapLayout;

inline constexpr std::string_view LuckyBlockTemplatePath = "LuckyBlocks/Lucky Block";

// The lucky block and its four effects: a buff of a quarter more maximum
// health for the whole army, an explosion, a handful of gold, a free unit.
void RegisterLuckyBlockTemplates();

// The dropper over the middle of a battle map, where the armies meet; the
// random-event clock's event drops one more.
void AddLuckyBlockSpawn(engine::Scene& scene, const BattleMapLayout& layout);

}  // namespace game
