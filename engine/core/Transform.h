#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ObjectAllocator.h"
#include "engine/core/Quat.h"
#include "engine/core/RefTarget.h"
#include "engine/core/TransformChangeLog.h"
#include "engine/core/Vec3.h"

namespace engine {

class GameObject;
class Scene;

// Position, rotation and scale of a GameObject, and the owner of its children.
// Local values are relative to the parent; world values are computed on request.
class Transform : public RefTarget {
 public:
  // Owned objects; short lists (most objects have a few children) stay out of the heap.
  using ChildList = std::vector<std::unique_ptr<GameObject>, ObjectAllocator<std::unique_ptr<GameObject>>>;

  explicit Transform(GameObject& owner);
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

  Transform* Parent() const { return m_parent; }
  // Asks the cache for what Position() and the other walks read of this level.
  void PrefetchPose() const { __builtin_prefetch(PoseAddress()); }
  // Where that lies: callers may keep it as a prefetch hint, never to read.
  const void* PoseAddress() const { return &m_parent; }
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

  // Grows with every change of any transform's pose or parent: a cache of
  // world poses that saw the same count is still exact.
  static std::uint64_t ChangeCount() { return s_changes; }

  static TransformChangeLog& Changes() { return s_changeLog; }
  // One more watch on this transform; `id` names it in the log.
  void Watch(int id);
  void Unwatch();
  // The watcher has taken this transform's change into account.
  void ClearChangeNoted() { m_changeNoted = false; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;

  // What a walk up the hierarchy reads comes first and together: the owning
  // object places it in one cache line (see GameObject).
  Transform* m_parent = nullptr;  // non-owning; the parent owns us
  Vec3 m_localPosition{};
  Quat m_localRotation{};
  Vec3 m_localScale = Vec3::One();
  bool m_trivial = true;       // unrotated and unscaled: a point only shifts through this level
  bool m_changeNoted = false;  // already in the change log
  std::uint16_t m_watchers = 0;
  std::int32_t m_watchId = -1;
  std::uint32_t m_watchedBelow = 0;  // watches on the transforms below this one
  GameObject* m_gameObject;          // owner
  ChildList m_children;

  inline static std::uint64_t s_changes = 0;
  static TransformChangeLog s_changeLog;

  void RefreshTrivial() {
    m_trivial = m_localRotation == Quat::Identity() && m_localScale == Vec3::One();
    NoteChange();
  }
  void NoteChange() {
    ++s_changes;
    if (m_watchers != 0 || m_watchedBelow != 0) NoteWatchedChange();
  }
  void NoteWatchedChange();
  std::uint32_t WatchesHereAndBelow() const { return m_watchers + m_watchedBelow; }
  void AddToWatchedBelowOfAncestors(std::int64_t delta);
  // One level of the hierarchy: from this transform's space to its parent's, and back.
  Vec3 ToParentSpace(Vec3 p) const {
    return m_trivial ? p + m_localPosition : m_localRotation * Vec3::Scale(m_localScale, p) + m_localPosition;
  }
  Vec3 FromParentSpace(Vec3 p) const;
};

}  // namespace engine
