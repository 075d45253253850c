/*
 * Creates game objects, keeps their components awake or asleep, and tears them down. The central
 * state is m_live: RefreshActivation derives it from the parent and the object's own flags, then
 * passes it to the components and down the child tree. Creation, template building, SetActive and
 * destruction all change a flag or link first and then refresh. Destroy only queues a request,
 * which the engine later carries out through DestroyNow.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : m_name(std::move(name)), m_transform(scene.Poses().Create(*this)), m_scene(&scene) {}

GameObject::GameObject(Scene& scene, SharedName name)
    : m_sharedName(std::move(name)), m_transform(scene.Poses().Create(*this)), m_scene(&scene) {}

GameObject::~GameObject() {
  // Children first, then components, so nothing sees a half-dead parent.
  m_transform.m_children.clear();
  m_components.clear();
  // The store takes the transform back last, because the child list cleared above lives inside it.
  m_transform.m_store->Destroy(m_transform);
}

GameObject& GameObject::Create(std::string name, Transform* parent) { return CreateNamed(std::move(name), parent); }

GameObject& GameObject::Create(SharedName name, Transform* parent) { return CreateNamed(std::move(name), parent); }

template <class NameArg>
GameObject& GameObject::CreateNamed(NameArg name, Transform* parent) {
  if (parent) {
    Scene& scene = parent->GetGameObject().GetScene();
    auto owned = std::make_unique<GameObject>(scene, std::move(name));
    GameObject& object = *owned;
    // The link to the parent must be in place before RefreshActivation, which reads the parent's
    // live state through it.
    object.m_transform.SetParentLink(parent);
    parent->m_children.push_back(std::move(owned));
    object.RefreshActivation();
    return object;
  }
  return Engine::Get().ActiveScene().CreateGameObject(std::move(name));
}

GameObject& GameObject::Instantiate(const Template& tmpl, Vec3 position, Quat rotation, Transform* parent) {
  GameObject& object = Create(tmpl.SharedPath(), parent);
  // Create may already have made the object live. This flag and the refresh turn that off, so
  // components attached by the builder, and children it creates beneath the object, stay asleep
  // until the final refresh.
  object.m_constructing = true;
  object.RefreshActivation();
  object.m_transform.SetPositionAndRotation(position, rotation);
  if (tmpl.build) tmpl.build(object);
  // The pose is set before the build so that the builder can read it, and again here in case the
  // builder moved the object.
  object.m_transform.SetPositionAndRotation(position, rotation);
  object.m_constructing = false;
  object.RefreshActivation();
  return object;
}

GameObject& GameObject::InstantiateInactive(const Template& tmpl, Transform* parent) {
  GameObject& object = Create(tmpl.SharedPath(), parent);
  object.m_activeSelf = false;
  object.RefreshActivation();
  if (tmpl.build) tmpl.build(object);
  object.m_activeSelf = false;  // a builder may not wake it early
  object.RefreshActivation();
  return object;
}

GameObject& GameObject::Instantiate(const Template& tmpl, Transform* parent) {
  Vec3 p = parent ? parent->Position() : Vec3{};
  Quat r = parent ? parent->Rotation() : Quat{};
  return Instantiate(tmpl, p, r, parent);
}

void GameObject::Destroy(GameObject& object) { Engine::Get().QueueDestroy(object); }
void GameObject::Destroy(Component& component) { Engine::Get().QueueDestroy(component); }

void GameObject::DontDestroyOnLoad(GameObject& object) {
  // Given a child, this moves the whole tree it belongs to, since scenes own only roots.
  Transform& root = object.m_transform.Root();
  GameObject& rootObject = root.GetGameObject();
  Scene& persistent = Engine::Get().PersistentScene();
  if (&rootObject.GetScene() == &persistent) return;
  // ReleaseRoot hands over the owning pointer; it must be held until AdoptRoot takes it, or the
  // tree would be destroyed here.
  auto owned = rootObject.GetScene().ReleaseRoot(rootObject);
  rootObject.MoveToScene(persistent);
  persistent.AdoptRoot(std::move(owned));
}

void GameObject::MoveToScene(Scene& scene) {
  m_scene = &scene;
  for (auto& child : m_transform.m_children) child->MoveToScene(scene);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer must be between 0 and 31", this);
    return;
  }
  if (m_layer == layer) return;
  m_layer = layer;
  for (const auto& c : m_components) c->OnLayerChanged();
}

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (auto& child : m_transform.m_children) child->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
  // Only the object's own flag is compared and set. Under an inactive parent, SetActive(true)
  // wakes nothing yet; the parent's later refresh does.
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  RefreshActivation();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // Both back links are set before SyncLifecycle, whose hooks may use them. On a live object the
  // component is brought to life within this call.
  component->m_gameObject = this;
  component->m_transform = &m_transform;
  Component& c = *component;
  m_components.push_back(std::move(component));
  c.SyncLifecycle(m_live);
}

bool GameObject::ParentLive() const {
  if (Transform* p = m_transform.Parent()) return p->GetGameObject().m_live;
  // A root has no parent to ask, so it counts as live unless its scene is still being built.
  return !m_scene->IsBuilding();
}

void GameObject::RefreshActivation() { RefreshActivation(ParentLive()); }

void GameObject::RefreshActivation(bool parentLive) {
  const bool live = parentLive && m_activeSelf && !m_constructing && !m_dying;
  m_live = live;
  // Index loops: a hook may add components or children while we walk.
  for (std::size_t i = 0; i < m_components.size(); ++i) {
    // Passes m_live, not the local result, because a hook may change it. If the first component's
    // hook calls SetActive(false), the nested refresh clears m_live, and the rest of this walk
    // then keeps the others asleep instead of waking them again.
    m_components[i]->SyncLifecycle(m_live);
  }
  for (std::size_t i = 0; i < m_transform.m_children.size(); ++i) {
    m_transform.m_children[i]->RefreshActivation(m_live);
  }
}

void GameObject::DestroyNow() {
  // Disable the whole subtree first (OnDisable), then OnDestroy on everything that woke.
  m_destroyPending = true;
  // Set before the refresh so that a hook calling SetActive(true) cannot bring the object back.
  m_dying = true;
  RefreshActivation(false);
  // Children finish first, so their OnDestroy runs while the parent's components have not yet had
  // theirs.
  for (std::size_t i = 0; i < m_transform.m_children.size(); ++i) m_transform.m_children[i]->DestroyNow();
  RoutineScheduler& routines = Engine::Get().Routines();
  for (std::size_t i = 0; i < m_components.size(); ++i) {
    Component& c = *m_components[i];
    // Skipping finished components means OnDestroy is not repeated if DestroyNow runs twice on an
    // object. Memory is released later, by whoever owns the object.
    if (c.m_destroyed) continue;
    c.m_destroyPending = true;
    routines.StopOwnedBy(c);
    if (c.m_awoken) c.OnDestroy();
    c.m_destroyed = true;
  }
}

void GameObject::RemoveDestroyedComponents() {
  std::erase_if(m_components, [](const std::unique_ptr<Component>& c) { return c->m_destroyed; });
}

}  // namespace engine
