/*
 * Drives the game one frame at a time: Step advances the clock, swaps in a requested scene, starts
 * and updates components, runs routines and fixed steps, then frees what was queued for
 * destruction. Each component records its slot in the three update lists, so leaving a list needs
 * no search, and the gaps are closed after a pass. Start and destroy requests wait in queues of
 * Ref, whose targets may be gone by the time a queue is worked off. Scene builders sit in a
 * process-wide registry, apart from the engine object.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/internal/Prefetch.h"

namespace engine {
namespace {

Engine* g_current = nullptr;  // non-owning: the host owns the engine

std::map<std::string, SceneBuilder, std::less<>>& SceneRegistry() {
  // Being a function static, the map is built on first use, so registration can run during static
  // initialisation of another source file. The transparent comparator lets HasScene search by
  // string_view without building a string.
  static std::map<std::string, SceneBuilder, std::less<>> registry;
  return registry;
}

constexpr int kUpdateList = 0;
constexpr int kFixedList = 1;
constexpr int kLateList = 2;
constexpr std::size_t kFetchAhead = 4;  // components between a fetch and its use
// Indexed by the list constants above; the order must also match m_lists and Component::m_slots.
constexpr std::uint8_t kHookOfList[3] = {Component::kUpdate, Component::kFixedUpdate, Component::kLateUpdate};

}  // namespace

Engine::Engine() {
  assert(!g_current && "one Engine at a time");
  g_current = this;
  Time::Reset();
  m_persistentScene = std::make_unique<Scene>("DontDestroyOnLoad");
  m_activeScene = std::make_unique<Scene>("");
}

Engine::~Engine() {
  // Teardown hooks run while both scenes, the routines, the systems and g_current still exist,
  // because GameObject::DestroyNow reaches the routines through Engine::Get. Only then are the
  // scenes freed, and the systems after them.
  m_activeScene->DestroyAllNow();
  m_persistentScene->DestroyAllNow();
  m_routines.StopAll();
  m_activeScene.reset();
  m_persistentScene.reset();
  m_systems.clear();
  g_current = nullptr;
}

Engine& Engine::Get() {
  assert(g_current && "no Engine exists");
  return *g_current;
}

bool Engine::Exists() { return g_current != nullptr; }

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  // Registering a name again replaces its earlier builder.
  SceneRegistry()[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) { return SceneRegistry().find(name) != SceneRegistry().end(); }

std::vector<std::string> Engine::SceneNames() {
  std::vector<std::string> names;
  for (const auto& [name, builder] : SceneRegistry()) names.push_back(name);
  return names;
}

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneName = name;
  // This check comes before the pending request is touched, so an unknown name does not cancel a
  // valid load that is already waiting.
  if (!HasScene(name)) {
    Log::Error(fmt::format("Scene '{}' couldn't be loaded because it is not registered", name));
    op->failed = true;
    op->isDone = true;
    return op;
  }
  if (m_pendingLoad && !m_pendingLoad->isDone) {
    m_pendingLoad->failed = true;  // superseded by the newer request
    m_pendingLoad->isDone = true;
  }
  op->progress = 0.1f;
  m_pendingLoad = op;
  return op;
}

void Engine::ProcessPendingLoad() {
  if (!m_pendingLoad) return;
  // Moving the request out first empties m_pendingLoad, so a load requested by a hook or by the
  // builder below becomes a new request for the next frame instead of superseding this one.
  auto op = std::move(m_pendingLoad);
  auto it = SceneRegistry().find(op->sceneName);
  if (it == SceneRegistry().end()) return;
  SceneBuilder builder = it->second;  // the builder may register scenes

  std::unique_ptr<Scene> old = std::move(m_activeScene);
  // The old scene object must outlive this teardown, the flush and the unload notifications: the
  // flush may still release roots from it, and listeners receive a reference to it.
  old->DestroyAllNow();
  FlushDestroyed();
  ForEachSystem([&](EngineSystem& s) { s.OnSceneUnloaded(*old); });
  m_sceneUnloaded.Raise(*old);

  m_activeScene = std::make_unique<Scene>(op->sceneName);
  old.reset();
  Scene& scene = *m_activeScene;
  // While this flag is set, ParentLive answers false for roots, so nothing the builder creates
  // wakes before the scene is complete. The walk over the roots below then wakes it.
  scene.m_building = true;
  builder(scene);
  scene.m_building = false;
  // A root may leave the scene while waking (DontDestroyOnLoad): walk a snapshot.
  std::vector<Ref<GameObject>> roots;
  roots.reserve(scene.m_roots.size());
  for (const auto& root : scene.m_roots) roots.emplace_back(root.get());
  for (const Ref<GameObject>& root : roots) {
    // Waking one root may end another, so each Ref is resolved only when its turn comes.
    if (GameObject* object = root.Get()) object->RefreshActivation();
  }
  op->progress = 1.f;
  op->isDone = true;
  ForEachSystem([&](EngineSystem& s) { s.OnSceneLoaded(scene); });
  m_sceneLoaded.Raise(scene);
}

void Engine::Step(float deltaSeconds) {
  // A negative delta is treated as zero, so time never runs backwards through the frame length.
  if (deltaSeconds < 0.f) deltaSeconds = 0.f;
  Time::s_unscaledDelta = deltaSeconds;
  Time::s_deltaTime = deltaSeconds * Time::s_timeScale;
  Time::s_unscaledTime += deltaSeconds;
  Time::s_time += Time::s_deltaTime;
  // The count must change before the hooks run: its lowest bit sets the direction of the update
  // lists for this frame, the fixed steps included.
  ++Time::s_frameCount;

  ProcessPendingLoad();
  ForEachSystem([&](EngineSystem& s) { s.OnFrameBegin(); });
  RunStarts();
  RunHook(kUpdateList);
  m_routines.Tick();
  RunHook(kLateList);
  ForEachSystem([&](EngineSystem& s) { s.OnLateFrame(); });
  RunFixedSteps();
  // Objects and components queued during the hooks above stay allocated until here, so the update
  // passes can keep using raw pointers to them.
  FlushDestroyed();
  ForEachSystem([&](EngineSystem& s) { s.OnFrameEnd(); });
}

template <class Fn>
void Engine::ForEachSystem(Fn fn) {
  // By index: a system may add another system from its hook.
  for (std::size_t i = 0; i < m_systems.size(); ++i) fn(*m_systems[i]);
}

void Engine::StepFrames(int frames, float deltaSeconds) {
  for (int i = 0; i < frames; ++i) Step(deltaSeconds);
}

void Engine::RunFixedSteps() {
  const double fixed = Time::s_fixedDeltaTime;
  // Scaled time is banked and paid out in whole steps. With a fixed step of 0.02, a frame of 0.05
  // runs two steps and carries about 0.01 into the next frame.
  m_fixedAccumulator += Time::s_deltaTime;
  int steps = 0;
  Time::s_inFixedStep = true;
  // The small tolerance keeps rounding error from delaying a step that is due.
  while (m_fixedAccumulator + 1e-9 >= fixed && steps < m_maxFixedSteps) {
    m_fixedAccumulator -= fixed;
    ++steps;
    RunHook(kFixedList);
    ForEachSystem([&](EngineSystem& s) { s.OnFixedStep(static_cast<float>(fixed)); });
  }
  Time::s_inFixedStep = false;
  // At the cap, the backlog is cut to one step at most. With a cap of 8 and a step of 0.02, a
  // frame of 1 second runs 8 steps, and the remaining 0.84 becomes 0.02, so the lost time is not
  // caught up later.
  if (steps == m_maxFixedSteps) m_fixedAccumulator = std::min(m_fixedAccumulator, fixed);
}

void Engine::QueueStart(Component& component) { m_pendingStart.emplace_back(component); }

void Engine::RunStarts() {
  // Starts may enable more components; those start in this same pass.
  while (!m_pendingStart.empty()) {
    std::vector<Ref<Component>> batch = std::move(m_spareComponentBatch);
    // The swap empties the queue before any RunStart call, so components queued by those calls go
    // into a different vector and cannot disturb this loop. The outer loop then picks them up.
    batch.swap(m_pendingStart);
    for (auto& ref : batch) {
      if (Component* c = ref.Get()) c->RunStart();
    }
    batch.clear();
    m_spareComponentBatch = std::move(batch);
  }
}

void Engine::AddToUpdateLists(Component& c) {
  for (int list = 0; list < 3; ++list) {
    // A slot of -1 means not listed, so calling this again for a listed component adds no second
    // entry.
    if ((c.m_hooks & kHookOfList[list]) && c.m_slots[list] < 0) {
      c.m_slots[list] = static_cast<int>(m_lists[list].size());
      m_lists[list].push_back({&c});
    }
  }
}

void Engine::RemoveFromUpdateLists(Component& c) {
  for (std::uint8_t hook : kHookOfList) RemoveFromUpdateList(c, hook);
}

void Engine::RemoveFromUpdateList(Component& c, std::uint8_t hook) {
  for (int list = 0; list < 3; ++list) {
    if (kHookOfList[list] == hook && c.m_slots[list] >= 0) {
      // The entry is blanked, not erased, because a RunHook pass may be walking this list and the
      // other components' slots must stay valid.
      m_lists[list][static_cast<std::size_t>(c.m_slots[list])].component = nullptr;
      c.m_slots[list] = -1;
      m_listDirty[list] = true;
    }
  }
}

// Components lie scattered over the heap, and most updates start from their
// transform: ask for each component ahead of its turn, and for its transform
// once the component has arrived. Nothing of what a component's update reads
// beyond that is known here, and gameplay code asks for nothing.
inline void Engine::FetchAhead(const std::vector<Listed>& v, std::size_t n, std::size_t count, bool backwards) {
  auto at = [backwards, count](std::size_t k) { return backwards ? count - 1 - k : k; };
  // With a distance of 4, turn 0 asks for component 8 and for the transform of component 4.
  // Component 4 was itself requested four turns before its m_transform is read; the first few
  // entries of a pass get no such lead.
  if (const std::size_t far = n + 2 * kFetchAhead; far < count && v[at(far)].component) {
    const Component* c = v[at(far)].component;
    core_internal::PrefetchLine(c);
    core_internal::PrefetchLine(reinterpret_cast<const char*>(c) + kCacheLineBytes);
  }
  if (const std::size_t near = n + kFetchAhead; near < count && v[at(near)].component) {
    const Transform* t = v[at(near)].component->m_transform;
    core_internal::PrefetchLine(t);
    core_internal::PrefetchLine(reinterpret_cast<const char*>(t) + kCacheLineBytes);
  }
}

void Engine::RunHook(int list) {
  auto& v = m_lists[list];
  const std::size_t count = v.size();  // components added during the pass run next frame
  const std::uint8_t hook = kHookOfList[list];
  // Every other frame the list runs from its end: what was made first gets no
  // lasting head start (the side summoned first would land every tied blow first).
  const bool backwards = (Time::s_frameCount & 1u) != 0u;
  for (std::size_t n = 0; n < count; ++n) {
    FetchAhead(v, n, count, backwards);
    // With 5 entries, a backward pass visits 4, 3, 2, 1, 0. Entries appended meanwhile lie at 5
    // and beyond, outside both directions.
    const std::size_t i = backwards ? count - 1 - n : n;
    Component* c = v[i].component;
    if (!c) continue;
    if (list == kUpdateList) {
      c->Update();
    } else if (list == kFixedList) {
      c->FixedUpdate();
    } else {
      c->LateUpdate();
    }
    // The call may have cleared the component's bit for this hook, which retires it from this
    // list. The slot comparison makes sure the entry is still its own, as the component may have
    // left or rejoined the list during the call.
    if (!(c->m_hooks & hook) && c->m_slots[list] == static_cast<int>(i)) {
      v[i].component = nullptr;
      c->m_slots[list] = -1;
      m_listDirty[list] = true;
    }
  }
  CompactList(list);
}

void Engine::CompactList(int list) {
  if (!m_listDirty[list]) return;
  auto& v = m_lists[list];
  std::size_t out = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!v[i].component) continue;
    // Survivors move down in order and learn their new slot: from A, null, B, the entry B goes
    // from slot 2 to 1. This must not happen during a pass, which relies on fixed indices.
    v[i].component->m_slots[list] = static_cast<int>(out);
    v[out++] = v[i];
  }
  v.resize(out);
  m_listDirty[list] = false;
}

void Engine::QueueDestroy(GameObject& object) {
  // The flag keeps an object from being queued twice; DestroyNow sets it too, so an object being
  // torn down cannot queue itself again.
  if (object.m_destroyPending) return;
  object.m_destroyPending = true;
  m_destroyObjects.emplace_back(object);
}

void Engine::QueueDestroy(Component& component) {
  if (component.m_destroyPending) return;
  component.m_destroyPending = true;
  m_destroyComponents.emplace_back(component);
}

void Engine::FlushDestroyed() {
  // OnDestroy may queue more; keep going until nothing is left.
  while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
    std::vector<Ref<Component>> components = std::move(m_spareComponentBatch);
    components.swap(m_destroyComponents);
    for (auto& ref : components) {
      Component* c = ref.Get();
      // The target may have been freed, or already torn down along with its object, since it was
      // queued.
      if (!c || c->m_destroyed) continue;
      c->SyncLifecycle(false);
      m_routines.StopOwnedBy(*c);
      if (c->m_awoken) c->OnDestroy();
      c->m_destroyed = true;
      // This frees the component, so c must not be used afterwards.
      c->m_gameObject->RemoveDestroyedComponents();
    }
    components.clear();
    m_spareComponentBatch = std::move(components);
    std::vector<Ref<GameObject>> objects = std::move(m_spareObjectBatch);
    objects.swap(m_destroyObjects);
    for (auto& ref : objects) {
      GameObject* o = ref.Get();
      // When a parent and its child are both queued, freeing the parent first also frees the
      // child, whose Ref then gives null.
      if (!o) continue;
      o->DestroyNow();
      if (Transform* parent = o->GetTransform().Parent()) {
        auto& siblings = parent->m_children;
        // Erasing the owning pointer frees the object and its subtree, which is why DestroyNow has
        // to run first.
        std::erase_if(siblings, [o](const std::unique_ptr<GameObject>& s) { return s.get() == o; });
      } else {
        o->GetScene().ReleaseRoot(*o);  // the returned owner ends here
      }
    }
    objects.clear();
    m_spareObjectBatch = std::move(objects);
  }
}

}  // namespace engine
