#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectAllocator.h"
#include "engine/core/ObjectMemory.h"
#include "engine/core/Quat.h"
#include "engine/core/RefTarget.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"

namespace engine {

class Scene;
struct Template;

// A named object of a scene: a Transform, a list of components and, through
// the Transform, its children. Owned by its scene (roots) or its parent.
class GameObject : public RefTarget, public PooledObject {
 public:
  // A name many objects share (a template's path): held, not copied.
  using SharedName = std::shared_ptr<const std::string>;

  GameObject(Scene& scene, std::string name);
  GameObject(Scene& scene, SharedName name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  // Creates an object in the active scene, or under `parent`.
  static GameObject& Create(std::string name, Transform* parent = nullptr);
  static GameObject& Create(SharedName name, Transform* parent = nullptr);
  // Builds a template into a new object. Its components wake only after the
  // builder finished, so they see every field the builder set.
  static GameObject& Instantiate(const Template& tmpl, Vec3 position, Quat rotation, Transform* parent = nullptr);
  static GameObject& Instantiate(const Template& tmpl, Transform* parent = nullptr);
  // Builds a template into an inactive object; its components wake when it is first activated.
  static GameObject& InstantiateInactive(const Template& tmpl, Transform* parent = nullptr);
  // Queues destruction for the end of the frame.
  static void Destroy(GameObject& object);
  static void Destroy(Component& component);
  // Keeps a root object alive across scene loads.
  static void DontDestroyOnLoad(GameObject& object);

  const std::string& Name() const { return m_sharedName ? *m_sharedName : m_name; }
  void SetName(std::string name) {
    m_name = std::move(name);
    m_sharedName.reset();
  }
  const std::string& Tag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return m_tag == tag; }
  int Layer() const { return m_layer; }
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);

  bool ActiveSelf() const { return m_activeSelf; }
  bool ActiveInHierarchy() const { return m_live; }
  void SetActive(bool active);
  bool IsDestroyed() const { return m_destroyPending; }

  Transform& GetTransform() { return m_transform; }
  const Transform& GetTransform() const { return m_transform; }
  Scene& GetScene() const { return *m_scene; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    Attach(std::move(owned));
    return component;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : m_components) {
      if (c->m_destroyed) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : m_components) {
      if (c->m_destroyed) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  // Searches this object, then its children depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !m_live) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : m_transform.m_children) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !m_live) return;
    GetComponents<T>(out);
    for (const auto& child : m_transform.m_children) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &m_transform; t; t = t->Parent()) {
      if (T* c = t->GetGameObject().GetComponent<T>()) return c;
    }
    return nullptr;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  std::size_t ComponentCount() const { return m_components.size(); }

 private:
  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend class Component;

  void Attach(std::unique_ptr<Component> component);
  // Brings this subtree's components in line with whether it is live.
  void RefreshActivation();
  void RefreshActivation(bool parentLive);
  bool ParentLive() const;
  void DestroyNow();
  // The caller hands over ownership; poses stay in the store they were made in.
  void MoveToScene(Scene& scene);
  void RemoveDestroyedComponents();

  template <class NameArg>
  static GameObject& CreateNamed(NameArg name, Transform* parent);

  std::string m_name;
  SharedName m_sharedName;  // when set, the name instead of m_name
  Transform& m_transform;  // in the scene's pose store; ended with this object
  Scene* m_scene;  // the scene that owns this object's root
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_live = false;
  bool m_constructing = false;
  bool m_destroyPending = false;  // queued for the end of the frame
  bool m_dying = false;           // being torn down; never wakes again
  // Objects come and go with every shot of a battle: their short lists stay out of the heap.
  std::vector<std::unique_ptr<Component>, ObjectAllocator<std::unique_ptr<Component>>> m_components;
};

}  // namespace engine
