#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class ObjectPool;

// Marks an object as belonging to a pool, so it can be returned by itself.
class PooledInstance : public Component {
 public:
  ObjectPool* Pool() const { return m_pool.Get(); }
  bool InUse() const { return m_inUse; }

 private:
  friend class ObjectPool;
  Ref<ObjectPool> m_pool;
  bool m_inUse = false;
};

}  // namespace engine
