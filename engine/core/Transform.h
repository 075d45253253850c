#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ObjectAllocator.h"
#include "engine/core/PoseStore.h"
#include "engine/core/Quat.h"
#include "engine/core/RefTarget.h"
#include "engine/core/Vec3.h"

namespace engine {

class GameObject;
class Scene;

// Position, rotation and scale of a GameObject, and the owner of its children.
// Local values are relative to the parent; world values are computed on request.
// The pose itself lives in the scene's PoseStore; the transform is its face.
class Transform : public RefTarget {
 public:
  // Owned objects; short lists (most objects have a few children) stay out of the heap.
  using ChildList = std::vector<std::unique_ptr<GameObject>, ObjectAllocator<std::unique_ptr<GameObject>>>;

  Transform(GameObject& owner, PoseStore& poses);
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform() override;

  GameObject& GetGameObject() const { return *m_gameObject; }

  Vec3 LocalPosition() const { return m_poses->LocalPosition(m_slot); }
  Quat LocalRotation() const { return m_poses->LocalRotation(m_slot); }
  Vec3 LocalScale() const { return m_poses->LocalScale(m_slot); }
  void SetLocalPosition(Vec3 p) { m_poses->SetLocalPosition(m_slot, p); }
  void SetLocalRotation(Quat q) { m_poses->SetLocalRotation(m_slot, q); }
  void SetLocalScale(Vec3 s) { m_poses->SetLocalScale(m_slot, s); }
  Vec3 LocalEulerAngles() const { return LocalRotation().EulerAngles(); }
  void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }

  Vec3 Position() const { return m_poses->WorldPosition(m_slot); }
  Quat Rotation() const { return m_poses->WorldRotation(m_slot); }
  Vec3 LossyScale() const { return m_poses->LossyScale(m_slot); }
  // Position(), Rotation() and LossyScale() from one walk up the hierarchy, to
  // the bit the same as the three calls: for code that wants all three of
  // many transforms.
  void WorldPose(Vec3& position, Quat& rotation, Vec3& lossyScale) const {
    m_poses->WorldPose(m_slot, position, rotation, lossyScale);
  }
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
  void Rotate(Vec3 eulerDegrees) { SetLocalRotation(LocalRotation() * Quat::Euler(eulerDegrees)); }
  void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());
  void LookAt(const Transform& target, Vec3 up = Vec3::Up()) { LookAt(target.Position(), up); }

  Vec3 TransformPoint(Vec3 local) const { return m_poses->TransformPoint(m_slot, local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return m_poses->InverseTransformPoint(m_slot, world); }
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }

  Transform* Parent() const { return m_poses->OwnerOf(m_poses->Parent(m_slot)); }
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

  // Where the pose lives, for systems that walk many: the handle goes stale
  // when the pose ends or moves to another scene's store.
  PoseStore& Poses() const { return *m_poses; }
  PoseHandle Pose() const { return m_poses->HandleOf(m_slot); }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;

  // Moves the pose of this subtree into another scene's store.
  void MovePosesTo(PoseStore& target, PoseStore::Slot targetParent = PoseStore::kNone);

  PoseStore* m_poses;  // the scene's; outlives its objects
  PoseStore::Slot m_slot;
  GameObject* m_gameObject;  // owner
  ChildList m_children;
};

}  // namespace engine
