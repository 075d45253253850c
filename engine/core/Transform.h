#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/CacheLine.h"
#include "engine/core/ObjectAllocator.h"
#include "engine/core/PoseHandle.h"
#include "engine/core/PoseStore.h"
#include "engine/core/Quat.h"
#include "engine/core/RefTarget.h"
#include "engine/core/Vec3.h"

namespace engine {

class GameObject;
class Scene;

// Position, rotation and scale of a GameObject, and the owner of its children.
// Local values are relative to the parent; world values are computed on request.
// Transforms live in their scene's PoseStore, two cache lines each: the first
// holds what a walk up the hierarchy reads.
class alignas(2 * kCacheLineBytes) Transform : public RefTarget {
 public:
  // Owned objects; short lists (most objects have a few children) stay out of the heap.
  using ChildList = std::vector<std::unique_ptr<GameObject>, ObjectAllocator<std::unique_ptr<GameObject>>>;

  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform() override;

  GameObject& GetGameObject() const { return *m_gameObject; }

  Vec3 LocalPosition() const { return m_localPosition; }
  Quat LocalRotation() const { return m_localRotation; }
  Vec3 LocalScale() const { return m_localScale; }
  void SetLocalPosition(Vec3 p) {
    m_localPosition = p;
    NoteChange();
  }
  void SetLocalRotation(Quat q) {
    m_localRotation = q.Normalized();
    RefreshTrivial();
  }
  void SetLocalScale(Vec3 s) {
    m_localScale = s;
    RefreshTrivial();
  }
  Vec3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }

  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 LossyScale() const;
  // Position(), Rotation() and LossyScale() from one walk up the hierarchy, to
  // the bit the same as the three calls: for code that wants all three of
  // many transforms.
  void WorldPose(Vec3& position, Quat& rotation, Vec3& lossyScale) const;
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  void SetPositionAndRotation(Vec3 world, Quat rotation);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }

  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  void SetForward(Vec3 forward) { SetRotation(Quat::LookRotation(forward)); }

  void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
  // Rotates about the object's own axes by Euler degrees.
  void Rotate(Vec3 eulerDegrees) { SetLocalRotation(m_localRotation * Quat::Euler(eulerDegrees)); }
  void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());
  void LookAt(const Transform& target, Vec3 up = Vec3::Up()) { LookAt(target.Position(), up); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }

  Transform* Parent() const { return reinterpret_cast<Transform*>(m_parentAndTrivial & ~kTrivialBit); }
  // Moves this object under `parent` (or to its scene's roots when null).
  // With worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t ChildCount() const { return m_children.size(); }
  Transform& Child(std::size_t index) const;
  Transform* Find(std::string_view childName) const;  // direct children only
  bool IsChildOf(const Transform& ancestor) const;
  Transform& Root();
  void SetSiblingIndex(std::size_t index);
  std::size_t SiblingIndex() const;

  // Where the pose lives, for systems that keep handles instead of pointers.
  PoseStore& Poses() const { return *m_store; }
  PoseHandle Handle() const { return {m_slot, m_store->m_generations[m_slot]}; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  friend class PoseStore;

  Transform(GameObject& owner, PoseStore& store, PoseStore::Slot slot);

  // The first line, after the base: what a walk up the hierarchy reads.
  // The parent (non-owning; it owns us), with the trivial flag in the low bit,
  // free since transforms lie on 128-byte bounds: unrotated and unscaled, a
  // point only shifts through this level.
  std::uintptr_t m_parentAndTrivial = kTrivialBit;
  Vec3 m_localPosition{};
  Quat m_localRotation{};
  Vec3 m_localScale = Vec3::One();
  // The rest: the watches, which every move reads, and the structure.
  std::uint16_t m_watches = 0;
  std::uint32_t m_firstWatch = PoseStore::kNone;
  std::uint32_t m_watchedBelow = 0;  // watches on the transforms below this one
  PoseStore::Slot m_slot;
  PoseStore* m_store;
  GameObject* m_gameObject;  // owner
  ChildList m_children;

  void RefreshTrivial() {
    const bool trivial = m_localRotation == Quat::Identity() && m_localScale == Vec3::One();
    m_parentAndTrivial = (m_parentAndTrivial & ~kTrivialBit) | (trivial ? kTrivialBit : 0);
    NoteChange();
  }
  static constexpr std::uintptr_t kTrivialBit = 1;
  bool Trivial() const { return (m_parentAndTrivial & kTrivialBit) != 0; }
  void SetParentLink(Transform* parent) {
    m_parentAndTrivial = reinterpret_cast<std::uintptr_t>(parent) | (m_parentAndTrivial & kTrivialBit);
  }
  void NoteChange() {
    if (m_firstWatch != PoseStore::kNone || m_watchedBelow != 0) m_store->NoteChangeOf(*this);
  }
  std::uint32_t WatchesHereAndBelow() const { return m_watches + m_watchedBelow; }
  void AddToWatchedBelowOfAncestors(std::int64_t delta);
  // One level of the hierarchy: from this transform's space to its parent's, and back.
  Vec3 ToParentSpace(Vec3 p) const {
    return Trivial() ? p + m_localPosition : m_localRotation * Vec3::Scale(m_localScale, p) + m_localPosition;
  }
  Vec3 FromParentSpace(Vec3 p) const;
};

// Exact on 64-bit hosts; 32-bit WebAssembly has room to spare.
static_assert(sizeof(RefTarget) + sizeof(std::uintptr_t) + 2 * sizeof(Vec3) + sizeof(Quat) <= kCacheLineBytes,
              "a walk up the hierarchy reads one line per level");
static_assert(sizeof(Transform) == 2 * kCacheLineBytes, "a transform spans two lines, side by side in its store");

}  // namespace engine
