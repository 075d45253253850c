/*
 * Keeps a scene's root objects in one owning list that creation, lookup and teardown all work on.
 * New objects are appended first and activated after, while Transform::SetParent moves existing
 * ones in and out through AdoptRoot and ReleaseRoot, passing ownership as a unique_ptr.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : m_name(std::move(name)) {}

Scene::~Scene() {
  // The roots go first because their transforms live in the pose store, which is given up next.
  m_roots.clear();
  PoseStore::Abandon(std::move(m_poses));  // poses moved to other scenes keep it alive
}

GameObject& Scene::CreateGameObject(std::string name) { return AddRoot(std::make_unique<GameObject>(*this, std::move(name))); }

GameObject& Scene::CreateGameObject(std::shared_ptr<const std::string> name) {
  return AddRoot(std::make_unique<GameObject>(*this, std::move(name)));
}

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> owned) {
  GameObject& object = *owned;
  m_roots.push_back(std::move(owned));
  object.RefreshActivation();
  return object;
}

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
  std::function<GameObject*(GameObject&)> search = [&](GameObject& o) -> GameObject* {
    // This prunes the whole subtree, not just the object itself.
    if (!includeInactive && !o.ActiveInHierarchy()) return nullptr;
    // A destroyed object is no match, but its children are still searched.
    if (o.Name() == name && !o.IsDestroyed()) return &o;
    Transform& t = o.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
      if (GameObject* found = search(t.Child(i).GetGameObject())) return found;
    }
    return nullptr;
  };
  for (const auto& root : m_roots) {
    if (GameObject* found = search(*root)) return found;
  }
  return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object) {
  object->m_transform.SetParentLink(nullptr);
  m_roots.push_back(std::move(object));
}

// From the back: the roots that come and go (shots, effects) are the newest,
// while a battle's thousands of units stay put at the front.
std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject& object) {
  auto it = std::find_if(m_roots.rbegin(), m_roots.rend(), [&](const auto& r) { return r.get() == &object; });
  if (it == m_roots.rend()) return nullptr;
  auto owned = std::move(*it);
  // A reverse iterator's base() lies one past its element, so stepping on once gives the forward
  // iterator to the emptied entry.
  m_roots.erase(std::next(it).base());
  return owned;
}

void Scene::DestroyAllNow() {
  for (std::size_t i = 0; i < m_roots.size(); ++i) m_roots[i]->DestroyNow();
  m_roots.clear();
  m_loaded = false;
}

}  // namespace engine
