#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Vec3.h"

namespace engine {

class GameObject;

// Instances of one template, made ahead of time and reused. Instances are
// children of the pool's object and die with it. A spawned instance is active
// at the given pose; a despawned one is inactive and waits for reuse.
class ObjectPool : public Component {
 public:
  void SetTemplate(std::shared_ptr<const Template> tmpl) { m_template = std::move(tmpl); }
  const std::shared_ptr<const Template>& GetTemplate() const { return m_template; }
  int PreloadCount() const { return m_preloadCount; }
  void SetPreloadCount(int count) { m_preloadCount = count < 0 ? 0 : count; }
  void AddPreloadCount(int count) { SetPreloadCount(m_preloadCount + count); }

  // Creates inactive instances until the pool holds its preload count.
  void Preload();
  // Takes a free instance (or makes one) and activates it at the pose.
  // Returns null with a logged error when the pool has no template.
  GameObject* Spawn(Vec3 position, Quat rotation);
  // Deactivates an instance of this pool and keeps it for reuse.
  bool Despawn(GameObject& instance);
  // Despawns through whichever pool made the object; false if none did.
  static bool DespawnToOwner(GameObject& instance);

  std::size_t TotalCount() const;
  std::size_t FreeCount() const { return m_free.size(); }
  std::size_t InUseCount() const { return TotalCount() - FreeCount(); }

 private:
  GameObject* CreateInstance();
  void Prune();

  std::shared_ptr<const Template> m_template;
  int m_preloadCount = 0;
  std::vector<Ref<GameObject>> m_all;
  std::vector<Ref<GameObject>> m_free;
};

}  // namespace engine
