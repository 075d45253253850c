#pragma once
#include <cstdint>

namespace engine {

namespace detail {
// Shared between a target and the Refs to it. Single-threaded by design, so the
// count is a plain integer.
struct LifeToken {
  bool alive = true;
  std::uint32_t refs = 0;
};
}  // namespace detail

// Base of anything a Ref<T> may point at. The token is created on the first Ref
// and outlives the target for as long as any Ref holds it.
class RefTarget {
 public:
  RefTarget() = default;
  RefTarget(const RefTarget&) : RefTarget() {}
  RefTarget& operator=(const RefTarget&) { return *this; }
  virtual ~RefTarget();

  detail::LifeToken* AcquireLifeToken();
  // For the last holder of a dead target's token.
  static void FreeLifeToken(detail::LifeToken* token);

 private:
  detail::LifeToken* m_token = nullptr;  // shared with Refs; freed by the last holder
};

}  // namespace engine
