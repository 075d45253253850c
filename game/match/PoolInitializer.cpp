/*
 * Prepares unit pools while a battle loads and finds or creates them for later summons.
 * CreateUnitsPool first adds up the copies each card needs, then preloads pool by pool. New pools
 * all come from CreatePool, which also enters them in the static list s_pools; FindPool searches
 * that list by template path. The list outlives a scene, so its handles have to be checked before
 * use.
 */
#include "game/match/PoolInitializer.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/EffectArt.h"
#include "game/core/CachedResourcesLoader.h"
#include "game/match/Faction.h"

namespace game {

std::shared_ptr<const engine::Template> PoolInitializer::LoadUnitTemplate(const UnitCard& card) {
  const std::string path = card.UnitTemplatePath();
  if (CachedResourcesLoader* cache = CachedResourcesLoader::Instance()) return cache->Load<engine::Template>(path);
  return engine::Resources::LoadTemplate(path);
}

void PoolInitializer::ReportMissingTemplate(const UnitCard& card) {
  engine::Log::Error(fmt::format("Unit template '{}' of card '{}' does not exist", card.UnitTemplatePath(), card.name));
}

void PoolInitializer::CreateUnitsPool(const std::vector<engine::Ref<Faction>>& factions) {
  // Local to this call, so pools of an earlier call are not topped up. For a card in two decks the
  // first occurrence creates the pool and the second finds it here, which adds 2 x 10 = 20 copies.
  std::map<const UnitCard*, engine::Ref<engine::ObjectPool>> madeInThisCall;
  std::vector<engine::Ref<engine::ObjectPool>> order;
  for (const engine::Ref<Faction>& factionRef : factions) {
    Faction* faction = factionRef.Get();
    if (!faction) continue;
    for (const UnitCardPtr& card : faction->deck) {
      if (!card) continue;
      engine::Ref<engine::ObjectPool>& pool = madeInThisCall[card.get()];
      std::shared_ptr<const engine::Template> tmpl = LoadUnitTemplate(*card);
      if (!pool) {
        pool = CreatePool(*card, tmpl);
        order.push_back(pool);
      }
      pool->SetTemplate(tmpl);
      if (!tmpl) {
        ReportMissingTemplate(*card);
        continue;  // nothing to copy; summons of this card fail with the same error
      }
      pool->AddPreloadCount(CopiesPerOccurrence);
    }
  }
  // Runs after all decks are counted, so a shared pool is preloaded once with its full total. It
  // walks the order list because the map is sorted by address, which can differ between runs.
  for (const auto& pool : order) {
    if (engine::ObjectPool* p = pool.Get(); p && p->GetTemplate()) p->Preload();
  }
  // The units' shots and effects are drawn on first show; drawing them while
  // the battle loads keeps the first clashes from stalling.
  engine::EffectArt::PrepareAll();
}

engine::ObjectPool* PoolInitializer::FindPool(std::string_view templatePath) {
  // Has to come first: the loop below dereferences the entries without checking them.
  std::erase_if(s_pools, [](const engine::Ref<engine::ObjectPool>& p) { return !p || p->IsDestroyed(); });
  for (auto it = s_pools.rbegin(); it != s_pools.rend(); ++it) {
    const auto& tmpl = (*it)->GetTemplate();
    if (tmpl && tmpl->path == templatePath) return it->Get();
  }
  return nullptr;
}

engine::ObjectPool& PoolInitializer::GetOrCreatePool(const UnitCard& card,
                                                     std::shared_ptr<const engine::Template> tmpl) {
  // Without a template there is no path to search by, so the call goes on to a new pool.
  if (tmpl) {
    if (engine::ObjectPool* pool = FindPool(tmpl->path)) return *pool;
  }
  return CreatePool(card, std::move(tmpl));
}

engine::ObjectPool& PoolInitializer::CreatePool(const UnitCard& card, std::shared_ptr<const engine::Template> tmpl) {
  engine::GameObject& object = engine::GameObject::Create(card.name);
  auto& pool = object.AddComponent<engine::ObjectPool>();
  pool.SetTemplate(std::move(tmpl));
  s_pools.emplace_back(pool);
  return pool;
}

}  // namespace game
