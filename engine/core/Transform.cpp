/*
 * Computes world poses on request by walking the parent links, and stores world values as local
 * ones by undoing the parents' levels. No world pose is cached here, so a moved parent leaves its
 * children's local values untouched. Changes go through NoteChange, which reaches the pose store
 * only if a watch sits on this transform or below it, so the watch counts must follow every change
 * of parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform::Transform(GameObject& owner, PoseStore& store, PoseStore::Slot slot)
    : m_slot(slot), m_store(&store), m_gameObject(&owner) {}
Transform::~Transform() = default;

Vec3 Transform::Position() const { return Parent() ? Parent()->TransformPoint(m_localPosition) : m_localPosition; }

Quat Transform::Rotation() const { return Parent() ? Parent()->Rotation() * m_localRotation : m_localRotation; }

// Multiplies the scales axis by axis and ignores the rotations between levels, so a rotated child
// of an unevenly scaled parent gets only an approximation.
Vec3 Transform::LossyScale() const {
  return Parent() ? Vec3::Scale(Parent()->LossyScale(), m_localScale) : m_localScale;
}

void Transform::WorldPose(Vec3& position, Quat& rotation, Vec3& lossyScale) const {
  if (!Parent()) {
    position = m_localPosition;
    rotation = m_localRotation;
    lossyScale = m_localScale;
    return;
  }
  // The chain from here to the root; deeper ones take the three walks.
  constexpr int kMaxDepth = 16;
  const Transform* chain[kMaxDepth];
  int depth = 0;
  for (const Transform* t = this; t; t = t->Parent()) {
    // Sixteen levels still fit; a seventeenth falls back to the separate calls.
    if (depth == kMaxDepth) {
      position = Position();
      rotation = Rotation();
      lossyScale = LossyScale();
      return;
    }
    chain[depth++] = t;
  }
  // The same order of operations as the separate calls: points go up from
  // here, rotations and scales compose from the root down.
  Vec3 p = m_localPosition;
  // Starts at 1 because the local position is already in the parent's space.
  for (int i = 1; i < depth; ++i) p = chain[i]->ToParentSpace(p);
  Quat r = chain[depth - 1]->m_localRotation;
  Vec3 s = chain[depth - 1]->m_localScale;
  for (int i = depth - 2; i >= 0; --i) {
    r = r * chain[i]->m_localRotation;
    s = Vec3::Scale(s, chain[i]->m_localScale);
  }
  position = p;
  rotation = r;
  lossyScale = s;
}

void Transform::SetPosition(Vec3 world) {
  m_localPosition = Parent() ? Parent()->InverseTransformPoint(world) : world;
  NoteChange();
}

void Transform::AddToWatchedBelowOfAncestors(std::int64_t delta) {
  for (Transform* t = Parent(); t; t = t->Parent()) {
    // The signed 64-bit detour lets a negative delta lower the unsigned count: 5 with a delta of
    // -2 becomes 3.
    t->m_watchedBelow = static_cast<std::uint32_t>(static_cast<std::int64_t>(t->m_watchedBelow) + delta);
  }
}

void Transform::SetRotation(Quat world) {
  // The world rotation is the parent's times the local one, so the parent's inverse has to be
  // applied from the left.
  m_localRotation = (Parent() ? Parent()->Rotation().Inverse() * world : world).Normalized();
  RefreshTrivial();
}

void Transform::SetPositionAndRotation(Vec3 world, Quat rotation) {
  SetPosition(world);
  SetRotation(rotation);
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
  Vec3 d = worldTarget - Position();
  // Within about a millionth of a unit there is no usable direction, so the rotation stays as it
  // is.
  if (d.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(d, up));
}

// Walks up once, applying each level's own pose: linear in the depth, and
// exact for any combination of rotations and scales.
Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = local;
  for (const Transform* t = this; t; t = t->Parent()) p = t->ToParentSpace(p);
  return p;
}

Vec3 Transform::FromParentSpace(Vec3 p) const {
  // Undoes ToParentSpace in reverse order: first the shift, then the rotation, then the scale.
  p -= m_localPosition;
  if (Trivial()) return p;
  p = m_localRotation.Inverse() * p;
  // An axis scaled to zero cannot be undone; it yields 0 instead of infinity or NaN.
  auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
  return {safeDiv(p.x, m_localScale.x), safeDiv(p.y, m_localScale.y), safeDiv(p.z, m_localScale.z)};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // Undo the levels from the root down to this one.
  constexpr int kMaxDepth = 64;
  const Transform* chain[kMaxDepth];
  int depth = 0;
  for (const Transform* t = this; t && depth < kMaxDepth; t = t->Parent()) chain[depth++] = t;
  Vec3 p = world;
  for (int i = depth - 1; i >= 0; --i) p = chain[i]->FromParentSpace(p);
  return p;
}

Transform& Transform::Child(std::size_t index) const { return m_children[index]->GetTransform(); }

Transform* Transform::Find(std::string_view childName) const {
  for (const auto& c : m_children) {
    if (c->Name() == childName) return &c->GetTransform();
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->Parent()) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->Parent()) t = t->Parent();
  return *t;
}

std::size_t Transform::SiblingIndex() const {
  if (Parent()) {
    auto& v = Parent()->m_children;
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (v[i].get() == m_gameObject) return i;
    }
    return 0;
  }
  Scene& scene = m_gameObject->GetScene();
  for (std::size_t i = 0; i < scene.m_roots.size(); ++i) {
    if (scene.m_roots[i].get() == m_gameObject) return i;
  }
  return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
  auto& v = Parent() ? Parent()->m_children : m_gameObject->GetScene().m_roots;
  std::size_t from = SiblingIndex();
  // This also catches an empty list, where size() - 1 below would wrap around.
  if (from >= v.size()) return;
  index = std::min(index, v.size() - 1);
  auto owned = std::move(v[from]);
  v.erase(v.begin() + static_cast<std::ptrdiff_t>(from));
  // The index counts in the list after the removal: moving A to 2 in A B C D leaves B C D, then
  // gives B C A D.
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == Parent()) return;
  // IsChildOf counts the transform itself, so parenting an object to itself is refused here as
  // well.
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // Both are read before the link changes, since they are computed through the current parent.
  Vec3 worldPos = Position();
  Quat worldRot = Rotation();

  // The watches of this subtree move with it.
  const std::uint32_t watches = WatchesHereAndBelow();
  // The old ancestors must be reduced while the old link still stands; the same count is added to
  // the new ones after relinking.
  if (watches) AddToWatchedBelowOfAncestors(-static_cast<std::int64_t>(watches));
  // Owns the object while it is in neither list.
  std::unique_ptr<GameObject> owned;
  if (Parent()) {
    auto& v = Parent()->m_children;
    auto it = std::find_if(v.begin(), v.end(), [this](const auto& c) { return c.get() == m_gameObject; });
    owned = std::move(*it);
    v.erase(it);
  } else {
    owned = m_gameObject->GetScene().ReleaseRoot(*m_gameObject);
  }
  SetParentLink(parent);
  if (watches) AddToWatchedBelowOfAncestors(watches);
  NoteChange();
  if (parent) {
    Scene& target = parent->GetGameObject().GetScene();
    if (&target != &m_gameObject->GetScene()) {
      m_gameObject->MoveToScene(target);  // the pose stays in its store
    }
    parent->m_children.push_back(std::move(owned));
  } else {
    m_gameObject->GetScene().AdoptRoot(std::move(owned));
  }
  // The local scale is kept, so the world scale follows the new parent. With plain shifts, a child
  // at world x 13 moved under a parent at 4 gets local x 9.
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  m_gameObject->RefreshActivation();
}

}  // namespace engine
