#pragma once

namespace engine {

// Components of pooled objects that reset per life implement this.
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual void OnSpawned() {}
  virtual void OnDespawned() {}
};

}  // namespace engine
