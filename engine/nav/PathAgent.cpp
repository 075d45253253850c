/*
 * Holds an agent's settings and state, and passes changes to the NavWorld it registered with.
 * Setters that affect the crowd clamp or compare the value, store it and push it through
 * ParamsChanged; without a world or slot it waits in the fields until the agent joins a crowd.
 */
#include "engine/nav/PathAgent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/nav/NavWorld.h"

namespace engine {

void PathAgent::SearchPath() {
  if (!HasDestination()) return;
  // Set even when no world can take the request yet; Join sees the flag and queues the search
  // later.
  m_pending = true;
  m_reachedEnd = false;
  if (NavWorld* world = m_world.Get(); world && m_slot >= 0) world->RequestSearch(*this);
}

void PathAgent::SetMaxSpeed(float speed) {
  m_maxSpeed = std::max(speed, 0.f);
  ParamsChanged();
}

void PathAgent::SetStopped(bool stopped) {
  if (m_stopped == stopped) return;
  m_stopped = stopped;
  ParamsChanged();
}

void PathAgent::SetCanMove(bool canMove) {
  if (m_canMove == canMove) return;
  m_canMove = canMove;
  ParamsChanged();
}

void PathAgent::SetRadius(float radius) {
  m_radius = std::max(radius, 0.01f);
  ParamsChanged();
}

void PathAgent::SetHeight(float height) {
  m_height = std::max(height, 0.01f);
  ParamsChanged();
}

void PathAgent::SetAcceleration(float acceleration) {
  m_acceleration = std::max(acceleration, 0.f);
  ParamsChanged();
}

void PathAgent::AvoidanceChanged() {
  if (NavWorld* world = m_world.Get(); world && m_slot >= 0) world->RegroupAgent(*this);
}

void PathAgent::ParamsChanged() {
  if (NavWorld* world = m_world.Get(); world && m_slot >= 0) world->AgentParamsChanged(*this);
}

void PathAgent::OnEnable() {
  NavWorld* world = NavWorld::Find();
  if (!world) {
    NavWorld::ReportMissing(GetGameObject());
    return;
  }
  m_world = Ref<NavWorld>(world);
  world->Register(*this);
  // A path does not survive a disable: come back and search again.
  if (HasDestination() && m_canSearch) SearchPath();
}

void PathAgent::OnDisable() {
  // Unregister resets m_slot to -1, so it must run before the world reference is dropped.
  if (NavWorld* world = m_world.Get()) world->Unregister(*this);
  m_world = nullptr;
  m_reachedEnd = false;
  m_pending = false;
  m_velocity = {};
}

}  // namespace engine
