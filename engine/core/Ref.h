/*
 * Pairs a raw pointer with the life token its target shares, and hands the pointer out only while
 * the token says the target is alive. Each Ref that holds a token counts once in its refs, so
 * every path that copies, moves or drops a token must keep that count exact. The token can outlive
 * the target, which lets a Ref detect the death without touching freed memory.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/RefTarget.h"

namespace engine {

// A weak handle: reads as null once its target is destroyed. Use it for every
// reference that may outlive what it points at.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    // Goes through Get, so converting a Ref whose target is dead gives an empty one that no longer
    // shares its identity.
    Reset(other.Get());
  }
  // Copies the token even when the target is dead, so the copy still compares equal and hashes
  // alike.
  Ref(const Ref& other) : m_ptr(other.m_ptr), m_token(other.m_token) { Retain(); }
  // The source's count passes to this Ref, so refs stays unchanged and the source must be emptied.
  Ref(Ref&& other) noexcept : m_ptr(other.m_ptr), m_token(other.m_token) {
    other.m_ptr = nullptr;
    other.m_token = nullptr;
  }
  Ref& operator=(const Ref& other) {
    // On self-assignment Release would clear the fields before they are read.
    if (this != &other) {
      Release();
      m_ptr = other.m_ptr;
      m_token = other.m_token;
      Retain();
    }
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      Release();
      m_ptr = std::exchange(other.m_ptr, nullptr);
      m_token = std::exchange(other.m_token, nullptr);
    }
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Release();
    return *this;
  }
  ~Ref() { Release(); }

  T* Get() const { return (m_token && m_token->alive) ? m_ptr : nullptr; }
  T* operator->() const { return Get(); }
  // Dereferences null when the target is gone, so check the Ref first.
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  const void* Identity() const { return m_token; }

  // Identity survives the target's death, so a Ref stays a valid map key.
  friend bool operator==(const Ref& a, const Ref& b) { return a.m_ptr == b.m_ptr && a.m_token == b.m_token; }
  // True for a dead target as well as an empty Ref, although those two differ when compared with
  // each other.
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  void Reset(T* target) {
    Release();
    if (!target) return;
    m_ptr = target;
    m_token = static_cast<RefTarget*>(target)->AcquireLifeToken();
    Retain();
  }
  void Retain() {
    if (m_token) ++m_token->refs;
  }
  void Release() {
    // While the target lives it keeps the token even at zero refs, ready for the next Ref; only a
    // dead target's token is freed here.
    if (m_token && --m_token->refs == 0 && !m_token->alive) RefTarget::FreeLifeToken(m_token);
    m_token = nullptr;
    m_ptr = nullptr;
  }

  T* m_ptr = nullptr;
  detail::LifeToken* m_token = nullptr;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  // Hashing the token rather than Get keeps a key in its bucket after the target dies.
  std::size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<const void*>()(r.Identity()); }
};
