#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform::Transform(GameObject& owner, PoseStore& poses)
    : m_poses(&poses), m_slot(poses.Create(*this).slot), m_gameObject(&owner) {}

Transform::~Transform() { m_poses->Release(m_slot); }

void Transform::SetPosition(Vec3 world) {
  const PoseStore::Slot parent = m_poses->Parent(m_slot);
  m_poses->SetLocalPosition(m_slot, parent == PoseStore::kNone ? world : m_poses->InverseTransformPoint(parent, world));
}

void Transform::SetRotation(Quat world) {
  const PoseStore::Slot parent = m_poses->Parent(m_slot);
  m_poses->SetLocalRotation(m_slot, parent == PoseStore::kNone ? world : m_poses->WorldRotation(parent).Inverse() * world);
}

void Transform::SetPositionAndRotation(Vec3 world, Quat rotation) {
  SetPosition(world);
  SetRotation(rotation);
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
  Vec3 d = worldTarget - Position();
  if (d.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(d, up));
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
  while (Transform* parent = t->Parent()) t = parent;
  return *t;
}

std::size_t Transform::SiblingIndex() const {
  if (Transform* parent = Parent()) {
    auto& v = parent->m_children;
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
  Transform* parent = Parent();
  auto& v = parent ? parent->m_children : m_gameObject->GetScene().m_roots;
  std::size_t from = SiblingIndex();
  if (from >= v.size()) return;
  index = std::min(index, v.size() - 1);
  auto owned = std::move(v[from]);
  v.erase(v.begin() + static_cast<std::ptrdiff_t>(from));
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  Transform* const current = Parent();
  if (parent == current) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  const Vec3 worldPos = Position();
  const Quat worldRot = Rotation();

  std::unique_ptr<GameObject> owned;
  if (current) {
    auto& v = current->m_children;
    auto it = std::find_if(v.begin(), v.end(), [this](const auto& c) { return c.get() == m_gameObject; });
    owned = std::move(*it);
    v.erase(it);
  } else {
    owned = m_gameObject->GetScene().ReleaseRoot(*m_gameObject);
  }
  if (parent) {
    Scene& target = parent->GetGameObject().GetScene();
    if (&target != &m_gameObject->GetScene()) m_gameObject->MoveToScene(target);
    m_poses->SetParent(m_slot, parent->m_slot);
    parent->m_children.push_back(std::move(owned));
  } else {
    m_poses->SetParent(m_slot, PoseStore::kNone);
    m_gameObject->GetScene().AdoptRoot(std::move(owned));
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  m_gameObject->RefreshActivation();
}

void Transform::MovePosesTo(PoseStore& target, PoseStore::Slot targetParent) {
  const PoseStore::Slot moved = m_poses->MoveTo(m_slot, target, targetParent);
  for (auto& child : m_children) child->GetTransform().MovePosesTo(target, moved);
  m_poses->Release(m_slot);
  m_poses = &target;
  m_slot = moved;
}

}  // namespace engine
