/*
 * Hands out inactive copies of a template and takes them back. Spawn pops the free list and
 * creates an instance only when no live one is left there; Despawn checks the instance's marker
 * and pushes it back. The marker carries the owning pool and the in-use flag, while m_all refers
 * to the instances whether free or in use.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/IPoolable.h"
#include "engine/pool/PooledInstance.h"

namespace engine {
namespace {

template <class Fn>
void ForEachPoolable(GameObject& object, Fn fn) {
  std::vector<IPoolable*> poolables;
  object.GetComponentsInChildren<IPoolable>(poolables, true);
  for (IPoolable* p : poolables) fn(*p);
}

}  // namespace

GameObject* ObjectPool::CreateInstance() {
  if (!m_template) {
    Log::Error("Pool has no template", &GetGameObject());
    return nullptr;
  }
  GameObject& instance = GameObject::InstantiateInactive(*m_template, &GetTransform());
  PooledInstance& marker = instance.AddComponent<PooledInstance>();
  marker.m_pool = *this;
  m_all.emplace_back(instance);
  return &instance;
}

void ObjectPool::Preload() {
  // Dead references would count towards the preload target and leave the pool short of live
  // instances.
  Prune();
  while (static_cast<int>(m_all.size()) < m_preloadCount) {
    GameObject* instance = CreateInstance();
    if (!instance) return;
    m_free.emplace_back(*instance);
  }
}

GameObject* ObjectPool::Spawn(Vec3 position, Quat rotation) {
  GameObject* instance = nullptr;
  // Free instances may have been destroyed elsewhere; their references yield null and are
  // discarded until a live one turns up.
  while (!m_free.empty() && !instance) {
    instance = m_free.back().Get();
    m_free.pop_back();
  }
  if (!instance) instance = CreateInstance();
  if (!instance) return nullptr;
  instance->GetTransform().SetPositionAndRotation(position, rotation);
  if (auto* marker = instance->GetComponent<PooledInstance>()) marker->m_inUse = true;
  instance->SetActive(true);
  // Runs after the pose is set and the object activated, so OnSpawned sees both.
  ForEachPoolable(*instance, [](IPoolable& p) { p.OnSpawned(); });
  return instance;
}

bool ObjectPool::Despawn(GameObject& instance) {
  auto* marker = instance.GetComponent<PooledInstance>();
  if (!marker || marker->Pool() != this) {
    Log::Error("Object does not belong to this pool", &instance);
    return false;
  }
  if (!marker->m_inUse) return true;  // already back
  // Cleared before the callbacks, so an OnDespawned that despawns the same object again returns
  // early instead of putting it on the free list twice.
  marker->m_inUse = false;
  ForEachPoolable(instance, [](IPoolable& p) { p.OnDespawned(); });
  instance.SetActive(false);
  m_free.emplace_back(instance);
  return true;
}

bool ObjectPool::DespawnToOwner(GameObject& instance) {
  auto* marker = instance.GetComponent<PooledInstance>();
  if (!marker || !marker->Pool()) return false;
  return marker->Pool()->Despawn(instance);
}

std::size_t ObjectPool::TotalCount() const {
  return static_cast<std::size_t>(std::count_if(m_all.begin(), m_all.end(), [](const auto& r) { return r.IsAlive(); }));
}

void ObjectPool::Prune() {
  std::erase_if(m_all, [](const Ref<GameObject>& r) { return !r.IsAlive(); });
  std::erase_if(m_free, [](const Ref<GameObject>& r) { return !r.IsAlive(); });
}

}  // namespace engine
