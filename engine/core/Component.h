#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/ObjectMemory.h"
#include "engine/core/RefTarget.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
struct RoutineRecord;
class Transform;

// Behaviour attached to a GameObject. Lifecycle, in order: Awake (once, when
// the object first becomes active), OnEnable, Start (once, before the first
// Update), then Update / FixedUpdate / LateUpdate while active and enabled,
// OnDisable, OnDestroy. Override the hooks you need; the engine stops calling
// hooks a component leaves as they are.
class Component : public RefTarget, public PooledObject {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& GetGameObject() const { return *m_gameObject; }
  Transform& GetTransform() const { return *m_transform; }
  const std::string& Name() const;

  bool Enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  // True between OnEnable and OnDisable.
  bool IsActiveAndEnabled() const { return m_enabledState; }
  bool IsDestroyed() const { return m_destroyPending; }

  // Starts a routine owned by this component: it runs at once up to its first
  // wait. Disabling or destroying the component stops it. Refused (with a
  // logged error) while the component is not active and enabled.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The object's layer changed; for components that keep a copy of it.
  virtual void OnLayerChanged() {}

  // Engine bookkeeping.
  enum Hook : std::uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };
  std::uint32_t EnableGeneration() const { return m_enableGeneration; }

 protected:
  // For a FixedUpdate that has work only some of the time: off, the engine
  // stops calling it (and stops reading the component each physics step)
  // until it is wanted again. On by default.
  void SetFixedUpdateWanted(bool wanted);

 private:
  friend class GameObject;
  friend class Engine;
  friend class RoutineScheduler;

  void SyncLifecycle(bool live);
  void RunStart();

  GameObject* m_gameObject = nullptr;  // the owner; outlives the component
  Transform* m_transform = nullptr;    // the owner's, kept here: most updates start from it
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_started = false;
  bool m_enabledState = false;
  bool m_destroyPending = false;
  bool m_destroyed = false;
  std::uint8_t m_hooks = kUpdate | kFixedUpdate | kLateUpdate;
  std::uint32_t m_enableGeneration = 0;
  int m_slots[3] = {-1, -1, -1};
  // The first of its running routines; the rest are linked through the records,
  // so stopping them costs what the component has, not what the game runs.
  RoutineRecord* m_firstRoutine = nullptr;
};

}  // namespace engine
