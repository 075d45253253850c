#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::Name() const { return m_gameObject->Name(); }

// The base hooks mark themselves unused, so the engine stops calling them.
void Component::Update() { m_hooks &= static_cast<std::uint8_t>(~kUpdate); }
void Component::FixedUpdate() { m_hooks &= static_cast<std::uint8_t>(~kFixedUpdate); }
void Component::LateUpdate() { m_hooks &= static_cast<std::uint8_t>(~kLateUpdate); }

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  SyncLifecycle(m_gameObject->ActiveInHierarchy());
}

void Component::SyncLifecycle(bool live) {
  if (m_destroyed) return;
  if (live && !m_awoken) {
    m_awoken = true;
    Awake();
    live = m_gameObject->ActiveInHierarchy();  // Awake may deactivate its object
  }
  const bool shouldRun = live && m_enabled && !m_destroyPending;
  if (shouldRun && !m_enabledState) {
    m_enabledState = true;
    if (m_started) {
      Engine::Get().AddToUpdateLists(*this);
    } else {
      Engine::Get().QueueStart(*this);
    }
    OnEnable();
  } else if (!shouldRun && m_enabledState) {
    m_enabledState = false;
    ++m_enableGeneration;  // ends this component's routines
    RoutineScheduler::WakeOwnedBy(*this);
    Engine::Get().RemoveFromUpdateLists(*this);
    OnDisable();
  }
}

void Component::SetFixedUpdateWanted(bool wanted) {
  if (wanted == ((m_hooks & kFixedUpdate) != 0)) return;
  if (wanted) {
    m_hooks |= kFixedUpdate;
    if (m_started && m_enabledState) Engine::Get().AddToUpdateLists(*this);
  } else {
    m_hooks &= static_cast<std::uint8_t>(~kFixedUpdate);
    Engine::Get().RemoveFromUpdateList(*this, kFixedUpdate);
  }
}

void Component::RunStart() {
  if (m_started || !m_enabledState) return;
  m_started = true;
  Start();
  if (m_enabledState) Engine::Get().AddToUpdateLists(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!m_enabledState) {
    Log::Error("Routine refused: component is inactive", m_gameObject);
    return {};
  }
  return Engine::Get().Routines().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
  // Bumping the generation ends them at the next tick, which is safe even
  // when a routine calls this on its own owner.
  ++m_enableGeneration;
  RoutineScheduler::WakeOwnedBy(*this);
}

}  // namespace engine
