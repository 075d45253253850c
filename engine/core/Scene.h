#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/PoseStore.h"
#include "engine/core/RefTarget.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject;

// Owns its root objects. While a scene is being built its objects stay
// asleep; they wake together, in creation order, when the build ends.
class Scene : public RefTarget {
 public:
  explicit Scene(std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene() override;

  const std::string& Name() const { return m_name; }
  GameObject& CreateGameObject(std::string name);
  GameObject& CreateGameObject(std::shared_ptr<const std::string> name);
  std::size_t RootCount() const { return m_roots.size(); }
  GameObject& Root(std::size_t index) const { return *m_roots[index]; }
  // First object with this name, depth first; active objects only unless asked.
  GameObject* Find(std::string_view name, bool includeInactive = false) const;
  bool IsBuilding() const { return m_building; }
  bool IsLoaded() const { return m_loaded; }
  // The poses of this scene's objects.
  PoseStore& Poses() { return *m_poses; }
  const PoseStore& Poses() const { return *m_poses; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Engine;

  GameObject& AddRoot(std::unique_ptr<GameObject> object);
  void AdoptRoot(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> ReleaseRoot(GameObject& object);
  void DestroyAllNow();

  std::string m_name;
  std::unique_ptr<PoseStore> m_poses = std::make_unique<PoseStore>();  // before the roots: outlives them
  Transform::ChildList m_roots;
  bool m_building = false;
  bool m_loaded = true;
};

}  // namespace engine
