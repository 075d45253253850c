#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoadOperation.h"

namespace engine {

class Component;
class GameObject;

using SceneBuilder = std::function<void(Scene&)>;

// The running engine: scenes, the frame loop, routines and systems. The host
// calls Step once per frame; nothing blocks. One Engine exists at a time.
//
// A frame: pending scene load -> systems' frame begin (input) -> Start ->
// Update -> routines -> LateUpdate -> fixed steps (FixedUpdate, then systems)
// -> deferred destruction -> systems' frame end.
class Engine {
 public:
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine& Get();
  static bool Exists();

  void Step(float deltaSeconds);
  void StepFrames(int frames, float deltaSeconds);

  Scene& ActiveScene() { return *m_activeScene; }
  Scene& PersistentScene() { return *m_persistentScene; }

  // Scene builders are registered once per process under the scene's name.
  static void RegisterScene(std::string name, SceneBuilder builder);
  static bool HasScene(std::string_view name);
  static std::vector<std::string> SceneNames();
  // Replaces the active scene on a later frame. An unknown name fails with a
  // logged error and leaves the current scene alone.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
  bool LoadPending() const { return m_pendingLoad != nullptr; }

  Event<const Scene&>& SceneUnloaded() { return m_sceneUnloaded; }
  Event<Scene&>& SceneLoaded() { return m_sceneLoaded; }

  RoutineScheduler& Routines() { return m_routines; }

  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& system = *owned;
    m_systems.push_back(std::move(owned));
    return system;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : m_systems) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }

  // Upper bound on physics steps in one frame, so a slow frame cannot snowball.
  void SetMaxFixedStepsPerFrame(int steps) { m_maxFixedSteps = steps > 0 ? steps : 1; }

  // Bookkeeping used by components and objects.
  void QueueStart(Component& component);
  void AddToUpdateLists(Component& component);
  void RemoveFromUpdateLists(Component& component);
  // Takes the component out of the one list of `hook` (a Component::Hook), keeping its place in the others.
  void RemoveFromUpdateList(Component& component, std::uint8_t hook);
  void QueueDestroy(GameObject& object);
  void QueueDestroy(Component& component);
  void FlushDestroyed();

 private:
  void ProcessPendingLoad();
  void RunStarts();
  void RunHook(int list);
  void RunFixedSteps();
  void CompactList(int list);
  template <class Fn>
  void ForEachSystem(Fn fn);

  std::unique_ptr<Scene> m_persistentScene;
  std::unique_ptr<Scene> m_activeScene;
  std::shared_ptr<SceneLoadOperation> m_pendingLoad;
  Event<const Scene&> m_sceneUnloaded;
  Event<Scene&> m_sceneLoaded;
  RoutineScheduler m_routines;
  std::vector<std::unique_ptr<EngineSystem>> m_systems;

  struct Listed {
    Component* component;  // null = removed
  };
  std::vector<Listed> m_lists[3];  // Update, FixedUpdate, LateUpdate
  static void FetchAhead(const std::vector<Listed>& v, std::size_t n, std::size_t count, bool backwards);
  bool m_listDirty[3] = {false, false, false};
  std::vector<Ref<Component>> m_pendingStart;
  std::vector<Ref<GameObject>> m_destroyObjects;
  std::vector<Ref<Component>> m_destroyComponents;
  // Emptied batches, kept for their capacity: shots start and end every frame.
  std::vector<Ref<Component>> m_spareComponentBatch;
  std::vector<Ref<GameObject>> m_spareObjectBatch;
  double m_fixedAccumulator = 0.0;
  int m_maxFixedSteps = 8;
};

}  // namespace engine
